// Comparisons, relations, logic and the integer operations.
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"
#include "tests/number/num_test_util.h"

// Raw working values of the marks.
#define PLUS_INF "x:400000000000000000000010"
// These strings are glued to their neighbours by literal concatenation, so the blank that
// separates two operands must sit in the adjoining literal, as in MINUS_INF " " PLUS_INF. The two
// infinities differ only in the last byte, 10 against 60.
#define MINUS_INF "x:400000000000000000000060"
#define UNDEF "x:800000000000000000000000"
#define TRUE_ "x:900000000000000000000000"
// The code sits in the last byte but one: hexadecimal 11 is 17, the status the cases below expect
// whenever this operand is passed through.
#define ERR17 "x:F00000000000000000001100"

// Comparisons answer with a code: 1 for equal, 2 for first operand less, 4 for greater, 6 (2 and 4
// together) for unequal without a direction, and 240 when an operand carries an error. The nonzero
// test uses the same codes, so it answers 1 for zero and 6 for everything else tried here.
TEST(number_compare, Orderings) {
  // The exact and the tolerant forms get the same pairs. A difference of 1E-13 beside 1 is unequal
  // (6) to num_work_equal but equal (1) to num_work_equal_tol; a difference of 1E-12 is already
  // too large for the tolerance and gives 6, or 2 from num_work_cmp_tol.
  const NumCase cases[] = {
      {"num_work_cmp -0.5 0.25", "2"},
      {"num_work_cmp -3 -2", "2"},
      {"num_work_cmp 1E5 9.99E4", "4"},
      {"num_work_cmp 0 -1E-99", "4"},
      {"num_work_cmp 2 2", "1"},
      {"num_work_cmp 1 " ERR17, "240"},
      {"num_work_cmp_reg " ERR17 " 1", "240"},
      {"num_work_sign -4", "2"},
      {"num_work_sign 0", "1"},
      {"num_work_sign2 3", "4"},
      {"num_work_sign " ERR17, "240"},
      {"num_work_equal 1 1.0000000000001", "6"},
      {"num_work_equal 1.5 1.5", "1"},
      {"num_work_nonzero 0", "1"},
      {"num_work_nonzero -2", "6"},
      {"num_work_equal_tol 1 1.0000000000001", "1"},
      {"num_work_equal_tol 1 1.000000000001", "6"},
      {"num_work_cmp_tol 1 1.0000000000001", "1"},
      {"num_work_cmp_tol 1 1.000000000001", "2"},
  };
  expect_num_cases(cases);
}

// The codes are those of the plain comparisons, but infinities take a place in the order: below or
// above each finite number tried. Two infinities of the same sign give 240, not 1, because their
// difference has no meaning. Truth values and the undefined mark give 240 too, even with a single
// operand.
TEST(number_compare, InfinityAware) {
  const NumCase cases[] = {
      {"num_work_cmp_inf " PLUS_INF " 5", "4"},
      {"num_work_cmp_inf 5 " PLUS_INF, "2"},
      {"num_work_cmp_inf 5 " MINUS_INF, "4"},
      {"num_work_cmp_inf " MINUS_INF " " PLUS_INF, "2"},
      {"num_work_cmp_inf " PLUS_INF " " PLUS_INF, "240"},
      {"num_work_equal_inf " PLUS_INF " 5", "6"},
      {"num_work_equal_inf 5 5", "1"},
      {"num_work_sign_inf " MINUS_INF, "2"},
      {"num_work_sign_inf " PLUS_INF, "4"},
      {"num_work_sign_inf -3", "2"},
      {"num_work_nonzero_inf " PLUS_INF, "6"},
      {"num_work_nonzero_inf 0", "1"},
      {"num_work_sign_inf " TRUE_, "240"},
      {"num_work_nonzero_inf " UNDEF, "240"},
  };
  expect_num_cases(cases);
}

