// The complex layer: the entries on split pairs through bcdtool lines, the
// error convention, the SETUP byte every routine clears, and the guarded
// extended-form operations.
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/complex/complex.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "tests/number/num_test_util.h"
#include "tools/bcdtool/bcdtool_value_text.h"

namespace {

constexpr const char* kErr3 = "x:F00000000000000000000300";   // error 3
constexpr const char* kErr8 = "x:F00000000000000000000800";   // error 8

// Parses into the working form first, then converts each part to the stored form that the split
// entries take.
CplxSplit split_of(const char* re, const char* im) {
  CplxSplit s;
  BcdWork r, i;
  EXPECT_TRUE(bcdtool_parse_value(re, &r) && bcdtool_parse_value(im, &i));
  num_from_work(&r, &s.re);
  num_from_work(&i, &s.im);
  return s;
}

BcdExt ext_of(const char* text) {
  BcdExt e;
  const BcdWork w = num_work_of(text);
  bcd_unpack(&w, &e);
  return e;
}

// Rounds to 15 digits before printing, so the guard digits of the extended form do not show: 1 / 3
// * 3 prints as 1. Errors and infinities skip the rounding, and the copy leaves the caller's
// operand unrounded for further steps.
std::string ext_text(const BcdExt& e) {
  BcdExt r = e;
  if (bcd_classify_ext(&r) == kBcdClassFinite) bcd_round15(&r);
  BcdWork w;
  bcd_pack(&r, &w);
  return bcdtool_value_text(&w);
}

}  // namespace

// The last number is the operation code: 0 and 48 add, 1 and 49 subtract, 2 multiplies, 3 and 32
// divide, 5 and 6 test for equal and unequal with the truth value in the real part. Code 3 gives
// decimals where 32 keeps fractions: (1,1) / (0,2) is (5E-1,-5E-1) or (1/2,-1/2).
TEST(number_complex, Arithmetic) {
  // Results must fit the stored range. In (1,2) / (1E99,1E99) the imaginary part 5E-100 is too
  // small and becomes 0 without an error, while the square of (1E99,1) is too large and gives
  // error 3.
  const NumCase cases[] = {
      {"cplx_binop (1,2) (3,-2) 0", "(4,0)"},
      {"cplx_binop (1,2) (3,-2) 48", "(4,0)"},
      {"cplx_binop (1,2) (3,-2) 1", "(-2,4)"},
      {"cplx_binop (1,2) (3,-2) 49", "(-2,4)"},
      {"cplx_binop (2,1) (2,-1) 2", "(5,0)"},
      // exact path, pure imaginary divisor, real divisor
      {"cplx_binop (1,1) (1,-1) 3", "(0,1)"},
      {"cplx_binop (1,1) (0,2) 3", "(5E-1,-5E-1)"},
      {"cplx_binop (1,1) (0,2) 32", "(1/2,-1/2)"},
      {"cplx_binop (1,2) (3,0) 32", "(1/3,2/3)"},
      {"cplx_binop (1,1) 0 3", "ERR3"},
      {"cplx_binop (1,1) (0,0) 32", "ERR3"},
      {"cplx_binop (3,4) (1,2) 32", "(2_1/5,-2/5)"},
      // non-integer parts: the extended-form division
      {"cplx_binop (1.5,1) (0.5,2) 3", "(6.47058823529412E-1,-5.88235294117647E-1)"},
      {"cplx_binop (1,2) (1E99,1E99) 3", "(1.5E-99,0)"},
      {"cplx_binop (1E99,1E99) (1E-99,2E-99) 3", "ERR3"},
      // fraction forms stay exact through the exact path
      {"cplx_binop (1/2,1/3) (1,1) 32", "(5/12,-1/12)"},
      {"cplx_binop (1,2) (1,2) 5", "(1,0)"},
      {"cplx_binop (1,2) (1,-2) 5", "(0,0)"},
      {"cplx_binop (1,2) (1,-2) 6", "(1,0)"},
      {"cplx_binop (1,2) (1,2) 6", "(0,0)"},
      {"cplx_binop (1E99,1) (1E99,1) 2", "ERR3"},
  };
  expect_num_cases(cases);
}

