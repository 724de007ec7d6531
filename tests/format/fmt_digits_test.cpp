// Rounding to the shown digits, digit text and the exponent suffixes.
#include "firmware/format/result/fmt_result.h"
#include "tests/format/fmt_fixture.h"

namespace {
struct Shown {
  uint8_t format;  // SETUP byte 43
  const char* value;
  std::string text;
};

TEST_F(FmtTest, ValuesShowTheDigitsOfTheirFormat) {
  const Shown cases[] = {
      {0x21, "1.25", "1.3"},    // rounded, not cut
      {0x22, "0.004", "0.00"},  // below the shown decimals
      {0x22, "0.009", "0.01"},  // rounds up into the last decimal
      {0x20, "0.5", "1."},      // rounds at the first digit
      {0x20, "0.4", "0."},
      {0x20, "12", "12."},                                  // Fix writes the point
      {0x23, "123456789.123", "123456789.1"},               // ten digits at most
      {0x10, "0.0012345678905", "0.00123456789"},           // Norm 2 cuts without rounding
      {0x00, "9.9999999999", "10"},                         // the exponent rises
      {0x30, "1.2345678901234", "1.234567890" + fmt_s(0)},  // Sci 0: ten digits
      {0x33, "-0.00098765", "{87}9.88" + fmt_s(-4)},
      {0x22, "-0.001", "0.00"},  // a zero shows no sign
  };
  for (const Shown& c : cases) {
    g_setup_record[43] = c.format;
    CalcValue v = fmt_value(c.value);
    EXPECT_EQ(fmt_shown(fmt_value_default(&v, out_)), c.text) << c.value << " format " << int(c.format);
  }
}

TEST_F(FmtTest, RoundingForRndStoresTheShownValue) {
  CalcValue v = fmt_value("0.5");
  fmt_round_fix(&v, 0);
  CalcValue one = fmt_value("1");
  EXPECT_EQ(0, std::memcmp(v.b, one.b, 12));
  CalcValue z = fmt_value("0.04,-0.004");
  fmt_round_fix(&z, 1);
  EXPECT_EQ(0x80, z.b[0]);  // both parts zero, the complex mark kept
  for (int i = 1; i < 24; ++i) EXPECT_EQ(0, z.b[i]) << i;
}

TEST_F(FmtTest, ZeroDigitTextByFlag) {
  FmtDigits zero{};
  zero.sign = 1;
  EXPECT_EQ(0, fmt_digit_text(2, 3, out_, &zero));
  EXPECT_STREQ("0.00", out_);
  fmt_digit_text(1, 3, out_, &zero);
  EXPECT_STREQ("0", out_);
  fmt_digit_text(2, 1, out_, &zero);
  EXPECT_STREQ("0.", out_);
}

TEST_F(FmtTest, ExponentSuffixForms) {
  fmt_etoken_suffix(-7, out_);
  EXPECT_EQ("{0F}{87}07", fmt_shown(out_));
  EXPECT_EQ(4, fmt_pow10_suffix(-7, out_, 0));
  EXPECT_EQ(fmt_s(-7), fmt_shown(out_));
  EXPECT_EQ(3, fmt_pow10_suffix(5, out_, 1));
  EXPECT_EQ("{E6}{FC}{E6}{FD}{E5}{C5}", fmt_shown(out_));
}

TEST_F(FmtTest, InvalidPartsAreErrors) {
  CalcValue bad{};
  bad.b[0] = 0x19;  // exponent digits 9 and 15
  bad.b[1] = 0xF1;
  FmtDigits d;
  EXPECT_EQ(-1, fmt_unpack_digits(bad.b, &d));
  EXPECT_STREQ("ERROR", fmt_value_default(&bad, out_));
  CalcValue nibbles = fmt_value("1.5");
  nibbles.b[2] = 0xF0;  // a digit nibble of 15
  EXPECT_STREQ("ERROR", fmt_value_default(&nibbles, out_));
  CalcValue fraction{};
  fraction.b[0] = 0x1A;
  fraction.b[1] = 0xF1;  // sixteen fraction nibbles: more than a part holds
  EXPECT_STREQ("ERROR", fmt_value_default(&fraction, out_));
}
}  // namespace
