// Working-form arithmetic and functions: the frame, domain checks, limits.
#include "firmware/number/work/num_work.h"
#include "tests/number/num_test_util.h"

// Each expected text is the returned code and then the result. The alt forms drop a difference of
// 1E-13 beside 1 to exactly 0 but keep 1E-12; the plain forms keep both. Too large a result is
// error 3, too small a one is 0 with code 0. In the sum near the top, 5E984 is half a unit in the
// last of 15 digits, so rounding carries it to 1E1000. An error operand is passed on before the
// divisor is tested for 0, so error 16 divided by 0 stays 16.
TEST(number_work, FourOperations) {
  const NumCase cases[] = {
      {"num_work_sub_alt 1 0.9999999999999", "0 |+0.00000000000000E+000|"},
      {"num_work_sub 1 0.9999999999999", "0 |+1.00000000000000E-013|"},
      {"num_work_sub_alt 1 0.999999999999", "0 |+1.00000000000000E-012|"},
      {"num_work_add_alt 1 -0.9999999999999", "0 |+0.00000000000000E+000|"},
      {"num_work_add 1 -0.9999999999999", "0 |+1.00000000000000E-013|"},
      {"num_work_div 2 0", "3 |ERROR                 |"},
      {"num_work_div 0 0", "3 |ERROR                 |"},
      {"num_work_div 0 5", "0 |+0.00000000000000E+000|"},
      {"num_work_div 2 3", "0 |+6.66666666666667E-001|"},
      // beyond the stored range but inside the working range, then beyond it
      {"num_work_mul 1E50 1E60", "0 |+1.00000000000000E+110|"},
      {"num_work_mul 1E500 1E600", "3 |ERROR                 |"},
      {"num_work_add 9.99999999999999E999 5E984", "3 |ERROR                 |"},
      {"num_work_mul 1E-500 1E-500", "0 |+0.00000000000000E+000|"},
      // the first error operand wins
      {"num_work_add 1 x:F00000000000000000001100", "17 |ERROR                 |"},
      {"num_work_add x:F00000000000000000000800 x:F00000000000000000001100", "8 |ERROR                 |"},
      {"num_work_div x:F00000000000000000001000 0", "16 |ERROR                 |"},
      {"num_work_mul_val 3 4", "0 |+1.20000000000000E+001|"},
      {"num_work_square -3", "0 |+9.00000000000000E+000|"},
      {"num_work_recip 4", "0 |+2.50000000000000E-001|"},
      {"num_work_recip 0", "3 |ERROR                 |"},
      {"num_work_abs -2.5", "0 |+2.50000000000000E+000|"},
      {"num_work_negate 0", "0 |+0.00000000000000E+000|"},
      {"num_work_negate 7", "0 |-7.00000000000000E+000|"},
      {"num_work_signum -0.003", "0 |-1.00000000000000E+000|"},
      {"num_work_signum 0", "0 |+0.00000000000000E+000|"},
  };
  expect_num_cases(cases);
}

// 0 to the power 0 or to a negative power is error 3. A negative base needs a whole exponent: -8
// to 0.5 gives 17, while -2 to 3 keeps its sign. The shortcut must agree with the general power on
// these rules and also take exponents that are not whole, such as 2 to 2.5.
TEST(number_work, Powers) {
  const NumCase cases[] = {
      {"num_work_pow 0 0", "3 |ERROR                 |"},
      {"num_work_pow 0 -2", "3 |ERROR                 |"},
      {"num_work_pow 0 2", "0 |+0.00000000000000E+000|"},
      {"num_work_pow 5 0", "0 |+1.00000000000000E+000|"},
      {"num_work_pow -8 0.5", "17 |ERROR                 |"},
      {"num_work_pow -2 3", "0 |-8.00000000000000E+000|"},
      {"num_work_pow 2 0.5", "0 |+1.41421356237310E+000|"},
      {"num_work_pow_shortcut 3 2", "0 |+9.00000000000000E+000|"},
      {"num_work_pow_shortcut -2 3", "0 |-8.00000000000000E+000|"},
      {"num_work_pow_shortcut 4 -1", "0 |+2.50000000000000E-001|"},
      {"num_work_pow_shortcut 0 -1", "3 |ERROR                 |"},
      {"num_work_pow_shortcut 2 2.5", "0 |+5.65685424949238E+000|"},
      {"num_work_pow_shortcut 0 0", "3 |ERROR                 |"},
  };
  expect_num_cases(cases);
}