// The number before the pair is the returned status. Working values reach far beyond the stored
// range, so 1E990 is a valid result here. On overflow the other part may still hold a number, as
// 2E600 in the product, so callers have to look at the status. The test for a zero imaginary part
// has three answers: 1 for zero, 2 for nonzero and 240 for an error value.
TEST(number_complex, WorkingRoutines) {
  const NumCase cases[] = {
      {"cplx_work_div_ext (1E900,1E900) (1E-900,1E-900)", "3 (ERR3,1E900)"},
      {"cplx_work_div_ext (1E900,1E900) (1E-90,1E-90)", "0 (1E990,0)"},
      {"cplx_work_div_ext (1,1/3) (2,0)", "0 (5E-1,1.66666666666667E-1)"},
      {"cplx_work_mul (1E600,1) (1E600,1)", "3 (ERR3,2E600)"},
      {"cplx_work_to_fraction (0.25,0.5)", "0 (1/4,1/2)"},
      {"cplx_work_im_is_zero (1,0)", "1"},
      {"cplx_work_im_is_zero (1,2)", "2"},
      {"cplx_work_im_is_zero (1,x:F00000000000000000001100)", "240"},
  };
  expect_num_cases(cases);
  // errors: real part first, left before right; an imaginary part's error
  // is copied into the real part
  const std::string e3 = kErr3, e8 = kErr8;
  // The left real part is checked first, so its error 3 hides the right operand's error 8, and the
  // left imaginary part stays 1.
  EXPECT_EQ(num_tool("cplx_work_div (" + e3 + ",1) (1," + e8 + ")"), "3 (ERR3,1)");
  EXPECT_EQ(num_tool("cplx_work_div (1,1) (1," + e8 + ")"), "8 (ERR8,1)");
  // Both real parts come before either imaginary part: the right operand's error 3 wins although
  // the left one carries error 8.
  EXPECT_EQ(num_tool("cplx_work_add (1," + e8 + ") (" + e3 + ",1)"), "3 (ERR3,ERR8)");
  EXPECT_EQ(num_tool("cplx_work_mul (1," + e8 + ") (1,1)"), "8 (ERR8,ERR8)");
  EXPECT_EQ(num_tool("cplx_func (1," + e8 + ") 27"), "ERR8");
  EXPECT_EQ(num_tool("cplx_func (" + e3 + "," + e8 + ") 50"), "ERR3");
}

// Both operands carry an error at first and the left code 3 wins; with a good left operand the
// right code 8 comes through.
TEST(number_complex, SplitErrorsLeftBeforeRight) {
  CplxSplit left = split_of(kErr3, "1"), right = split_of(kErr8, "1"), out;
  cplx_binop(&left, &right, 0, &out);
  // A stored error has 0xF0 in byte 0 and its code in byte 1.
  EXPECT_EQ(out.re.bytes[0], 0xF0);
  EXPECT_EQ(out.re.bytes[1], 3);
  CplxSplit fine = split_of("1", "1");
  cplx_binop(&fine, &right, 0, &out);
  EXPECT_EQ(out.re.bytes[1], 8);
  cplx_func(&right, 11, &out);
  EXPECT_EQ(out.re.bytes[1], 8);
}

