// Addition, subtraction, multiplication, division and rounding.
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/bcd/bcd_test_util.h"

// Operands either side of the limits of the short-operand paths (plain
// numbers, exponents within 970 for + and -, at most 15 digits and
// exponents within 490 for x) give what the accumulator loops give.
TEST(bcd_arith, FastPathLimits) {
  // Each row pairs a command with the text expected back: the result at 23 significant digits,
  // then the same result rounded to 15. Digits shifted past the 23rd place are dropped before
  // adding or subtracting, so the third row gives 2E-22 where the exact difference is 1.1E-22: the
  // second operand loses its last 9 when lined up with the first. Products are cut, not rounded:
  // 1.00000000000001 x 9.99999999999999 is 10.0000000000000899999999999999 and keeps
  // 1.0000000000000089999999E1. Expectations worked out in exact arithmetic can therefore differ
  // from these.
  static const ToolCase cases[] = {
      {"bcd_add 9.99999999999999E970 9.99999999999999E970", "1.9999999999999980000000E971 2.00000000000000E971"},
      {"bcd_add 9.99999999999999E971 9.99999999999999E971", "1.9999999999999980000000E972 2.00000000000000E972"},
      {"bcd_sub 1.0000000000000000000001 9.9999999999999999999999E-1", "2.0000000000000000000000E-22 2.00000000000000E-22"},
      {"bcd_add 1.2345678901234567890123E5 -9.8765432109876543210987E-17", "1.2345678901234567890114E5 1.23456789012346E5"},
      {"bcd_add -1.5E-970 1.5E-992", "-1.4999999999999999999999E-970 -1.50000000000000E-970"},
      {"bcd_add 1.5E-971 -1.5E-993", "1.4999999999999999999999E-971 1.50000000000000E-971"},
      {"bcd_add_cancel 1.23456789012345 -1.23456789012344", "0 0"},
      {"bcd_add_cancel 1.23456789012345 -1.2345678901233", "0 0"},
      {"bcd_mul 9.99999999999999E490 9.99999999999999E490", "9.9999999999999800000000E981 9.99999999999998E981"},
      {"bcd_mul 9.99999999999999E491 9.99999999999999E490", "9.9999999999999800000000E982 9.99999999999998E982"},
      {"bcd_mul 1.00000000000001 -9.99999999999999", "-1.0000000000000089999999E1 -1.00000000000001E1"},
      {"bcd_mul -1.23456789012345E-490 -1.2345678901234E-490", "1.5241578753238051836617E-980 1.52415787532381E-980"},
      {"bcd_mul 1.23456789012345 1.234567890123456", "1.5241578753238743194635E0 1.52415787532387E0"},
  };
  EXPECT_TOOL_CASES(cases);
}

