// The operations on stored reals: the code tables against every code 0-80,
// the entries' error passing and relations, rounding, tests and fraction
// forms, angles and complex pairs.
#include <cstring>
#include <set>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/stored/stored_codes.h"
#include "registry/error_codes.h"
#include "tests/number/num_test_util.h"
#include "tools/bcdtool/bcdtool_value_text.h"

namespace {

// Two kinds of check share this fixture: tables of command lines with their expected text, run by
// expect_num_cases, and direct calls on BcdReal values whose bytes are inspected. The operations
// read the global setup record, so a "setup" row in a table changes how the rows below it answer:
// after "setup 98 1" the same call gives P1/6 where it gave a decimal before. Row order therefore
// matters. The fixture clears the setup bytes before a test as well as after it, so that a test
// neither inherits a mode nor leaves one behind.
class StoredEntries : public testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    // A test that writes another setup byte has to have it listed here, or the value stays set for
    // the tests that follow in the same process.
    for (uint32_t b : {23u, 96u, 98u}) g_setup_record[b] = 0;
  }
};

// A value text, or x: and the 24 hex digits of the stored bytes.
BcdReal stored(const char* text) {
  BcdWork w = num_work_of(text);
  BcdReal r;
  // Raw bytes are copied as they are, since num_from_work would read them in the work layout.
  // There an error code sits in the last two bytes, while a stored error has it in byte 1: x:F005
  // followed by zeros means error 5 stored.
  if (std::strncmp(text, "x:", 2) == 0) std::memcpy(r.bytes, w.bytes, 12);
  else num_from_work(&w, &r);
  return r;
}

// Looks at the mark and the code alone, so it says nothing about the ten bytes after them.
bool is_error3(const BcdReal& r) { return r.bytes[0] == 0xF0 && r.bytes[1] == 3; }

TEST_F(StoredEntries, EveryCodeHasItsWorkerOrGivesError3) {
  // The plain set is this one without 32 and 65. Adding a worker to the code tables means adding
  // its code here too, because the comparison below fails for an unexpected worker just as for a
  // missing one.
  const std::set<int> binop = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 32, 36, 37, 41, 42, 45, 48, 49, 65, 68, 70};
  const std::set<int> plain = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 36, 37, 41, 42, 45, 48, 49, 68, 70};
  const std::set<int> func = {11, 12, 13, 14, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                              31, 33, 34, 35, 43, 44, 46, 47, 50, 64};
  // 11, 27, 44 and 50 stand in both func and exact, so the same code can have a worker in two
  // tables. The angle codes are in neither of the other two function sets.
  const std::set<int> exact = {11, 27, 44, 50, 51, 63, 69};
  const std::set<int> angle = {15, 16, 17, 18, 19, 20, 38, 39, 40};
  // The operands must not drive a listed worker into error 3, because the entry checks below take
  // that result for a missing worker. Another error code would still pass.
  const BcdReal a = stored("2"), b = stored("3"), x = stored("0.25");
  // The highest code in the sets is 70, so 71 to 80 check that codes past them are refused instead
  // of being looked up beyond a table.
  for (int code = 0; code <= 80; ++code) {
    auto c = static_cast<uint16_t>(code);
    EXPECT_EQ(num_binop_worker(c) != nullptr, binop.count(code) == 1) << code;
    EXPECT_EQ(num_binop_plain_worker(c) != nullptr, plain.count(code) == 1) << code;
    EXPECT_EQ(num_func_worker(c) != nullptr, func.count(code) == 1) << code;
    EXPECT_EQ(num_func_exact_worker(c) != nullptr, exact.count(code) == 1) << code;
    EXPECT_EQ(num_func_angle_worker(c) != nullptr, angle.count(code) == 1) << code;
    // Through the entries: a code without a worker gives error 3.
    BcdReal r;
    // The returned pointer is what gets read here, so an entry has to return a usable result in
    // the refused case as well.
    EXPECT_EQ(is_error3(*num_binop(&a, &b, c, &r)), binop.count(code) == 0) << code;
    EXPECT_EQ(is_error3(*num_binop_plain(&a, &b, c, &r)), plain.count(code) == 0) << code;
    EXPECT_EQ(is_error3(*num_func(c, &x, &r)), func.count(code) == 0) << code;
    EXPECT_EQ(is_error3(*num_func_exact(c, &x, &r)), exact.count(code) == 0) << code;
    EXPECT_EQ(is_error3(*num_func_angle(c, &x, 0, &r)), angle.count(code) == 0) << code;
  }
}