TEST(number_complex, PowersAndFunctions) {
  // Powers and roots return the principal value, so -8 to 1/3 is (1,1.73...) and not -2, and the
  // root of (-3,-4) is (1,-2) with a positive real part. A zero base gives 0 for the exponent
  // (1,1) but error 3 for (0,1), whose real part is zero. The absolute value of (1E60,1E60) must
  // come out although the squares, 1E120, lie outside the stored range.
  const NumCase cases[] = {
      {"cplx_binop (0,1) 2 4", "(-1,0)"},
      {"cplx_binop (0,1) -1 4", "(0,-1)"},
      {"cplx_binop (0,1) 3 4", "(0,-1)"},
      {"cplx_binop (0,-2) 3 4", "(0,8)"},
      {"cplx_binop -8 1/3 4", "(1,1.73205080756888E0)"},
      {"cplx_binop 0 (1,1) 4", "(0,0)"},
      {"cplx_binop 0 (0,1) 4", "ERR3"},
      {"cplx_binop (2,3) 0 4", "(1,0)"},
      {"cplx_binop (2,3) 1 4", "(2,3)"},
      {"cplx_binop 4 1/2 4", "(2,0)"},
      {"cplx_binop -2 3 4", "(-8,0)"},
      // small integer exponents by repeated squaring: exact on Gaussian
      // integers, a negative one through the reciprocal at the end
      {"cplx_binop (1,2) 3 4", "(-11,-2)"},
      {"cplx_binop (1,1) -2 4", "(0,-5E-1)"},
      {"cplx_binop (3,-4) -1 4", "(1.2E-1,1.6E-1)"},
      {"cplx_binop (1,1) 16 4", "(256,0)"},
      {"cplx_binop (1E50,1) 3 4", "ERR3"},
      // beyond 255 and for other exponents: e^(w ln z)
      {"cplx_binop (1,1) 1/2 4", "(1.09868411346781E0,4.55089860562227E-1)"},
      // e^(-pi'/2) with the program's pi 3.14159265358980
      {"cplx_binop (0,1) (0,1) 4", "(2.07879576350761E-1,0)"},
      {"cplx_func -4 11", "(0,2)"},
      {"cplx_func (0,2) 11", "(1,1)"},
      {"cplx_func (0,-2) 11", "(1,-1)"},
      {"cplx_func (-3,-4) 11", "(1,-2)"},
      {"cplx_func (3,4) 11", "(2,1)"},
      {"cplx_func (1,1) 11", "(1.09868411346781E0,4.55089860562227E-1)"},
      // the extended root on scaled parts: no overflow, a vanished b kept
      {"cplx_func (5E99,5E99) 11", "(7.7688698701502E49,3.21797126452791E49)"},
      {"cplx_func (-5E99,1E-90) 11", "(0,7.0710678118655E49)"},
      {"cplx_func -1 13", "(0,3.1415926535898E0)"},
      {"cplx_func (-10,0) 14", "(1,1.36437635384184E0)"},
      {"cplx_func 0 13", "ERR3"},
      {"cplx_func 0 14", "ERR3"},
      {"cplx_func 100 14", "(2,0)"},
      {"cplx_func (1,2) 12", "(-1.1312043837568E0,2.47172667200483E0)"},
      {"cplx_func (1,2) 33", "(-1.07013483558771E0,-9.9425756941379E0)"},
      {"cplx_func (1,2) 13", "(8.0471895621705E-1,1.10714871779409E0)"},
      {"cplx_func (1,2) 14", "(3.49485002168009E-1,4.80828578784233E-1)"},
      {"cplx_func (3,4) 27", "(5,0)"},
      {"cplx_func (-3,0) 27", "(3,0)"},
      {"cplx_func (0,-3) 27", "(3,0)"},
      {"cplx_func (1E60,1E60) 27", "(1.4142135623731E60,0)"},
      {"cplx_func (1E-60,1E-60) 27", "(1.4142135623731E-60,0)"},
      {"cplx_func (2.7,-3.2) 30", "(2,-3)"},
      {"cplx_func (2.7,-3.2) 29", "(2,-4)"},
      {"cplx_func (2.7,-3.2) 31", "(7E-1,-2E-1)"},
      {"cplx_func (3,-4) 50", "(-3,4)"},
      {"cplx_func (1/3,-1/2) 50", "(-1/3,1/2)"},
      {"cplx_func (1/3,1/2) 51", "(3.33333333333333E-1,5E-1)"},
  };
  expect_num_cases(cases);
}