TEST(number_work, RootsExponentialsLogarithms) {
  const NumCase cases[] = {
      {"num_work_sqrt -4", "17 |ERROR                 |"},
      {"num_work_sqrt 2", "0 |+1.41421356237310E+000|"},
      {"num_work_ln 0", "3 |ERROR                 |"},
      {"num_work_log 0", "3 |ERROR                 |"},
      {"num_work_ln -1", "17 |ERROR                 |"},
      {"num_work_log -1", "17 |ERROR                 |"},
      {"num_work_log 1000", "0 |+3.00000000000000E+000|"},
      {"num_work_ln1p -1", "3 |ERROR                 |"},
      {"num_work_ln1p -1.5", "17 |ERROR                 |"},
      {"num_work_log1p -1", "3 |ERROR                 |"},
      {"num_work_log1p -1.5", "17 |ERROR                 |"},
      {"num_work_pow10m1 0", "0 |+0.00000000000000E+000|"},
      {"num_work_pow10 2", "0 |+1.00000000000000E+002|"},
      {"num_work_exp 0", "0 |+1.00000000000000E+000|"},
      {"num_work_exp 2302.6", "3 |ERROR                 |"},
      {"num_work_exp -2303", "0 |+0.00000000000000E+000|"},
  };
  expect_num_cases(cases);
}

// For atanh the ends 1 and -1 are error 3 and anything beyond them 17. 5E999 still fits the
// working range, yet acosh and asinh refuse it with 16. The tanh of -1E6 must come out as -1,
// although the exponential of 1E6 would overflow.
TEST(number_work, Hyperbolics) {
  const NumCase cases[] = {
      {"num_work_atanh 1", "3 |ERROR                 |"},
      {"num_work_atanh -1", "3 |ERROR                 |"},
      {"num_work_atanh 1.0000000000001", "17 |ERROR                 |"},
      {"num_work_acosh 0.5", "17 |ERROR                 |"},
      {"num_work_acosh 5E999", "16 |ERROR                 |"},
      {"num_work_asinh 5E999", "16 |ERROR                 |"},
      {"num_work_asinh -5E999", "16 |ERROR                 |"},
      {"num_work_acosh 1", "0 |+0.00000000000000E+000|"},
      {"num_work_sinh 0", "0 |+0.00000000000000E+000|"},
      {"num_work_cosh 0", "0 |+1.00000000000000E+000|"},
      {"num_work_tanh -1E6", "0 |-1.00000000000000E+000|"},
  };
  expect_num_cases(cases);
}

// The unit argument is 0 for degrees, 1 for radians and 2 for grads. The limits are the same angle
// in each unit, 25 million turns: 9E9 / 360 and 1E10 / 400. The limit applies to both signs and is
// itself refused. Unit 3 is error 8 for sin, cos and tan, but asin accepts it and answers in
// grads.
TEST(number_work, Trigonometry) {
  const NumCase cases[] = {
      {"num_work_sin 9E9 0", "16 |ERROR                 |"},
      {"num_work_sin -9E9 0", "16 |ERROR                 |"},
      {"num_work_cos 1.57079632679489E8 1", "16 |ERROR                 |"},
      {"num_work_tan 1E10 2", "16 |ERROR                 |"},
      {"num_work_sin 1 3", "8 |ERROR                 |"},
      {"num_work_cos 1 3", "8 |ERROR                 |"},
      {"num_work_tan 1 3", "8 |ERROR                 |"},
      {"num_work_asin 1.0000000000001 0", "17 |ERROR                 |"},
      {"num_work_acos -1.0000000000001 1", "17 |ERROR                 |"},
      {"num_work_sin 30 0", "0 |+5.00000000000000E-001|"},
      {"num_work_tan 90 0", "3 |ERROR                 |"},
      {"num_work_asin 1 0", "0 |+9.00000000000000E+001|"},
      {"num_work_asin -1 2", "0 |-1.00000000000000E+002|"},
      {"num_work_asin 1 3", "0 |+1.00000000000000E+002|"},
      {"num_work_acos -1 1", "0 |+3.14159265358979E+000|"},
      {"num_work_atan 1 0", "0 |+4.50000000000000E+001|"},
      {"num_work_atan 1 1", "0 |+7.85398163397448E-001|"},
  };
  expect_num_cases(cases);
}