TEST_F(StoredEntries, CodeSelectedEntries) {
  // For num_binop the code comes last, for num_func it comes first, and num_func_angle adds the
  // angle mode at the end, where 3 is refused with ERR8. Code 4 shows why the exponent's form
  // matters: -8 to the power 1/3 has the real root -2, while 1/2 gives ERR17. The "setup 98 1" row
  // stands near the end because nothing in the table undoes it; a decimal row moved below it could
  // answer in exact form.
  const NumCase cases[] = {
      {"num_binop 2 3 7", "1"},
      {"num_binop_plain 2 3 8", "0"},
      {"num_binop 1 3 32", "1/3"},
      {"num_binop_plain 1 3 32", "ERR3"},
      {"num_binop -8 1/3 4", "-2"},
      {"num_binop -8 1/2 4", "ERR17"},
      {"num_pow_real_root -8 1/3", "-2"},
      {"num_binop_plain 1 3 65", "ERR3"},
      {"num_binop 12 18 66", "ERR3"},
      {"num_binop 2 3 71", "ERR3"},
      {"num_binop 2 3 32767", "ERR3"},
      // both operands errors: the first comes back, whole
      {"num_binop x:F00500000000000000000000 x:F00700000000000000000000 0", "ERR5"},
      {"num_binop_plain x:F00500000000000000000000 x:F00700000000000000000000 0", "ERR5"},
      {"num_binop 1 x:F00700000000000000000000 0", "ERR7"},
      // 0xF0 with a zero code is no error (it loads as zero)
      {"num_binop x:F00000000000000000000000 1 0", "1"},
      // relations decide on the cancelling difference
      {"num_binop_plain 1 1.0000000000001 5", "1"},
      {"num_binop 1/3 0.333333333333333 5", "1"},
      {"num_func 15 1", "ERR3"},
      {"num_func 28 -5", "-1"},
      {"num_func 28 0", "0"},
      {"num_func 28 7", "1"},
      {"num_func 43 0", "1"},
      {"num_func 43 5", "0"},
      {"num_func 46 -2", "ERR17"},
      {"num_func 64 0", "0"},
      {"num_func 11 1/4", "5E-1"},
      {"num_func 30 x:F00900000000000000000000", "ERR9"},
      {"num_func_exact 63 0.25", "1/4"},
      {"num_func_exact 51 1/4", "2.5E-1"},
      {"num_func_exact 12 1", "ERR3"},
      {"num_func_angle 15 30 3", "ERR8"},
      {"num_func_angle 18 2 1", "ERR17"},
      {"num_func_angle 18 0.5 1", "5.23598775598299E-1"},
      {"setup 98 1", "setup 98 1"},
      {"num_func_angle 18 0.5 1", "P1/6"},
      {"num_func_angle 17 45 0", "1"},
      {"num_func_angle 38 90 1", "P1/2"},
  };
  expect_num_cases(cases);
}