// What a meaningless comparison leaves in its first operand.
TEST(number_compare, InfinityAwareMarksTheFirstOperand) {
  // The mark goes into a even when b is the cause, as in the pair 5 and UNDEF. Undefined outranks
  // the error for a truth value: TRUE_ with UNDEF leaves UNDEF, while TRUE_ with 5 leaves ERROR.
  struct Case {
    const char* a;
    const char* b;
    const char* text;  // of a afterwards
  } cases[] = {
      {PLUS_INF, PLUS_INF, "UNDEF"},
      {MINUS_INF, MINUS_INF, "UNDEF"},
      {UNDEF, "5", "UNDEF"},
      {"5", UNDEF, "UNDEF"},
      {TRUE_, "5", "ERROR"},
      {"5", TRUE_, "ERROR"},
      {TRUE_, UNDEF, "UNDEF"},
      {"5", ERR17, "ERROR"},
  };
  for (const Case& c : cases) {
    for (bool equality : {false, true}) {
      // Both operands are built anew on every pass, because the comparison overwrites a and the
      // second function would otherwise start from the mark left by the first.
      BcdWork a = num_work_of(c.a), b = num_work_of(c.b);
      int r = equality ? num_work_equal_inf(&a, &b) : num_work_cmp_inf(&a, &b);
      EXPECT_EQ(r, 240) << c.a << " " << c.b;
      BcdWork shown = a;
      // The text is 22 characters: sign, digit, point, 14 digits, E, exponent sign and three
      // exponent digits. The 23rd byte holds the terminator.
      char buf[23];
      num_work_to_text(&shown, buf, sizeof buf);
      // Only the beginning is compared, since the words are padded with blanks to the full width
      // of a number.
      EXPECT_EQ(std::string(buf).substr(0, std::string(c.text).size()), c.text) << c.a << " " << c.b;
    }
  }
  // The loop sees only the word ERROR; this pins the code behind it, 32 for a truth value used as
  // a number.
  BcdWork t = num_work_of(TRUE_), five = num_work_of("5");
  num_work_cmp_inf(&t, &five);
  EXPECT_EQ(num_work_error_code(&t), 32);
}

// Relations and logic return a number, 1 or 0, after a status of 0. The relations use the
// tolerance: 1 and 1.0000000000001 count as equal, so "less" is 0 and "less or equal" is 1. Logic
// takes any nonzero value as true, so -2 and 0.5 gives 1. An error operand is passed on even where
// the other one would settle the answer: ERR17 or 1 is still status 17.
TEST(number_compare, RelationsAndLogic) {
  const NumCase cases[] = {
      {"num_work_rel_eq 1 1.0000000000001", "0 |+1.00000000000000E+000|"},
      {"num_work_rel_ne 1 1.0000000000001", "0 |+0.00000000000000E+000|"},
      {"num_work_rel_lt 1 1.0000000000001", "0 |+0.00000000000000E+000|"},
      {"num_work_rel_lt 1 1.000000000001", "0 |+1.00000000000000E+000|"},
      {"num_work_rel_le 1 1.0000000000001", "0 |+1.00000000000000E+000|"},
      {"num_work_rel_gt 3 2", "0 |+1.00000000000000E+000|"},
      {"num_work_rel_ge 2 3", "0 |+0.00000000000000E+000|"},
      // the subtraction overflows: the plain comparison decides
      {"num_work_rel_gt 9E999 -9E999", "0 |+1.00000000000000E+000|"},
      {"num_work_rel_eq 9E999 -9E999", "0 |+0.00000000000000E+000|"},
      {"num_work_rel_eq 2 " ERR17, "17 |ERROR                 |"},
      {"num_work_and 2 0", "0 |+0.00000000000000E+000|"},
      {"num_work_and -2 0.5", "0 |+1.00000000000000E+000|"},
      {"num_work_or 0 0.5", "0 |+1.00000000000000E+000|"},
      {"num_work_xor 1 1", "0 |+0.00000000000000E+000|"},
      {"num_work_xor 0 7", "0 |+1.00000000000000E+000|"},
      {"num_work_not 0", "0 |+1.00000000000000E+000|"},
      {"num_work_not 3", "0 |+0.00000000000000E+000|"},
      {"num_work_or " ERR17 " 1", "17 |ERROR                 |"},
  };
  expect_num_cases(cases);
}