// Results too large keep their sign and results too small lose it: 1E500 x 1E499 still fits at
// E999, -1E500 x 1E500 becomes -INF, and -1E-500 / 1E500 a plain 0. A carry can overflow as well:
// 9.9999999999999999999999E999 + 1E977 adds one unit in the last place and reaches E1000.
TEST(bcd_arith, EdgeCases) {
  // Rounding to 15 digits goes by the 16th digit, with 5 going away from zero for both signs. It
  // sees the already cut value: 1 - 5.00000000000001E-16 loses the final 1 in alignment, leaves
  // 9.999999999999995E-1 and rounds up to 1, though the exact difference would round down. The
  // cancel variants turn a tiny remainder into 0: 5 - 4.9999999999999 leaves 1E-13 and gives 0,
  // while 5 - 4.999999999999 leaves 1E-12 and keeps it.
  static const ToolCase cases[] = {
      {"bcd_add 1 2", "3.0000000000000000000000E0 3.00000000000000E0"},
      {"bcd_add 0.1 0.2", "3.0000000000000000000000E-1 3.00000000000000E-1"},
      {"bcd_add 1.23456789012345E14 0.5", "1.2345678901234550000000E14 1.23456789012346E14"},
      {"bcd_add 9.99999999999999E14 0.5", "9.9999999999999950000000E14 1.00000000000000E15"},
      {"bcd_add 5 -3", "2.0000000000000000000000E0 2.00000000000000E0"},
      {"bcd_add 3 -5", "-2.0000000000000000000000E0 -2.00000000000000E0"},
      {"bcd_add 1 -1", "0 0"},
      {"bcd_add 1E23 1", "1.0000000000000000000000E23 1.00000000000000E23"},
      {"bcd_add 1 1E23", "1.0000000000000000000000E23 1.00000000000000E23"},
      {"bcd_add 1E22 1", "1.0000000000000000000001E22 1.00000000000000E22"},
      {"bcd_add 0 -4.5", "-4.5000000000000000000000E0 -4.50000000000000E0"},
      {"bcd_add -4.5 0", "-4.5000000000000000000000E0 -4.50000000000000E0"},
      {"bcd_add 0 0", "0 0"},
      {"bcd_add 9.9999999999999999999999E999 1E977", "+INF +INF"},
      {"bcd_add -9.9999999999999999999999E999 -1E977", "-INF -INF"},
      {"bcd_add 1.0000000000000000000001E-998 -1E-998", "0 0"},
      {"bcd_add 1 -5.00000000000001E-16", "9.9999999999999950000000E-1 1.00000000000000E0"},
      {"bcd_add_cancel 5 -4.9999999999999", "0 0"},
      {"bcd_add_cancel 5 -4.999999999999", "1.0000000000000000000000E-12 1.00000000000000E-12"},
      {"bcd_add_cancel 1 -0.9999999999999", "0 0"},
      {"bcd_add_cancel 1 -0.999999999999", "1.0000000000000000000000E-12 1.00000000000000E-12"},
      {"bcd_sub 5 3", "2.0000000000000000000000E0 2.00000000000000E0"},
      {"bcd_sub 0 3", "-3.0000000000000000000000E0 -3.00000000000000E0"},
      {"bcd_sub -2 -2", "0 0"},
      {"bcd_sub_cancel 3 2.9999999999999", "0 0"},
      {"bcd_mul 1.23456789012345E14 1.23456789012345E14",
       "1.5241578753238669120562E28 1.52415787532387E28"},
      {"bcd_mul 1E500 1E500", "+INF +INF"},
      {"bcd_mul -1E500 1E500", "-INF -INF"},
      {"bcd_mul 1E-500 1E-500", "0 0"},
      {"bcd_mul 1E500 1E499", "1.0000000000000000000000E999 1.00000000000000E999"},
      {"bcd_mul -2 -3", "6.0000000000000000000000E0 6.00000000000000E0"},
      {"bcd_mul -2 3", "-6.0000000000000000000000E0 -6.00000000000000E0"},
      {"bcd_mul 0 -3", "0 0"},
      {"bcd_mul 5E-500 2E-500", "1.0000000000000000000000E-999 1.00000000000000E-999"},
      {"bcd_mul -5E-500 2E-500", "0 0"},  // the word rules' asymmetry at -1000
      {"bcd_mul 9.9999999999999999999999E0 9.9999999999999999999999E0",
       "9.9999999999999999999998E1 1.00000000000000E2"},
      {"bcd_div 2 3", "6.6666666666666666666666E-1 6.66666666666667E-1"},
      {"bcd_div 1 9.99999999999999E14", "1.0000000000000010000000E-15 1.00000000000000E-15"},
      {"bcd_div 5 0", "UNDEF UNDEF"},
      {"bcd_div 0 0", "UNDEF UNDEF"},
      {"bcd_div 0 5", "0 0"},
      {"bcd_div 1E500 1E-500", "+INF +INF"},
      {"bcd_div -1E500 1E-500", "-INF -INF"},
      {"bcd_div 1E500 -1E-500", "-INF -INF"},
      {"bcd_div 1E-500 1E500", "0 0"},
      {"bcd_div -1E-500 1E500", "0 0"},
      {"bcd_div -1 3", "-3.3333333333333333333333E-1 -3.33333333333333E-1"},
      {"bcd_div 1 -3", "-3.3333333333333333333333E-1 -3.33333333333333E-1"},
      {"bcd_div -1 -3", "3.3333333333333333333333E-1 3.33333333333333E-1"},
      {"bcd_div 1 8", "1.2500000000000000000000E-1 1.25000000000000E-1"},
      {"bcd_div 1E-999 10", "0 0"},
      {"bcd_round15 1.000000000000005", "1.0000000000000100000000E0 1.00000000000001E0"},
      {"bcd_round15 -1.000000000000005", "-1.0000000000000100000000E0 -1.00000000000001E0"},
      {"bcd_round15 1.0000000000000049", "1.0000000000000000000000E0 1.00000000000000E0"},
      {"bcd_round15 9.999999999999995", "1.0000000000000000000000E1 1.00000000000000E1"},
      {"bcd_round15 9.999999999999995E999", "+INF +INF"},
      {"bcd_round15 0", "0 0"},
  };
  EXPECT_TOOL_CASES(cases);
}

