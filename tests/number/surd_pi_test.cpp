// Surd arithmetic, pi forms, exact trigonometric values and recognition,
// through bcdtool lines. Each table turns exact results on and off again.
#include "tests/number/num_test_util.h"

// The tables climb from single radicals and terms through groups of four terms to whole operations
// on values, then pi forms, angles and the recognition of decimals. A term is written as three
// numbers c r d and means c * sqrt(r) / d; S[c,r,d;c,r,d] is the sum of two of them, and P stands
// before a multiple of pi. When a result fits no exact form, the operations fall back to its
// decimal. No fixture resets the setup bytes here, so a table that sets one must put it back, and
// its rows depend on their order.
TEST(number_surd, RadicalsAndTerms) {
  // Simplifying moves square factors out of the root: 3 * sqrt(72) is 3 * 6 * sqrt(2), hence 18 2.
  // The two term operations start their answer with 1 for a fit and 0 for none, unlike the
  // simplifier, whose leading 0 means no error. Adding sqrt(2)/2 and sqrt(2)/3 gives 5 sqrt(2)/6.
  // The last two products mark the limit: 999999890000001 has 15 digits and fits, while 99999999
  // squared needs 16 and doesn't.
  const NumCase cases[] = {
      {"num_exact_sqrt_simplify 1 8", "0 2 2"},
      {"num_exact_sqrt_simplify 1 9", "0 3 1"},
      {"num_exact_sqrt_simplify 1 4", "0 2 1"},
      {"num_exact_sqrt_simplify 3 72", "0 18 2"},
      {"num_exact_sqrt_simplify 1 997", "0 1 997"},
      {"num_exact_sqrt_simplify 1 1000000", "0 1000 1"},
      // 1009 * 1009: a prime above the divisors stays under the root
      {"num_exact_sqrt_simplify 1 1018081", "0 1 1018081"},
      {"num_exact_sqrt_simplify 5 0", "0 0 0"},
      {"num_exact_sqrt_simplify 1 1E998", "0 1 1E998"},
      {"num_exact_sqrt_simplify 1 -2", "3 ERR3 -2"},
      {"num_exact_term_add 1 2 2 1 2 3", "1 5 2 6"},
      {"num_exact_term_add 1 2 2 -1 2 2", "1 0 2 1"},
      // a cross product of 10^15 or more would be rounded: no fit
      {"num_exact_term_add 99999999 2 1 99999999 2 10000000", "0 1.00000009E15 2 10000000"},
      {"num_exact_term_mul 1 2 1 1 6 1", "1 2 3 1"},
      {"num_exact_term_mul 2 3 4 1 3 3", "1 1 1 2"},
      {"num_exact_term_mul 9999999 1 1 99999999 1 1", "1 999999890000001 1 1"},
      {"num_exact_term_mul 99999999 1 1 99999999 1 1", "0 9.9999998E15 1 1"},
  };
  expect_num_cases(cases);
}

