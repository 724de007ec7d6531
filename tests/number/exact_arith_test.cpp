// Exact-aware arithmetic: kinds, fraction results, the plain fallback,
// powers, roots, signs and the gcd, through bcdtool lines. Each table sets
// the SETUP bytes it needs and clears them at its end.
#include "tests/number/num_test_util.h"

// Checks exact arithmetic by running tables of command lines in order. Many replies start with an
// error code, so "0 5/6" is a value and "3 ERR3" a failure. Operands may be fractions such as
// 1_1/3, pi multiples such as P1, surds in S[...] or raw bytes after x:. The setup rows change
// shared state for the rows after them: byte 98 enables surd and pi results, and byte 96 keeps
// fractions unreduced. Moving a row across a setup row can therefore change its expected reply.
TEST(number_exact_arith, Kinds) {
  // Kind 10 goes with fractions, 11 with surds, 12 with pi multiples and 4 with plain decimals.
  // Two integers are kind 4 for most operations but 10 for division, since 2 / 3 can be a
  // fraction. Pi survives as the dividend but not as the divisor, and a surd mixed with pi falls
  // back to 4 even with byte 98 set.
  const NumCase cases[] = {
      {"num_exact_kind2 1/2 3", "10"},
      {"num_exact_kind2 3 1/2", "10"},
      {"num_exact_kind2 1/2 0.5", "4"},
      {"num_exact_kind2 2 3", "4"},
      {"num_exact_kind_div 2 3", "10"},
      {"num_exact_kind2 P1 1/2", "4"},
      {"num_exact_kind2 S[1,2,1;1,3,1] 2", "4"},
      {"setup 98 1", "setup 98 1"},
      {"num_exact_kind2 P1 1/2", "12"},
      {"num_exact_kind2 0.5 P1", "12"},
      {"num_exact_kind2 S[1,2,1;1,3,1] 2", "11"},
      {"num_exact_kind2 S[1,2,1;1,3,1] P1", "4"},
      {"num_exact_kind_div 2 P1", "4"},
      {"num_exact_kind_div P1 2", "12"},
      {"setup 98 0", "setup 98 0"},
  };
  expect_num_cases(cases);
}

TEST(number_exact_arith, FractionResults) {
  // With byte 96 set, the sum of 1/6 and 1/4 is still 5/12 and not 10/24, so the least common
  // denominator is used rather than the product; only the final reduction is skipped, which leaves
  // 1/2 + 1/2 as 2/2. One decimal operand is enough to make the result decimal.
  const NumCase cases[] = {
      {"num_exact_add 1/2 1/3", "0 5/6"},
      {"num_exact_add 7/4 1/4", "0 2"},
      {"num_exact_sub 1/3 1_1/3", "0 -1"},
      {"num_exact_mul 2/4 1", "0 1/2"},
      {"num_exact_mul -2/3 3/4", "0 -1/2"},
      {"num_exact_div 1 3", "0 3.33333333333333E-1"},
      {"num_exact_div_frac 1 3", "0 1/3"},
      {"num_exact_div_frac 6 3", "0 2"},
      {"num_exact_div 1/2 0", "3 ERR3"},
      {"num_exact_add 1/2 0.25", "0 7.5E-1"},
      // two five-digit denominators without a common factor: the plain sum
      {"num_exact_add 1/10007 1/10009", "0 1.9984012989289E-4"},
      {"num_exact_add_alt 1/3 -1/3", "0 0"},
      {"num_exact_sub_alt 1/3 1/6", "0 1/6"},
      {"num_exact_add x:F00000000000000000001100 1/2", "17 ERR17"},
      {"num_exact_add 1/2 x:F00000000000000000001100", "17 ERR17"},
      // surd and pi operands are plain decimals while exact results are off
      {"num_exact_add P1 1/2", "0 3.6415926535898E0"},
      {"num_exact_mul S[0,0,1;1,2,2] S[0,0,1;1,2,2]", "0 5.00000000000004E-1"},
      {"setup 96 1", "setup 96 1"},
      {"num_exact_add 1/6 1/4", "0 5/12"},
      {"num_exact_mul 2/4 1", "0 2/4"},
      {"num_exact_add 1/2 1/2", "0 2/2"},
      {"num_exact_sub 1/4 3/4", "0 -2/4"},
      {"setup 96 0", "setup 96 0"},
  };
  expect_num_cases(cases);
}

TEST(number_exact_arith, FractionBlocks) {
  // The numbers are sign, whole part, numerator and denominator. The improper form of -1 2 1 4 is
  // -(2 * 4 + 1) / 4, and its sign moves from the first field to the numerator. Carrying 14/4
  // takes out 3 and reduces 2/4 to 1/2; when nothing remains, the fraction becomes 0 over 1.
  const NumCase cases[] = {
      {"num_exact_frac_improper -1 2 1 4", "0 1 0 -9 4"},
      {"num_exact_frac_normalize 1 0 -3 -4", "0 1 0 3 4"},
      {"num_exact_frac_normalize 1 0 -3 4", "0 -1 0 3 4"},
      {"num_exact_frac_carry 1 0 14 4", "0 1 3 1 2"},
      {"num_exact_frac_carry 1 0 8 4", "0 1 2 0 1"},
      {"num_exact_frac_reduce -6 8", "0 -3 4"},
      {"num_exact_frac_reduce 6 -8", "0 -3 4"},
      {"num_exact_frac_reduce 0 8", "0 0 1"},
  };
  expect_num_cases(cases);
}