TEST_F(StoredEntries, RelationsAndSigns) {
  // A num_compare answer is the verdict (1, 0, or -1 for no verdict) and then the second operand
  // after the call. Code 7 asks for greater: 2 against 3 gives 0, and 3 against 2 gives 1. The
  // num_compare3 and num_sign results don't line up: 5 against 3 gives 2, yet the sign of 5 - 3 is
  // 4, so one can't stand in for the other. Both answer 240, which is 0xF0, for an error operand.
  const NumCase cases[] = {
      // RelCodes 7-10 read the other way round from OpCodes 7-10
      {"num_compare 2 3 7", "0 3"},
      {"num_compare 3 2 7", "1 2"},
      {"num_compare 2 3 8", "1 3"},
      {"num_compare 2 2 9", "1 2"},
      {"num_compare 3 2 10", "0 2"},
      {"num_compare 2 2 5", "1 2"},
      {"num_compare 2 3 6", "1 3"},
      // an unknown code answers -1 and leaves the second operand as it was
      {"num_compare 2 3 11", "-1 3"},
      {"num_compare 2 3 4", "-1 3"},
      {"num_compare x:900100000000000000000000 1 5", "-1 1"},
      {"num_compare 1 x:F00300000000000000000000 5", "-1 ERR3"},
      {"num_compare3 5 3", "2"},
      {"num_compare3 3 5", "4"},
      {"num_compare3 1/2 0.5", "1"},
      {"num_compare3 x:F00300000000000000000000 5", "240"},
      {"num_sign 0", "1"},
      {"num_sign -5", "2"},
      {"num_sign 5", "4"},
      {"num_sign x:F00200000000000000000000", "240"},
  };
  expect_num_cases(cases);
}

// The relations take values agreeing in 13 places for equal; the exact
// order keeps them apart, and otherwise answers as they do.
TEST_F(StoredEntries, ExactOrderKeepsTheLastDigits) {
  // In the first pair the operands differ by 0.5 at a size of 1.7E12, beyond the thirteenth digit,
  // so num_compare calls them equal and num_compare_exact doesn't. Form still plays no part: 1/2
  // equals 0.5, and 0 equals -0.
  const NumCase cases[] = {
      {"num_compare 1700000000000.5 1700000000001 5", "1 1700000000001"},
      {"num_compare_exact 1700000000000.5 1700000000001 5", "0 1700000000001"},
      {"num_compare_exact 1700000000000.5 1700000000001 8", "1 1700000000001"},
      {"num_compare_exact 1700000000001 1700000000000.5 7", "1 1.7000000000005E12"},
      {"num_compare_exact 1000000.00000001 1000000 9", "1 1000000"},
      {"num_compare_exact 1000000 1000000.00000001 10", "1 1.00000000000001E6"},
      {"num_compare_exact -2026.00000000001 -2026 8", "1 -2026"},
      {"num_compare_exact 1000000.00000001 1000000.00000001 5", "1 1.00000000000001E6"},
      {"num_compare_exact 1 1.0000000000001 6", "1 1.0000000000001E0"},
      {"num_compare_exact 1/2 0.5 5", "1 5E-1"},
      {"num_compare_exact 0 -0 5", "1 0"},
      {"num_compare_exact 2 3 11", "-1 3"},
      {"num_compare_exact x:900100000000000000000000 1 5", "-1 1"},
      {"num_compare_exact 1 x:F00300000000000000000000 5", "-1 ERR3"},
  };
  expect_num_cases(cases);
}

TEST_F(StoredEntries, CallbacksTakeNaturalOrder) {
  const BcdReal two = stored("2"), three = stored("3");
  BcdReal r;
  // 3 - 2 must give 1. With the operands swapped it would be -1 and the comparison below would
  // fail.
  num_cb_sub(&three, &two, &r);
  const BcdReal one = stored("1"), eight = stored("8");
  EXPECT_EQ(num_compare3(&r, &one), kNum3Equal);
  num_cb_sub_plain(&two, &three, &r);
  EXPECT_EQ(num_sign(&r), 2);
  num_cb_add(&two, &three, &r);
  // The result is written over the first operand: r holds 5 from the call before and becomes 5 + 3
  // = 8. An adder that cleared its result before reading its operands would break this.
  num_cb_add_plain(&r, &three, &r);
  EXPECT_EQ(num_compare3(&r, &eight), kNum3Equal);
  EXPECT_EQ(num_cb_less(&two, &three), 1);
  EXPECT_EQ(num_cb_greater(&two, &three), 0);
  EXPECT_EQ(num_cb_less_equal(&two, &two), 1);
  EXPECT_EQ(num_cb_greater_equal(&three, &two), 1);
}