TEST(number_surd, SortCombineNormalise) {
  // Combining must bring four terms down to two or answer 0, so three different radicands fit only
  // if one of them cancels. The row for (1 + sqrt2)(1 - sqrt2) comes in the order 1, 2, 2, 1, so
  // the input needn't be sorted: 1 - 2 leaves -1, the roots cancel, and the zero term 0 0 1 takes
  // the first place. Normalising simplifies and then orders by radicand: 2 sqrt(8)/4 is sqrt(2)
  // and moves behind the 3.
  const NumCase cases[] = {
      {"num_exact_terms_sort 1 5 1 2 3 1 3 2 1 4 3 1", "0 3 2 1 2 3 1 4 3 1 1 5 1"},
      // equal radicands keep their order
      {"num_exact_terms_sort 1 2 1 2 2 1 3 1 1 4 0 1", "0 4 0 1 3 1 1 1 2 1 2 2 1"},
      // 0, 0, r, s: the last two
      {"num_exact_terms_combine 0 0 1 0 0 1 1 2 1 1 3 1", "1 1 2 1 1 3 1"},
      // 0, r, r, s
      {"num_exact_terms_combine 0 0 1 1 2 1 1 2 1 1 3 1", "1 2 2 1 1 3 1"},
      // 0, r, s, s
      {"num_exact_terms_combine 0 0 1 1 2 1 1 3 1 1 3 1", "1 1 2 1 2 3 1"},
      {"num_exact_terms_combine 0 0 1 1 2 1 1 3 1 1 5 1", "0"},
      // r, r, r, s
      {"num_exact_terms_combine 1 2 1 1 2 1 1 2 1 1 3 1", "1 3 2 1 1 3 1"},
      // r, r, s, s: (1 + sqrt2)(1 - sqrt2) cancels to -1
      {"num_exact_terms_combine 1 1 1 -1 2 1 1 2 1 -2 1 1", "1 0 0 1 -1 1 1"},
      // r, r, s, t: only when r cancels
      {"num_exact_terms_combine 1 2 1 -1 2 1 1 3 1 1 5 1", "1 1 3 1 1 5 1"},
      {"num_exact_terms_combine 1 2 1 1 2 1 1 3 1 1 5 1", "0"},
      // r, s, s, s
      {"num_exact_terms_combine 1 1 1 1 2 1 1 2 1 1 2 1", "1 1 1 1 3 2 1"},
      // r, s, s, t: only when s cancels
      {"num_exact_terms_combine 1 1 1 1 2 1 -1 2 1 1 3 1", "1 1 1 1 1 3 1"},
      {"num_exact_terms_combine 1 1 1 1 2 1 1 2 1 1 3 1", "0"},
      // r, s, t, t: only when t cancels
      {"num_exact_terms_combine 1 1 1 1 2 1 1 3 1 -1 3 1", "1 1 1 1 1 2 1"},
      {"num_exact_terms_combine 1 1 1 1 2 1 1 3 1 1 5 1", "0"},
      // a zero coefficient leaves term 0 the zero term
      {"num_exact_terms_combine 1 2 1 -1 2 1 1 3 1 -1 3 1", "1 0 0 1 0 0 1"},
      {"num_exact_terms_normalize 2 8 4 3 1 1", "0 3 1 1 1 2 1"},
      {"num_exact_terms_normalize 0 0 1 6 12 4", "0 0 0 1 3 3 1"},
      {"num_exact_terms_normalize 1 -2 1 1 2 1", "3 ERR3 -2 1 1 2 1"},
  };
  expect_num_cases(cases);
}

TEST(number_surd, Reciprocals) {
  // The reciprocal multiplies by the conjugate: 1/(1 + sqrt2) = (1 - sqrt2)/(1 - 2) = -1 + sqrt2.
  const NumCase cases[] = {
      {"num_exact_terms_reciprocal 1 1 1 1 2 1", "0 -1 1 1 1 2 1"},
      {"num_exact_terms_reciprocal 0 0 1 1 2 1", "0 0 0 1 1 2 2"},
  };
  expect_num_cases(cases);
  // A zero pair, and equal terms whose conjugate product is zero.
  EXPECT_EQ(num_tool("num_exact_terms_reciprocal 0 0 1 0 0 1").rfind("3 ERR3 ", 0), 0u);
  // rfind with position 0 can match at the start alone, so this is a prefix test and leaves the
  // terms printed after the error open. sqrt2 + sqrt2 isn't zero, but its conjugate sqrt2 - sqrt2
  // is, so like terms have to be merged before a reciprocal is taken.
  EXPECT_EQ(num_tool("num_exact_terms_reciprocal 1 2 1 1 2 1").rfind("3 ERR3 ", 0), 0u);
}