TEST(bcd_arith, BytesOfDivision) {
  // With true as second argument the tool answers in stored bytes, so this pins the layout as well
  // as the value. The exponent word comes last, low byte first: 99 59 is 0x5999, which carries
  // both the minus sign and the exponent -1. The 15-digit form fills its unused digit bytes with
  // 00.
  EXPECT_EQ(tool("bcd_div -1 3", true),
            "03 33 33 33 33 33 33 33 33 33 33 33 99 59 | 03 33 33 33 33 33 33 33 00 00 99 59");
}

// Both pointers may name one record, so an operation must not overwrite its first operand while it
// still needs the second. The steps chain: 1.5 doubles to 3, which is then squared to 9.
TEST(bcd_arith, SameRecordOperands) {
  BcdExt x = ext_of("1.5");
  bcd_add(&x, &x);
  EXPECT_EQ(raw_of(x), "3.0000000000000000000000E0");
  bcd_mul(&x, &x);
  EXPECT_EQ(raw_of(x), "9.0000000000000000000000E0");
  BcdExt y = ext_of("-2.5");
  bcd_add_cancel(&y, &y);
  EXPECT_EQ(raw_of(y), "-5.0000000000000000000000E0");
}

// Callers that need the subtrahend again must copy it first, because bcd_sub leaves it with its
// sign flipped.
TEST(bcd_arith, SubtractionNegatesItsSecondOperand) {
  BcdExt a = ext_of("5"), b = ext_of("3");
  bcd_sub(&a, &b);
  EXPECT_EQ(raw_of(b), "-3.0000000000000000000000E0");
  BcdExt z = ext_of("0"), c = ext_of("7");
  bcd_sub(&c, &z);
  EXPECT_EQ(bcd_exp_word(&z), 0);  // zero stays an unsigned zero
}

TEST(bcd_arith, DivisionByZeroKeepsTheRest) {
  BcdExt a = ext_of("-7.25"), z = ext_of("0");
  bcd_div(&a, &z);
  // Only the leading byte changes, from 07 to the 0x80 mark; the following digits 25 and the
  // exponent word of -7.25 stay as they were.
  EXPECT_EQ(a.bytes[0], 0x80);
  EXPECT_EQ(a.bytes[1], 0x25);
  EXPECT_EQ(bcd_exp_word(&a), 0x6000);
}

// 2,000 cases written by bcd_model.py from the Python decimal model.
TEST(bcd_arith, ModelTable) {
  std::ifstream in(ORV_SOURCE_DIR "/tests/bcd/arith_cases.txt");
  ASSERT_TRUE(in.good());
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    // Stops here because npos + 1 wraps to 0, and the whole line would then be taken as the
    // expected text.
    ASSERT_NE(tab, std::string::npos);
    EXPECT_EQ(tool(line.substr(0, tab)), line.substr(tab + 1)) << line;
    ++n;
  }
  // Catches a table cut short, which would otherwise pass with fewer cases; adding or removing
  // rows means changing this number.
  EXPECT_EQ(n, 2000);
}