TEST_F(StoredEntries, RoundingAndExponent) {
  // Settings 0 to 9 count decimal places, so 123.456 at 1 becomes 123.5. Setting 10 is no tenth
  // place: 1.23456789012345 becomes 1.23456789, where ten places would leave 1.2345678901.
  // num_exponent answers -100 for an error, one below the smallest exponent a stored real can
  // have. num_scale10 turns overflow into ERR3 but underflow into zero.
  const NumCase cases[] = {
      {"num_round_setting 123.456 1", "1.235E2"},
      {"num_round_setting 123.456 10", "1.23456E2"},
      {"num_round_setting 1.23456789012345 10", "1.23456789E0"},
      {"num_round_setting 123.456 11", "ERR16"},
      {"num_round_setting 123.456 -1", "ERR16"},
      {"num_round_setting 0.004 2", "0"},
      {"num_round_setting 0.006 2", "1E-2"},
      {"num_round_setting 123456789012.5 5", "1.234567890125E11"},
      {"num_round_setting x:F00900000000000000000000 3", "ERR9"},
      {"num_round_digits 1.23456 3", "1.2E0"},
      {"num_round_digits 1.23456 16", "ERR16"},
      {"num_exponent 0", "0"},
      {"num_exponent 12345", "4"},
      {"num_exponent 0.01", "-2"},
      {"num_exponent 1/3", "-1"},
      {"num_exponent x:F00300000000000000000000", "-100"},
      {"num_scale10 1.5 3", "1500"},
      {"num_scale10 5 200", "ERR3"},
      {"num_scale10 5 -2000", "0"},
  };
  expect_num_cases(cases);
}

// Errors made here are whole error values: no digits of x are left behind.
TEST_F(StoredEntries, ErrorResultsAreWholeErrorValues) {
  const BcdReal x = stored("123.456"), big = stored("40000");
  // Byte 1 is hexadecimal, so 0x10 is the code that the tables print as ERR16.
  const BcdReal want = stored("x:F01000000000000000000000");
  BcdReal r;
  num_round_setting(&x, 11, &r);
  // All twelve bytes are compared because a text such as ERR16 shows the code alone and would hide
  // digits of 123.456 left behind it.
  EXPECT_EQ(std::memcmp(r.bytes, want.bytes, 12), 0);
  g_setup_record[SETUP_BASE_MODE] = 1;
  num_bit_not(&big, &r);
  EXPECT_EQ(r.bytes[1], ERR_OUT_OF_RANGE);
  for (int i = 2; i < 12; ++i) EXPECT_EQ(r.bytes[i], 0) << i;
}

TEST_F(StoredEntries, TestsAndFractionForms) {
  // The tests ask about the form and not the value: 3/2 is no mixed fraction although it equals
  // 1_1/2, and 0.5 isn't exact although 1/2 is. num_fraction_parts lists whole part, numerator and
  // denominator, so -7 gives -7 0 1. Setup 96 must be on before the last rows, or 6/12 could be
  // simplified before the functions under test see it. Factor 5 divides neither 3 nor 6, hence
  // ERR49.
  const NumCase cases[] = {
      {"num_is_integer 1/2", "0"},
      {"num_is_integer 4", "1"},
      {"num_is_integer x:F00300000000000000000000", "0"},
      {"num_is_mixed_fraction 1_1/2", "1"},
      {"num_is_mixed_fraction 3/2", "0"},
      {"num_is_fraction 1/2", "1"},
      {"num_is_surd S[1,2,1;0,1,1]", "1"},
      {"num_is_pi_form P1/2", "1"},
      {"num_is_exact 0.5", "0"},
      {"num_is_even 4", "1"},
      {"num_is_odd 3", "1"},
      {"num_is_odd x:F00300000000000000000000", "0"},
      {"num_fraction_parts 1_1/2", "1 1 2"},
      {"num_fraction_parts -7", "-7 0 1"},
      {"num_fraction_parts 0.5", "ERR3 0 0"},
      {"num_to_improper 1_1/2", "3/2"},
      {"setup 96 1", "setup 96 1"},
      {"num_reduce_fraction 6/12", "1/2"},
      // Simp with factor 0 takes the smallest divisor and reports it
      {"simp_factor 0", "simp_factor 0"},
      {"num_simp_step 6/12", "1 3/6 factor=2"},
      {"simp_factor 5", "simp_factor 5"},
      {"num_simp_step 3/6", "0 ERR49 factor=0"},
  };
  expect_num_cases(cases);
}