TEST(number_surd, Operations) {
  // The root of a surd is exact when it splits into two roots. For 3 + 2 sqrt2, 9 - 8 = 1 is a
  // square, and the parts sqrt((3 + 1)/2) and sqrt((3 - 1)/2) give sqrt2 + 1. For 1 + sqrt2, 1 - 2
  // is negative and the decimal comes back. A third radicand also ends the exact form, as in sqrt2
  // + sqrt3 + sqrt5, and so does a denominator of 100. Setup 96 decides between 1/2 and 2/4 for
  // the root of 4/16.
  const NumCase cases[] = {
      {"setup 98 1", "setup 98 1"},
      {"num_exact_sqrt 8", "0 S[0,0,1;2,2,1]"},
      {"num_exact_sqrt 12", "0 S[0,0,1;2,3,1]"},
      {"num_exact_sqrt 18", "0 S[0,0,1;3,2,1]"},
      {"num_exact_sqrt 0.5", "0 S[0,0,1;1,2,2]"},
      {"num_exact_sqrt 1/3", "0 S[0,0,1;1,3,3]"},
      {"num_exact_sqrt 9/4", "0 1_1/2"},
      {"num_exact_add S[0,0,1;1,2,1] S[0,0,1;1,2,1]", "0 S[0,0,1;2,2,1]"},
      {"num_exact_add S[0,0,1;1,2,1] S[0,0,1;1,3,1]", "0 S[1,2,1;1,3,1]"},
      {"num_exact_add S[1,2,1;1,3,1] S[0,0,1;1,5,1]", "0 5.38233234744177E0"},
      {"num_exact_add S[-1,2,4;1,6,4] S[0,0,1;1,2,4]", "0 S[0,0,1;1,6,4]"},
      {"num_exact_sub S[0,0,1;1,2,1] S[0,0,1;1,2,1]", "0 0"},
      {"num_exact_mul S[1,1,1;1,2,1] S[1,1,1;-1,2,1]", "0 -1"},
      {"num_exact_mul S[1,1,1;1,2,1] S[1,1,1;1,2,1]", "0 S[3,1,1;2,2,1]"},
      {"num_exact_mul S[1,2,1;1,3,1] S[1,2,1;1,3,1]", "0 S[5,1,1;2,6,1]"},
      {"num_exact_mul S[0,0,1;1,2,1] 0.5", "0 S[0,0,1;1,2,2]"},
      {"num_exact_div 1 S[1,1,1;1,2,1]", "0 S[-1,1,1;1,2,1]"},
      {"num_exact_div 1 S[0,0,1;1,2,1]", "0 S[0,0,1;1,2,2]"},
      {"num_exact_div S[0,0,1;1,2,1] 0", "3 ERR3"},
      {"num_exact_div 1 S[0,0,1;0,2,1]", "3 ERR3"},
      // a coefficient beyond the form's two digits: the plain sum
      {"num_exact_mul S[0,0,1;99,2,1] 2", "0 2.80014285349874E2"},
      // a stored form with a zero denominator computes in plain decimals
      {"num_exact_add x:00000001000201000000B100 S[0,0,1;1,2,1]", "3 ERR3"},
      {"num_exact_div 1 x:00000001000201000000B100", "3 ERR3"},
      {"num_exact_sqrt x:00000001000201000000B100", "3 ERR3"},
      {"num_exact_pow x:00000001000201000000B100 2", "3 ERR3"},
      {"num_exact_pow S[1,1,1;1,2,1] 2", "0 S[3,1,1;2,2,1]"},
      {"num_exact_pow S[1,1,1;1,2,1] -1", "0 S[-1,1,1;1,2,1]"},
      {"num_exact_pow S[1,1,1;1,2,1] 40", "0 2.04657381637764E15"},
      {"num_exact_pow S[0,0,1;1,2,1] 2", "0 2"},
      {"num_exact_sqrt S[3,1,1;2,2,1]", "0 S[1,1,1;1,2,1]"},
      {"num_exact_sqrt S[2,1,1;1,3,1]", "0 S[1,2,2;1,6,2]"},
      {"num_exact_sqrt S[1,1,1;1,2,1]", "0 1.55377397403004E0"},
      {"num_exact_sqrt S[3,1,1;-2,2,1]", "0 S[-1,1,1;1,2,1]"},
      {"num_exact_sqrt S[7,1,2;1,6,1]", "0 S[1,2,2;1,3,1]"},
      {"num_exact_sqrt S[1,1,2;1,3,4]", "0 S[1,2,4;1,6,4]"},
      {"num_exact_sqrt S[0,0,1;2,2,1]", "0 1.68179283050743E0"},
      {"num_exact_sqrt 4/16", "0 1/2"},
      {"num_exact_sqrt 10000000", "0 3.16227766016838E3"},
      // 3 sqrt(1111111): the radicand does not fit the form
      {"num_exact_sqrt 9999999", "0 3.16227750205449E3"},
      {"num_exact_sqrt 2/10000", "0 1.4142135623731E-2"},
      {"num_exact_sqrt -4", "17 ERR17"},
      {"setup 96 1", "setup 96 1"},
      {"num_exact_sqrt 4/16", "0 2/4"},
      {"num_exact_sqrt 2/16", "0 S[0,0,1;1,2,4]"},
      {"setup 96 0", "setup 96 0"},
      {"num_exact_surd_kind2 S[1,1,1;1,2,1] 1/2", "11"},
      {"num_exact_surd_kind2 2 S[1,1,1;1,2,1]", "11"},
      {"num_exact_surd_kind2 0.5 S[1,1,1;1,2,1]", "4"},
      {"num_exact_surd_kind2 S[1,1,1;1,2,1] P1", "4"},
      {"setup 98 0", "setup 98 0"},
  };
  expect_num_cases(cases);
}