// For -2.5 the three integer functions part ways: int cuts toward zero (-2), intg goes down (-3),
// and frac keeps the sign (-0.5), so int plus frac gives the number back. Rounding sends halves
// away from zero, 2.5 to 3 and -2.5 to -3.
TEST(number_compare, IntegerPartsAndRounding) {
  // The digit count N names the digit that is examined and dropped, so N - 1 digits stay: 1.23456
  // with 4 looks at the 4 and keeps 1.23. With N = 1 nothing stays, and 0.6 either carries into
  // the next place (1) or, like 0.4, becomes 0. A carry may lengthen the number, 9.996 to 10, or
  // overflow at exponent 999 (status 3). Zero is returned before N is checked, so 0 with N = 0 is
  // no error.
  const NumCase cases[] = {
      {"num_work_int -2.5", "0 |-2.00000000000000E+000|"},
      {"num_work_intg -2.5", "0 |-3.00000000000000E+000|"},
      {"num_work_frac -2.5", "0 |-5.00000000000000E-001|"},
      {"num_work_round_int 2.5", "0 |+3.00000000000000E+000|"},
      {"num_work_round_int -2.5", "0 |-3.00000000000000E+000|"},
      {"num_work_round_int 2.4999999999999", "0 |+2.00000000000000E+000|"},
      {"num_work_round_int 0", "0 |+0.00000000000000E+000|"},
      {"num_work_round_digits 1.23456 4", "0 |+1.23000000000000E+000|"},
      {"num_work_round_digits 9.996 4", "0 |+1.00000000000000E+001|"},
      {"num_work_round_digits 1.5 16", "16 |ERROR                 |"},
      {"num_work_round_digits 1.5 0", "16 |ERROR                 |"},
      {"num_work_round_digits 0 0", "0 |+0.00000000000000E+000|"},
      {"num_work_round_digits 0.6 1", "0 |+1.00000000000000E+000|"},
      {"num_work_round_digits 0.4 1", "0 |+0.00000000000000E+000|"},
      {"num_work_round_digits 9.99999999999999E999 1", "3 |ERROR                 |"},
      // digit N alone decides: 1.2301 keeps 1.23 (its digit 4 is 0)
      {"num_work_round_digits_up 1.2311 4", "0 |+1.24000000000000E+000|"},
      {"num_work_round_digits_up 1.2301 4", "0 |+1.23000000000000E+000|"},
      {"num_work_round_digits_up -1.2311 4", "0 |-1.24000000000000E+000|"},
      {"num_work_round_digits_up 1.2300999 4", "0 |+1.23000000000000E+000|"},
      {"num_work_trim_digits 1.99999999999995", "0 |+2.00000000000000E+000|"},
      {"num_work_trim_digits 1.00000000000007", "0 |+1.00000000000000E+000|"},
      {"num_work_trim_digits 1.23456789012345", "0 |+1.23456789012345E+000|"},
      {"num_work_trim_digits 0.999999999999995", "0 |+1.00000000000000E+000|"},
  };
  expect_num_cases(cases);
}

TEST(number_compare, PermutationsAndCombinations) {
  const NumCase cases[] = {
      {"num_work_npr 5 2", "0 |+2.00000000000000E+001|"},
      {"num_work_ncr 5 2", "0 |+1.00000000000000E+001|"},
      {"num_work_npr 5 0", "0 |+1.00000000000000E+000|"},
      {"num_work_ncr 5 5", "0 |+1.00000000000000E+000|"},
      {"num_work_ncr 2 5", "76 |ERROR                 |"},
      {"num_work_npr 5.5 2", "64 |ERROR                 |"},
      {"num_work_ncr 1E10 2", "16 |ERROR                 |"},
      {"num_work_npr -3 2", "16 |ERROR                 |"},
      {"num_work_npr 5 2.5", "64 |ERROR                 |"},
      {"num_work_npr 5 -1", "16 |ERROR                 |"},
      // the checks in their order: the limit before the fraction
      {"num_work_npr 1.5E10 2.5", "16 |ERROR                 |"},
      {"num_work_npr -1.5 2", "64 |ERROR                 |"},
      {"num_work_factorial 0", "0 |+1.00000000000000E+000|"},
      {"num_work_factorial -1", "16 |ERROR                 |"},
      {"num_work_factorial 2.5", "64 |ERROR                 |"},
      {"num_work_factorial 5", "0 |+1.20000000000000E+002|"},
      {"num_work_factorial 70", "0 |+1.19785716699699E+100|"},
      {"num_work_factorial 500", "3 |ERROR                 |"},
      {"num_work_ncr 10 7", "0 |+1.20000000000000E+002|"},
  };
  expect_num_cases(cases);
}