TEST_F(StoredEntries, IntegerFunctionsAndAngles) {
  // 2 to the power 10 is 1024, which leaves 24 modulo 1000. The last number of the angle rows is
  // the angle mode: 0 degrees, 1 radians, 2 grads. The point 0, 0 has no direction and gives ERR3.
  // With two error operands the first one's code comes back.
  const NumCase cases[] = {
      {"num_pow_mod 2 10 1000", "24"},
      {"num_pow_mod 2 1000001 1000", "ERR16"},
      {"num_real_gcd 12 18", "6"},
      {"num_real_lcm -4 6", "ERR16"},
      {"num_real_gcd x:F00500000000000000000000 x:F00700000000000000000000", "ERR5"},
      {"num_convert_unit 1 B5 B4", "1000"},
      {"num_convert_unit 1 B4 B4", "ERR48"},
      {"num_from_degrees 90 0", "90"},
      {"num_from_degrees 90 1", "1.5707963267949E0"},
      {"num_from_grads 100 2", "100"},
      {"num_from_radians P1 0", "180"},
      {"num_arg_xy -1 0 0", "180"},
      {"num_arg_xy 0 0 0", "ERR3"},
      {"num_arg_xy x:F00500000000000000000000 x:F00700000000000000000000 0", "ERR5"},
      {"setup 98 1", "setup 98 1"},
      {"num_from_degrees 90 1", "P1/2"},
      {"num_arg_xy 0 1 1", "P1/2"},
  };
  expect_num_cases(cases);
}

TEST_F(StoredEntries, ComplexPairs) {
  CalcValue v{};
  BcdReal re = stored("3"), im = stored("-4");
  EXPECT_EQ(cplx_make(&re, &im, &v), 0);
  // Bit 0x80 of the first byte marks a value that carries an imaginary part.
  EXPECT_EQ(v.b[0] & 0x80, 0x80);
  CplxWork pair;
  cplx_to_work_pair(&v, &pair);
  EXPECT_EQ(bcdtool_value_text(&pair.re), "3");
  EXPECT_EQ(bcdtool_value_text(&pair.im), "-4");
  CalcValue back{};
  EXPECT_EQ(cplx_from_work_pair(&pair, &back), 0);
  // The 24 bytes are two stored reals of 12 bytes, so the way through the work pair must lose
  // neither digits nor the mark.
  EXPECT_EQ(std::memcmp(back.b, v.b, 24), 0);
  // a real value: no mark, imaginary part zero
  BcdReal zero{};
  // v still holds the complex value from above, so this also checks that an old mark is cleared.
  EXPECT_EQ(cplx_make(&re, &zero, &v), 0);
  EXPECT_EQ(v.b[0] & 0x80, 0);
  cplx_to_work_pair(&v, &pair);
  EXPECT_EQ(bcdtool_value_text(&pair.im), "0");
  // an error part becomes the whole value, the real part first
  BcdReal e5 = stored("x:F00500000000000000000000"), e7 = stored("x:F00700000000000000000000");
  EXPECT_EQ(cplx_make(&e5, &e7, &v), 5);
  EXPECT_EQ(cplx_make(&re, &e7, &v), 7);
  // 0xF0 contains the bit 0x80 too, so a reader has to test for an error before it takes that bit
  // for the complex mark. The pair below shows the result: the error in the real part and zero
  // beside it.
  EXPECT_EQ(v.b[0], 0xF0);
  cplx_to_work_pair(&v, &pair);
  EXPECT_EQ(bcdtool_value_text(&pair.re), "ERR7");
  EXPECT_EQ(bcdtool_value_text(&pair.im), "0");
}

}  // namespace