TEST(number_pi, Arithmetic) {
  // A pi form holds a rational multiple of pi, so P2 * 3/4 stays exact as P1_1/2 and P1/2 divided
  // by P1 loses pi altogether and gives 1/2. A sum with a plain number or a product of two pi
  // forms has no such shape and becomes a decimal, as do the multiples 1000000 and 1/1000. Under
  // setup 96 the row 1/4 + 1/4 must follow the pi sum: its 2/4 proves that the setting was
  // restored.
  const NumCase cases[] = {
      {"setup 98 1", "setup 98 1"},
      {"num_exact_add P1/3 P1/6", "0 P1/2"},
      {"num_exact_sub P1 P1", "0 0"},
      {"num_exact_add P1 1", "0 4.1415926535898E0"},
      {"num_exact_mul P2 3/4", "0 P1_1/2"},
      {"num_exact_mul P1 P1", "0 9.8696044010894E0"},
      {"num_exact_mul 0.5 P1", "0 P1/2"},
      {"num_exact_div P1/2 P1", "0 1/2"},
      {"num_exact_div P2 4", "0 P1/2"},
      {"num_exact_div 1 P1", "0 3.1830988618379E-1"},
      {"num_exact_div P1 0", "3 ERR3"},
      {"num_exact_mul P1 1000000", "0 3.1415926535898E6"},
      {"num_exact_div P1 1000", "0 3.1415926535898E-3"},
      // the coefficient arithmetic simplifies whatever the setting, and the
      // setting comes back
      {"setup 96 1", "setup 96 1"},
      {"num_exact_add P1/4 P1/4", "0 P1/2"},
      {"num_exact_add 1/4 1/4", "0 2/4"},
      {"setup 96 0", "setup 96 0"},
      {"setup 98 0", "setup 98 0"},
  };
  expect_num_cases(cases);
}