// SETUP byte 98 switches exact results on, so the logarithm of -1 is P1 and not a decimal. The
// lines depend on their order: the first sets the byte and the last clears it again, because the
// record is shared with the other tests. For example, the cube of (root 2, 1) is (2 root 2 - 3
// root 2, 6 - 1), that is (-root 2, 5). The exponent 1/2 yields decimals even with the byte set.
TEST(number_complex, ExactResults) {
  const NumCase cases[] = {
      {"setup 98 1", "setup 98 1"},
      {"cplx_func -1 13", "(0,P1)"},
      {"cplx_func 2 11", "(S[0,0,1;1,2,1],0)"},
      {"cplx_func (0,4) 11", "(S[0,0,1;1,2,1],S[0,0,1;1,2,1])"},
      // surd bases: repeated products, 1 / z first for a negative power
      {"cplx_binop (S[0,0,1;1,2,1],1) 3 4", "(S[0,0,1;-1,2,1],5)"},
      {"cplx_binop (S[0,0,1;1,2,1],1) -2 4", "(1/9,S[0,0,1;-2,2,9])"},
      {"cplx_binop (S[0,0,1;1,3,1],1) 6 4", "(-64,0)"},
      {"cplx_work_pow_surd (S[0,0,1;1,2,1],1) (1/2,0)", "0 (1.25424566372421E0,3.98645986556856E-1)"},
      {"setup 98 0", "setup 98 0"},
  };
  expect_num_cases(cases);
}

// Codes outside the tables, here 7 and 28, give error 3 instead of leaving the result alone. The
// division can be checked by hand: (1,2) / (3,4) is (11,2) / 25, so (4.4E-1,8E-2) for code 3 and
// (11/25,2/25) for code 32.
TEST(number_complex, EveryCodeOfBothTables) {
  const NumCase cases[] = {
      {"cplx_binop (1,2) (3,4) 0", "(4,6)"},
      {"cplx_binop (1,2) (3,4) 48", "(4,6)"},
      {"cplx_binop (1,2) (3,4) 1", "(-2,-2)"},
      {"cplx_binop (1,2) (3,4) 49", "(-2,-2)"},
      {"cplx_binop (1,2) (3,4) 2", "(-5,10)"},
      {"cplx_binop (1,2) (3,4) 3", "(4.4E-1,8E-2)"},
      {"cplx_binop (1,2) (3,4) 32", "(11/25,2/25)"},
      {"cplx_binop (1,2) 2 4", "(-3,4)"},
      {"cplx_binop (1,2) (3,4) 5", "(0,0)"},
      {"cplx_binop (1,2) (3,4) 6", "(1,0)"},
      {"cplx_binop (1,2) (3,4) 7", "ERR3"},
      {"cplx_func (3,4) 11", "(2,1)"},
      {"cplx_func 0 12", "(1,0)"},
      {"cplx_func 1 13", "(0,0)"},
      {"cplx_func 10 14", "(1,0)"},
      {"cplx_func (-3,4) 27", "(5,0)"},
      {"cplx_func (-2.5,2.5) 29", "(-3,2)"},
      {"cplx_func (-2.5,2.5) 30", "(-2,2)"},
      {"cplx_func (-2.5,2.5) 31", "(-5E-1,5E-1)"},
      {"cplx_func 2 33", "(100,0)"},
      {"cplx_func (1,-1) 50", "(-1,1)"},
      {"cplx_func (1/4,1) 51", "(2.5E-1,1)"},
      {"cplx_func (1,1) 28", "ERR3"},
  };
  expect_num_cases(cases);
}