TEST(number_work, TrigonometryJustBelowTheLimit) {
  // Computed, not refused: the limit itself is the first refused argument.
  for (const char* line : {"num_work_sin 8.99999999999999E9 0", "num_work_cos -1.57079632679488E8 1",
                           "num_work_tan 9.99999999999999E9 2"}) {
    std::string got = num_tool(line);
    // Looks only at the returned code, as the digits of such large arguments are not fixed here.
    EXPECT_EQ(got.substr(0, 3), "0 |") << line << " " << got;
  }
}

// The operands are x, then y, then the unit. The quadrant comes from both signs: (-1,1) gives 3/4
// pi and (-1,-1) gives -3/4 pi. On the negative x axis the angle is +180, not -180, and the origin
// is error 3. The radian digits differ slightly from those of num_work_atan: 1 1 ends in 450 here
// and in 448 there, so the expected texts cannot be exchanged.
TEST(number_work, AngleOfAPoint) {
  const NumCase cases[] = {
      {"num_work_angle 1 1 1", "0 |+7.85398163397450E-001|"},
      {"num_work_angle -1 1 1", "0 |+2.35619449019235E+000|"},
      {"num_work_angle -1 -1 1", "0 |-2.35619449019235E+000|"},
      {"num_work_angle -1 0 0", "0 |+1.80000000000000E+002|"},
      {"num_work_angle -1 0 1", "0 |+3.14159265358980E+000|"},
      {"num_work_angle 5 0 2", "0 |+0.00000000000000E+000|"},
      {"num_work_angle 0 -2 0", "0 |-9.00000000000000E+001|"},
      {"num_work_angle 0 3 2", "0 |+1.00000000000000E+002|"},
      {"num_work_angle 0 0 0", "3 |ERROR                 |"},
      {"num_work_angle 1 x:F00000000000000000001100 0", "17 |ERROR                 |"},
      {"num_work_angle 1 1 0", "0 |+4.50000000000000E+001|"},
      {"num_work_angle -1 -1 0", "0 |-1.35000000000000E+002|"},
  };
  expect_num_cases(cases);
}

// The second operand does not survive the call, so a caller that needs y afterwards must copy it
// first.
TEST(number_work, AngleUsesSecondOperandAsScratch) {
  BcdWork x = num_work_of("-1"), y = num_work_of("1");
  ASSERT_EQ(num_work_angle(&x, &y, 1), 0);
  // Ends in 980, like the angle of (-1,0) in radians; the 979 that acos of -1 gives is a different
  // number.
  BcdWork pi = num_work_of("3.14159265358980");
  EXPECT_EQ(bcd_compare(&y, &pi), 1);
}

// The function's name gives the source unit and the last argument the target: 90 degrees are 100
// grads, and 30 degrees are pi/6. Converting to the same unit returns the value unchanged, an
// unknown target such as 5 is error 8, and an error operand keeps its code.
TEST(number_work, AngleConversion) {
  const NumCase cases[] = {
      {"num_work_from_deg 30 1", "0 |+5.23598775598299E-001|"},
      {"num_work_from_deg 30 0", "0 |+3.00000000000000E+001|"},
      {"num_work_from_deg 30 5", "8 |ERROR                 |"},
      {"num_work_from_deg 90 2", "0 |+1.00000000000000E+002|"},
      {"num_work_from_rad 1 0", "0 |+5.72957795130823E+001|"},
      {"num_work_from_rad 1 2", "0 |+6.36619772367581E+001|"},
      {"num_work_from_rad 1 1", "0 |+1.00000000000000E+000|"},
      {"num_work_from_grad 100 0", "0 |+9.00000000000000E+001|"},
      {"num_work_from_grad 100 1", "0 |+1.57079632679490E+000|"},
      {"num_work_from_grad x:F00000000000000000001100 1", "17 |ERROR                 |"},
  };
  expect_num_cases(cases);
}