TEST(number_pi, TrigonometryAndAngles) {
  // The same sine of 30 degrees gives 0.5 with setup 98 off and 1/2 with it on. The last argument
  // is the angle mode, so 50 in mode 2 is 50 grads, or 45 degrees, with the sine sqrt2/2. The
  // _value rows take a finished function value and look for its form: 3.73205080756888 is 2 +
  // sqrt3, while 0.3 matches nothing and stays. Pi forms belong to radians, so an arctangent of 1
  // is P1/4 in mode 1 but 45 in mode 0.
  const NumCase cases[] = {
      {"num_exact_sin 30 0", "0 5E-1"},
      {"setup 98 1", "setup 98 1"},
      {"num_exact_sin 30 0", "0 1/2"},
      {"num_exact_sin 60 0", "0 S[0,0,1;1,3,2]"},
      {"num_exact_sin -45 0", "0 S[0,0,1;-1,2,2]"},
      {"num_exact_sin 15 0", "0 S[-1,2,4;1,6,4]"},
      {"num_exact_cos 15 0", "0 S[1,2,4;1,6,4]"},
      {"num_exact_cos 120 0", "0 -1/2"},
      {"num_exact_sin 10 0", "0 1.7364817766693E-1"},
      {"num_exact_sin 50 2", "0 S[0,0,1;1,2,2]"},
      {"num_exact_sin 0 0", "0 0"},
      {"num_exact_tan_value 3.73205080756888", "0 S[2,1,1;1,3,1]"},
      {"num_exact_tan_value 0.267949192431123", "0 S[2,1,1;-1,3,1]"},
      {"num_exact_tan_value -1.73205080756888", "0 S[0,0,1;-1,3,1]"},
      {"num_exact_tan_value 0.3", "0 3E-1"},
      {"num_exact_sin_value x:F00000000000000000001100", "17 ERR17"},
      {"num_exact_atan 1 1", "0 P1/4"},
      {"num_exact_atan 1 0", "0 45"},
      {"num_exact_atan 0.000001 1", "0 9.99999999999667E-7"},
      {"num_exact_angle_of 0 1 1", "0 P1/2"},
      {"num_exact_angle_of -1 0 1", "0 P1"},
      {"num_exact_pi_recognize_angle 0.523598775598299 1", "0 P1/6"},
      {"num_exact_pi_recognize_angle 30 0", "0 30"},
      {"num_exact_from_deg 30 1", "0 P1/6"},
      {"num_exact_from_deg 30 2", "0 3.33333333333333E1"},
      {"num_exact_from_grad 100 1", "0 P1/2"},
      {"num_exact_from_rad 1.5707963267949 1", "0 P1/2"},
      {"num_exact_from_rad 3.14159265358979 0", "0 180"},
      {"setup 98 0", "setup 98 0"},
      {"num_exact_from_deg 30 1", "0 5.23598775598299E-1"},
  };
  expect_num_cases(cases);
}

TEST(number_pi, NearlyEqualAndRecognition) {
  // Near 0.5 the limit lies between a difference of 4E-13, still equal, and 5E-13, no longer so.
  // The second argument of num_exact_recognize is a tolerance, and what isn't recognised is
  // rounded to it: 123.456 at 10 becomes 120, and 4.9 at 5 becomes 0. A coarse tolerance also
  // stops the search, so 0.333333333 is 1/3 at 1E-8 but 0.333333 at 1E-6. With setup 19 off, pi/3
  // stays a decimal; with it on, the same call gives P1/3.
  const NumCase cases[] = {
      {"num_work_nearly_equal 0.500000000000004 0.5", "1"},
      {"num_work_nearly_equal 0.50000000001 0.5", "0"},
      {"num_work_nearly_equal 0.5000000000005 0.5", "0"},
      {"num_work_nearly_equal 0.5000000000004 0.5", "1"},
      {"num_work_nearly_equal 0.5 0.5", "1"},
      {"setup 98 1", "setup 98 1"},
      {"num_exact_recognize 1.4142135623731 1E-10", "0 S[0,0,1;1,2,1]"},
      {"num_exact_recognize -1.4142135623731 1E-10", "0 S[0,0,1;-1,2,1]"},
      {"num_exact_recognize 0.333333333 1E-8", "0 1/3"},
      {"num_exact_recognize 0.333333333 1E-6", "0 3.33333E-1"},
      {"num_exact_recognize 1.0471975511966 0", "0 1.0471975511966E0"},
      {"num_exact_recognize 4.9 5", "0 0"},
      {"num_exact_recognize -5 5", "0 0"},
      {"num_exact_recognize 123.456 10", "0 120"},
      {"num_exact_recognize S[0,0,1;1,2,1] 0", "0 S[0,0,1;1,2,1]"},
      {"num_exact_recognize_sqrt 3.16227766016838 1E-12", "0 S[0,0,1;1,10,1]"},
      {"num_exact_recognize_sqrt 3 1E-12", "0 3"},
      {"setup 19 1", "setup 19 1"},
      {"num_exact_recognize 1.0471975511966 0", "0 P1/3"},
      {"num_exact_pi_recognize 1.0471975511966 0 0", "0 1.0471975511966E0"},
      {"setup 19 0", "setup 19 0"},
      {"setup 98 0", "setup 98 0"},
      {"num_exact_recognize 1.4142135623731 1E-10", "0 1.414213562E0"},
  };
  // The final row runs with both settings off again: the value that gave sqrt2 above is now just
  // rounded to 1.414213562.
  expect_num_cases(cases);
}
