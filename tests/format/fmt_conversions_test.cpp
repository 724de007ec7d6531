// Exponent shift, Base-N, DMS, the factor line and the editors' toggle.
#include "firmware/format/conversions/fmt_conversions.h"

#include "firmware/format/result/fmt_result.h"
#include "firmware/number/stored/num_stored.h"
#include "tests/format/fmt_fixture.h"
#include <cstdlib>
#include <cstring>

namespace {
// Runs the formatter's special displays on values parsed from text and compares the exact bytes
// written, mostly through fmt_shown's {XX} notation. Settings go in through SETUP bytes and a
// display kind, the text comes back in a buffer, and the shown exponent or state byte is read back
// where it matters. Shifts depend on the display state the preceding call left, so the order of
// calls within a test counts; the fixture clears that state before a test, not during it.
TEST_F(FmtTest, ShiftStepsStopAtTenIntegerDigits) {
  CalcValue v = fmt_value("12345");
  // 12345000 has eight integer digits. Another step, to exponent -6, would need eleven
  // (12345000000), so the fourth call repeats the third.
  const std::string down[] = {"12.345" + fmt_s(3), "12345" + fmt_s(0), "12345000" + fmt_s(-3), "12345000" + fmt_s(-3)};
  for (const std::string& want : down) EXPECT_EQ(want, fmt_shown(fmt_shift_value(&v, out_, 0)));
  // Without this the steps up would go on from -3; from a cleared state the first one lands on 6.
  fmt_clear_display_state();
  const int up[] = {6, 9, 12, 12};
  for (int e : up) {
    fmt_shift_value(&v, out_, 1);
    EXPECT_EQ(e, fmt_shown_exponent(0));
  }
  EXPECT_EQ("0.012345" + fmt_s(6), [&] {
    fmt_clear_display_state();
    return fmt_shown(fmt_shift_value(&v, out_, 1));
  }());
}

// A shift left on a value of another magnitude: stepping from its shown
// exponent would write the new value with about 190 integer digits.
TEST_F(FmtTest, ShiftOfAValueFarFromTheShownExponentStartsAgain) {
  CalcValue small = fmt_value("1E-90"), big = fmt_value("1E99");
  for (int direction : {0, 1}) {
    fmt_clear_display_state();
    fmt_shift_value(&small, out_, 0);
    // Larger than a normal text, so that an overlong result can be measured below.
    char wide[4 * kFmtTextSize] = {};
    fmt_shift_value(&big, wide, direction);
    EXPECT_LT(std::strlen(wide), size_t{kFmtTextSize}) << direction;
    EXPECT_LT(std::abs(fmt_shown_exponent(0) - 99), 10) << direction;
  }
}

// The code is one less than the base. Binary holds 16 bits in two's complement, so -32768 fits and
// -32769 does not; octal and hexadecimal hold 32, which makes -1 in octal 37777777777. Those three
// are padded with zeros to full width, while decimal keeps its sign and natural length.
TEST_F(FmtTest, BaseNRangesAndDigits) {
  struct Case {
    uint8_t code;
    const char* value;
    std::string text;
  } cases[] = {
      {1, "-1", "1111111111111111"},
      {1, "65536", "MaERROR"},
      {1, "32767", "0111111111111111"},
      {1, "-32768", "1000000000000000"},
      {1, "-32769", "MaERROR"},
      {15, "255", "000000{1F}{1F}"},
      {15, "2147483647", "7{1F}{1F}{1F}{1F}{1F}{1F}{1F}"},
      {15, "2147483648", "MaERROR"},
      {7, "-1", "37777777777"},
      {7, "8", "00000000010"},
      {9, "-123", "{87}123"},
      {15, "-2147483648", "80000000"},
  };
  for (const Case& c : cases) {
    g_setup_record[23] = c.code;
    CalcValue v = fmt_value(c.value);
    EXPECT_EQ(fmt_shown(fmt_value_default(&v, out_)), c.text) << c.value << " code " << int(c.code);
  }
  // Byte 23 still holds 15 from the last case, which is why the error reads MaERROR here and not
  // ERROR.
  CalcValue err{};
  val_set_error(err.b, 3);
  EXPECT_STREQ("MaERROR", fmt_value_default(&err, out_));
  g_setup_record[23] = 0;
  int kind = kFmtKindBinary;  // a conversion command shows Base-N only in Base-N mode
  CalcValue five = fmt_value("5");
  EXPECT_STREQ("5", fmt_value_result(&kind, &five, out_));
}

// For 1.2345 the fraction gives 0.2345 * 60 = 14.07 minutes, and 0.07 * 60 = 4.2 seconds. From 1E7
// upwards, of either sign, the value is shown as a plain number.
TEST_F(FmtTest, SexagesimalDisplay) {
  struct Case {
    const char* value;
    std::string text;
  } cases[] = {
      {"12.5", "12{9C}30{E5}{96}00{E5}{98}"},
      {"-12.5", "{87}12{9C}30{E5}{96}00{E5}{98}"},
      {"1E7", "10000000"},
      {"-1E7", "{87}10000000"},
      {"0.1", "0{9C}06{E5}{96}00{E5}{98}"},
      {"1.2345", "1{9C}14{E5}{96}04.2{E5}{98}"},
      {"59.99999999", "60{9C}00{E5}{96}00{E5}{98}"},  // the seconds carry up twice
      {"9999999.9999999", "10000000"},                // carried to the bound: normal form
  };
  int kind = kFmtKindDms;
  for (const Case& c : cases) {
    CalcValue v = fmt_value(c.value);
    EXPECT_EQ(fmt_shown(fmt_value_result(&kind, &v, out_)), c.text) << c.value;
  }
}

TEST_F(FmtTest, FactorLineAboveTheResult) {
  // The fixture does not reset this global, so the test puts it back itself.
  BcdReal saved = simp_factor;
  std::memcpy(simp_factor.bytes, fmt_value("2").b, 12);
  CalcValue v = fmt_value("0.5");
  int kind = kFmtKindNone;
  uint8_t form_kind = 0xEE;
  EXPECT_STREQ("0.5", fmt_value_result_2d(&v, &kind, out_, &form_kind));
  EXPECT_EQ(1, form_kind);
  // The factor line needs both this setting and a nonzero factor: the call above had only the
  // factor, the last one has only the setting.
  g_setup_record[96] = 1;
  EXPECT_STREQ("F=2\r0.5", fmt_value_result_2d(&v, &kind, out_, &form_kind));
  std::memset(simp_factor.bytes, 0, 12);  // automatic, none used
  EXPECT_STREQ("0.5", fmt_value_result_2d(&v, &kind, out_, &form_kind));
  simp_factor = saved;
}

TEST_F(FmtTest, EditorsToggleBetweenFractionAndDecimal) {
  CalcValue third = fmt_value("0.333333333333333");
  int kind = kFmtKindNone;
  uint8_t form = 0;
  EXPECT_EQ("1{BB}3", fmt_shown(fmt_value_real_text(&third, &kind, out_, &form)));
  EXPECT_EQ(0x88, fmt_state_byte());
  EXPECT_EQ(2, form);
  fmt_value_cell(&third, &kind, out_, 2);  // the decimal side
  EXPECT_STREQ("0.3333333333", out_);
  // The mask leaves bits 4 to 6 of the state byte unchecked.
  EXPECT_EQ(0x82, fmt_state_byte() & 0x8F);
}

TEST_F(FmtTest, TextConversions) {
  char text[kFmtTextSize];
  EXPECT_STREQ("1+2-3", fmt_strip_breaks(text, "1\r+2\r-3"));
  // The break is dropped, + and - become the operator tokens 89 and 99, and the two-byte character
  // passes through whole.
  EXPECT_EQ("1{89}2{99}3{E6}{FD}", fmt_shown(fmt_text_to_tokens(text, "1\r+2-3\xE6\xFD")));
}
}  // namespace