// Every dispatched routine leaves manual simplification off, so the rest of
// the calculation line reduces its fractions.
TEST(number_complex, ManualSimplificationCleared) {
  // These lists hold the codes that the test above finds accepted; a new code belongs in both
  // places.
  const uint16_t ops[] = {0, 48, 1, 49, 2, 3, 32, 4, 5, 6};
  const uint16_t funcs[] = {11, 12, 13, 14, 27, 29, 30, 31, 33, 50, 51};
  CplxSplit z = split_of("1/2", "3"), w = split_of("2", "-1"), out;
  for (uint16_t op : ops) {
    // Set again on each pass, since the call before has cleared it and a routine that forgets to
    // do so would otherwise pass.
    g_setup_record[96] = 1;
    cplx_binop(&z, &w, op, &out);
    EXPECT_EQ(g_setup_record[96], 0) << "op " << op;
  }
  for (uint16_t code : funcs) {
    g_setup_record[96] = 1;
    cplx_func(&z, code, &out);
    EXPECT_EQ(g_setup_record[96], 0) << "func " << code;
  }
  g_setup_record[96] = 1;
  // The working routines are called directly here, without the dispatchers, so they have to clear
  // the byte themselves.
  CplxWork a{num_work_of("1"), num_work_of("1")}, b = a;
  cplx_work_div_ext(&a, &b);
  EXPECT_EQ(g_setup_record[96], 0);
  g_setup_record[96] = 1;
  cplx_work_to_fraction(&a);
  EXPECT_EQ(g_setup_record[96], 0);
}

// These routines put the result into x and return 0 or the error code.
TEST(number_complex, ExtendedFormRoutines) {
  BcdExt x = ext_of("2"), y = ext_of("3");
  EXPECT_EQ(ext_add(&x, &y), 0);
  EXPECT_EQ(ext_text(x), "5");
  // The operands differ by one unit in the 15th digit. The alternative addition and subtraction
  // take such a remainder, here -1E-14, as zero.
  x = ext_of("1"), y = ext_of("-1.00000000000001");
  EXPECT_EQ(ext_add_alt(&x, &y), 0);
  EXPECT_EQ(ext_text(x), "0");
  x = ext_of("1"), y = ext_of("1.00000000000001");
  EXPECT_EQ(ext_sub_alt(&x, &y), 0);
  EXPECT_EQ(ext_text(x), "0");
  EXPECT_EQ(ext_text(y), "1.00000000000001E0");  // y is only read
  // The quotient stays in extended form between the two calls, so multiplying by 3 leads back to 1
  // after the final rounding.
  x = ext_of("1"), y = ext_of("3");
  EXPECT_EQ(ext_div(&x, &y), 0);
  EXPECT_EQ(ext_mul(&x, &y), 0);
  EXPECT_EQ(ext_text(x), "1");
  x = ext_of("-4");
  EXPECT_EQ(ext_sqrt(&x), 17);
  EXPECT_EQ(ext_text(x), "ERR17");
  // an error x keeps its code; an error y is copied into x
  y = ext_of("5");
  // Relies on x still holding error 17 from the root above; y is a good number and must not
  // replace it.
  EXPECT_EQ(ext_sub(&x, &y), 17);
  x = ext_of("5"), y = ext_of(kErr8);
  EXPECT_EQ(ext_mul(&x, &y), 8);
  EXPECT_EQ(ext_text(x), "ERR8");
  // scaling: zero stays, the limits of the exponent
  x = ext_of("0");
  // An exponent of 5000 would overflow for a nonzero x, so zero has to be handled before the
  // limits are checked.
  EXPECT_EQ(ext_scale10(&x, 5000), 0);
  EXPECT_EQ(ext_text(x), "0");
  x = ext_of("2");
  // The two limits behave differently: scaling 2 by 1999 returns error 3, while -1999 gives a
  // plain zero and status 0.
  EXPECT_EQ(ext_scale10(&x, 1999), 3);
  x = ext_of("2");
  EXPECT_EQ(ext_scale10(&x, -1999), 0);
  EXPECT_EQ(ext_text(x), "0");
  x = ext_of("2");
  EXPECT_EQ(ext_scale10(&x, -5), 0);
  EXPECT_EQ(ext_text(x), "2E-5");
  x = ext_of("2E900");
  // 2E1400 is reported with status 0 but classifies as plus infinity, so a zero status alone does
  // not prove a finite result.
  EXPECT_EQ(ext_scale10(&x, 500), 0);
  EXPECT_EQ(bcd_classify_ext(&x), kBcdClassPlusInf);
}