TEST(number_exact_arith, PowersAndRoots) {
  // A negative base needs an exponent written as a fraction with an odd denominator: -8 to 1/3 is
  // -2 and to 2/3 is 4, but 1/2 or 0.5 gives error 17. The square root entry reports a negative
  // operand as error 3 instead. Roots stay exact only when they come out even, so 9/4 to 3/2 is
  // 27/8, shown as 3_3/8.
  const NumCase cases[] = {
      {"num_exact_pow 1/4 1/2", "0 1/2"},
      {"num_exact_pow 1/2 -2", "0 4"},
      {"num_exact_pow 2/3 2", "0 4/9"},
      {"num_exact_pow 2/3 1/2", "0 8.16496580927726E-1"},
      {"num_exact_pow -8 1/3", "0 -2"},
      {"num_exact_pow -8 1/2", "17 ERR17"},
      {"num_exact_pow -8 2/3", "0 4"},
      {"num_exact_pow -8 0.5", "17 ERR17"},
      {"num_exact_pow -1/8 1/3", "0 -1/2"},
      {"num_exact_pow -1/2 3", "0 -1/8"},
      {"num_exact_pow 4 0.5", "0 2"},
      {"num_exact_pow 2 x:F00000000000000000001100", "17 ERR17"},
      {"num_exact_pow_negative -27 1/3", "0 -3"},
      {"num_exact_sqrt -1/4", "3 ERR3"},
      {"num_exact_sqrt 9/4", "0 1_1/2"},
      {"num_exact_sqrt 1/2", "0 7.07106781186548E-1"},
      {"num_exact_frac_sqrt 4", "0 2"},
      {"setup 98 1", "setup 98 1"},
      {"num_exact_pow P1 1", "0 P1"},
      {"num_exact_pow 4 0.5", "0 2"},
      {"num_exact_pow 9/4 3/2", "0 3_3/8"},
      {"setup 98 0", "setup 98 0"},
      {"num_exact_pow P1 1", "0 3.1415926535898E0"},
  };
  expect_num_cases(cases);
}

TEST(number_exact_arith, SignsAndTests) {
  // Comparisons answer 1 for equal and 2 for less, and 1/3 equals its 15-digit decimal because
  // both are compared as plain values. The bound of num_work_abs_within is inclusive. Integer
  // division refuses 1/2 with error 64 even though 7 divided by it is whole.
  const NumCase cases[] = {
      {"num_work_abs_exact -1/3", "0 1/3"},
      {"num_work_abs_exact -5", "0 5"},
      {"num_work_abs_exact x:F00000000000000000001100", "17 ERR17"},
      {"num_work_negate_exact 1_1/3", "0 -1_1/3"},
      {"num_work_negate_exact 0", "0 0"},
      {"num_exact_square -2/3", "0 4/9"},
      {"num_exact_reciprocal -1_1/3", "0 -3/4"},
      {"num_exact_reciprocal 0", "3 ERR3"},
      {"num_exact_signum -1/3", "0 -1"},
      {"num_exact_tidy 1/3", "0 1/3"},
      {"num_exact_tidy 1.00000000000001", "0 1"},
      {"num_work_cmp_plain 1/3 0.333333333333333", "1"},
      {"num_work_cmp_plain -1/3 0", "2"},
      {"num_work_sign_plain -1/3", "2"},
      {"num_work_cmp_one 4/4", "1"},
      {"num_work_abs_within -1/2 1/2", "1"},
      {"num_work_abs_within -1/2 0.4", "0"},
      {"num_work_is_even -4", "1"},
      {"num_work_is_odd 3", "1"},
      {"num_work_is_odd 1/3", "0"},
      {"num_exact_exponent 1/300", "-3"},
      {"num_exact_to_int16 7/2", "0 3"},
      {"num_exact_rel_lt 1/3 0.4", "0 1"},
      {"num_exact_int_div 7 1/2", "64 ERR64"},
      {"num_exact_mod 7 2", "0 1"},
  };
  expect_num_cases(cases);
}

TEST(number_exact_arith, Gcd) {
  // A zero operand yields the other one, and two zeros yield 0. The pair 832040 and 514229 are
  // neighbouring Fibonacci numbers, which make Euclid's method take the most steps for their size.
  const NumCase cases[] = {
      {"num_work_gcd 12 -18 1", "0 6"},
      {"num_work_gcd 0 7 1", "0 7"},
      {"num_work_gcd 0 0 1", "0 0"},
      {"num_work_gcd 2.5 5 1", "64 ERR64"},
      {"num_work_gcd 1/2 5 1", "64 ERR64"},
      {"num_work_gcd 832040 514229 1", "0 1"},
      {"num_work_gcd_quiet 123456789012345 5", "0 5"},
  };
  expect_num_cases(cases);
}