// rmdr and mod return a remainder that is not negative: -7 is 2 * -4 + 1, giving 1. rmdr_core
// keeps the dividend's sign, giving -1, and that is the one that fits int_div, which cuts toward
// zero: 2 * -3 - 1 = -7.
TEST(number_compare, Remainders) {
  // rmdr_core takes dividends far above the 1E10 at which rmdr stops. For 123456789012345E5 and
  // 97, the digits leave 12 and 1E5 leaves 90; 12 * 90 = 1080 leaves 13.
  const NumCase cases[] = {
      {"num_work_rmdr -7 2", "0 |+1.00000000000000E+000|"},
      {"num_work_rmdr 7 -2", "0 |+1.00000000000000E+000|"},
      {"num_work_rmdr 7 0", "3 |ERROR                 |"},
      {"num_work_rmdr 7.5 2", "64 |ERROR                 |"},
      {"num_work_rmdr 1E10 3", "16 |ERROR                 |"},
      {"num_work_rmdr 0 3", "0 |+0.00000000000000E+000|"},
      {"num_work_mod -7 2", "0 |+1.00000000000000E+000|"},
      {"num_work_rmdr_core -7 2", "0 |-1.00000000000000E+000|"},
      {"num_work_rmdr_core 7 0", "3 |ERROR                 |"},
      {"num_work_rmdr_core 1E23 7", "16 |ERROR                 |"},
      {"num_work_rmdr_core 123456789012345E5 97", "0 |+1.30000000000000E+001|"},
      {"num_work_int_div 7 2", "0 |+3.00000000000000E+000|"},
      {"num_work_int_div -7 2", "0 |-3.00000000000000E+000|"},
      {"num_work_int_div 7 0", "3 |ERROR                 |"},
      {"num_work_int_div 7 2.5", "64 |ERROR                 |"},
  };
  expect_num_cases(cases);
}

// Scaling past the range ends differently by case: a shift of 2000 is error 3, a shift of 1 from
// 9E999 gives a signed infinity with status 0, and a shift of -2000 gives zero. The exponent of an
// error value reads 5000, beyond any real exponent, while zero reads 0 just as 1 to 9 do.
TEST(number_compare, ExponentScalingAndIntegers) {
  // Integer conversion cuts toward zero (12.7 to 12) but checks the range before cutting, so
  // 32767.9 is refused although its integer part would fit. A refused conversion reports the
  // status alone, with no value after it.
  const NumCase cases[] = {
      {"num_work_scale10 5 3", "0 |+5.00000000000000E+003|"},
      {"num_work_scale10 5 2000", "3 |ERROR                 |"},
      {"num_work_scale10 5 -2000", "0 |+0.00000000000000E+000|"},
      {"num_work_scale10 9E999 1", "0 |INFINITY              |"},
      {"num_work_scale10 -9E999 1", "0 |-INFINITY             |"},
      {"num_work_scale10 0 2000", "0 |+0.00000000000000E+000|"},
      {"num_work_exponent_value 1234", "0 |+3.00000000000000E+000|"},
      {"num_work_exponent_value 0.01", "0 |-2.00000000000000E+000|"},
      {"num_work_exponent_value 0", "0 |+0.00000000000000E+000|"},
      {"num_work_exponent " ERR17, "5000"},
      {"num_work_exponent 0", "0"},
      {"num_work_exponent 0.05", "-2"},
      {"num_work_exponent -3E999", "999"},
      {"num_work_set_small16 10", "0 |+1.00000000000000E+001|"},
      {"num_work_set_small16 0", "0 |+0.00000000000000E+000|"},
      {"num_work_set_small16 11", "16 |ERROR                 |"},
      {"num_work_to_int16 32767.9", "16"},
      {"num_work_to_int16 32767.5", "16"},
      {"num_work_to_int16 -32768", "0 -32768"},
      {"num_work_to_int16 -32768.5", "16"},
      {"num_work_to_int16 12.7", "0 12"},
      {"num_work_to_int16 " ERR17, "17"},
      {"num_work_to_int32 2147483647.9", "16"},
      {"num_work_to_int32 -2147483648", "0 -2147483648"},
      {"num_work_to_int32 -12.7", "0 -12"},
      {"num_work_has_fraction 2.5", "1"},
      {"num_work_has_fraction -3", "0"},
      {"num_work_has_fraction 0", "0"},
      {"num_word_is_negative 20480", "1"},
      {"num_word_is_negative 20479", "0"},
  };
  expect_num_cases(cases);
}

// Each value is the arc tangent of 1 in one angle unit: 45 degrees, pi/4 radians or 50 grads.
// Selector 7 gets the same answer as 2.
TEST(number_compare, AtanScaleUnit) {
  const NumCase cases[] = {
      {"num_atan_scale_unit 2 1", "0 5.0000000000000000000000E1"},
      {"num_atan_scale_unit 0 1", "0 4.5000000000000000000000E1"},
      {"num_atan_scale_unit 1 1", "0 7.8539816339744830961565E-1"},
      {"num_atan_scale_unit 7 1", "0 5.0000000000000000000000E1"},
  };
  expect_num_cases(cases);
}
