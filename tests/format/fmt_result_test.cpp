// Result lines: plain ranges, complex and polar forms, Eng, fractions and
// error 18.
#include "firmware/format/result/fmt_result.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/messages/msg_language.h"
#include "tests/format/fmt_fixture.h"

namespace {
// Checks the text of whole results, from a value and its settings to the line displayed or the
// expression read back. Most tests write SETUP bytes, build a value with fmt_value or digit by
// digit, and compare the returned text. The settings are global and persist between calls, so a
// test that changes one midway affects its later checks.
struct Shown {
  uint8_t format, complex_form;  // SETUP bytes 43 and 42
  const char* value;
  std::string text;
};

// With format 0x00, 0.01 is still plain and 0.001 takes an exponent; 0x10 stays plain down to
// 1E-9. Eng keeps exponents at multiples of three, so 1E25 becomes 10 with exponent 24. A long
// complex value gets a break, {0D}, before its second part. In the last case |z| is about 1.4E100,
// past the two exponent digits.
TEST_F(FmtTest, ResultLines) {
  const Shown cases[] = {
      {0x00, 0, "0.01", "0.01"},
      {0x00, 0, "0.001", "1" + fmt_s(-3)},
      {0x10, 0, "0.000000001", "0.000000001"},
      {0x10, 0, "0.0000000001", "1" + fmt_s(-10)},
      {0x00, 0, "1E10", "1" + fmt_s(10)},
      {0x00, 0, "9999999999", "9999999999"},
      {0x00, 0, "0,1", "{7F}{50}"},
      {0x00, 0, "0,-1", "{87}{7F}{50}"},
      {0x00, 0, "2,-3", "2-3{7F}{50}"},
      {0x00, 0, "1.234567891,1.234567891", "1.234567891{0D}+1.234567891{7F}{50}"},
      {0x00, 0, "1.5,1.5", "1.5+1.5{7F}{50}"},
      {0x20, 0, "3", "3."},
      {0x22, 0, "3", "3.00"},
      {0x22, 0, "3,0", "3.00+0.00{7F}{50}"},  // shown as complex
      {0x22, 0, "-1.5,0.001", "{87}1.50+0.00{7F}{50}"},
      {0x80, 0, "12345", "12.345k"},
      {0x80, 0, "0", "0 "},
      {0x80, 0, "1E25", "10" + fmt_s(24)},
      {0x80, 0, "0.0005", "500{E6}{4B}"},
      {0x00, 2, "-1", "1{7F}{54}180"},
      {0x00, 2, "5", "5"},
      {0x00, 2, "0,2", "2{7F}{54}90"},
      {0x80, 2, "-12345", "12345{7F}{54}180"},  // polar switches Eng off
      {0x00, 2, "3,4", "5{7F}{54}53.13010235"},
      {0x00, 2, "9.9E99,9.9E99", "9.9" + fmt_s(99) + "+9.9" + fmt_s(99) + "{7F}{50}"},  // |z| overflows: rectangular
  };
  for (const Shown& c : cases) {
    g_setup_record[43] = c.format;
    g_setup_record[42] = c.complex_form;
    CalcValue v = fmt_value(c.value);
    EXPECT_EQ(fmt_shown(fmt_value_default(&v, out_)), c.text) << c.value << " format " << int(c.format);
  }
}

// The setting and the requested kind disagree in both halves, and the kind wins: polar over byte
// 42 = 0, then rectangular over 2.
TEST_F(FmtTest, DisplayKindsOverrideTheComplexForm) {
  CalcValue v = fmt_value("-1");
  int kind = kFmtKindPolar;
  EXPECT_EQ("1{7F}{54}180", fmt_shown(fmt_value_result(&kind, &v, out_)));
  g_setup_record[42] = 2;
  kind = kFmtKindRect;
  EXPECT_EQ("{87}1", fmt_shown(fmt_value_result(&kind, &v, out_)));
}

TEST_F(FmtTest, NoSolutionShowsItsMessageTrimmed) {
  msg_init_language();
  // The message text comes from the language, so the test stops here if none can be set.
  ASSERT_TRUE(msg_set_language(0));
  CalcValue v{};
  val_set_error(v.b, 18);
  EXPECT_STREQ("No Solution", fmt_value_default(&v, out_));
  val_set_error(v.b, 3);
  EXPECT_STREQ("ERROR", fmt_value_default(&v, out_));
}

TEST_F(FmtTest, TrimBlanksCountsTheWideBlank) {
  // Arrays, not literals, because the text is trimmed in place.
  char text[] = "\xF9\xC9  Text  ";
  fmt_trim_blanks(text);
  EXPECT_STREQ("Text", text);
  char wide_end[] = " 12\x7F\x20";  // a two-byte character ending in 0x20 is no blank
  fmt_trim_blanks(wide_end);
  EXPECT_STREQ("12\x7F\x20", wide_end);
}

// 1 2/3 as a mixed fraction form: nibbles 1, separator, 2, separator, 3.
CalcValue mixed(std::initializer_list<int> nibbles) {
  CalcValue v{};
  v.b[0] = 0x1A;
  int i = 0;
  for (int n : nibbles) fmt_part_set_digit(v.b, i++, n);
  // The high nibble stores the nibble count less one: 1 2/3 takes five nibbles and gets 4. The low
  // nibble is kept, as the digits set above may lie there.
  v.b[1] = static_cast<uint8_t>(((i - 1) << 4) | (v.b[1] & 0x0F));
  return v;
}

// 1 2/3 turns into (1 * 3 + 2)/3 = 5/3.
TEST_F(FmtTest, MixedFractionsShowImproperWhereTheyFit) {
  CalcValue v = mixed({1, 10, 2, 10, 3});
  EXPECT_EQ("5{BB}3", fmt_shown(fmt_value_default(&v, out_)));
  EXPECT_EQ(1, fmt_state_byte() & 0x0F);
  // 99999 1/999999 is 99998900002/999999: eighteen characters, stays mixed.
  CalcValue big = mixed({9, 9, 9, 9, 9, 10, 1, 10, 9, 9, 9, 9, 9, 9});
  EXPECT_EQ("99999{BB}1{BB}999999", fmt_shown(fmt_value_default(&big, out_)));
  g_setup_record[87] = 1;  // the mixed form asked for
  EXPECT_EQ("1{BB}2{BB}3", fmt_shown(fmt_value_default(&v, out_)));
}

// The text must parse again, so it differs from the display: the minus between the parts is the
// operator token 99, and fifteen digits are written where the display stops at ten.
TEST_F(FmtTest, ValueTextReadsBackAsAnExpression) {
  char text[kFmtTextSize];
  CalcValue v = fmt_value("2,-3");
  val_to_text(&v, text);
  EXPECT_EQ("2{99}3{7F}{50}", fmt_shown(text));
  v = fmt_value("1.23456789012345E20");
  val_to_text(&v, text);
  EXPECT_EQ("1.23456789012345{0F}{89}20", fmt_shown(text));
  // The buffer still holds the previous text, so the empty result shows that an error overwrites
  // it.
  val_set_error(v.b, 3);
  val_to_text(&v, text);
  EXPECT_STREQ("", text);
  BcdReal saved = simp_factor;  // the factor line stays out of the expression
  std::memcpy(simp_factor.bytes, fmt_value("2").b, 12);
  g_setup_record[96] = 1;
  v = fmt_value("0.5");
  val_to_text(&v, text);
  EXPECT_STREQ("0.5", text);
  g_setup_record[96] = 0;
  simp_factor = saved;
  BcdReal r;
  std::memcpy(r.bytes, fmt_value("-0.25").b, 12);
  // The polar setting would show -0.25 as 0.25 at an angle of 180; the plain text must ignore it
  // and still leave bytes 42 and 43 as they were.
  g_setup_record[42] = 2;
  val_to_text_plain(&r, text);
  EXPECT_EQ("{87}0.25", fmt_shown(text));
  EXPECT_EQ(2, g_setup_record[42]);
  EXPECT_EQ(0, g_setup_record[43]);
}
}  // namespace
