// Trigonometric, inverse trigonometric and hyperbolic functions, nPr and nCr.
#include "firmware/number/kernel/bcd_state.h"
#include "tests/bcd/bcd_test_util.h"

namespace {

// The rounded (15-digit) half of a tool line's answer.
std::string r15(const std::string& line) {
  // A successful tool line is two numbers parted by a blank, the 23-digit one first, so "0 0"
  // gives "0" here. A refusal or special value such as UNDEF, BADARG or +INF is a single word
  // without a blank and is handed back whole, which lets one table hold both kinds of answer.
  std::string out = tool(line);
  size_t sp = out.find(' ');
  return sp == std::string::npos ? out : out.substr(sp + 1);
}

// The r15 field holds either the 15-digit number or the single word the tool prints instead of
// one.
struct R15Case {
  const char* line;
  const char* r15;
};

// Compares text, not values: trailing zeros and the exponent's spelling have to match, and so does
// the last digit. A failure names the tool line, since the table has no other label.
void expect_r15(const R15Case* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(r15(cases[i].line), cases[i].r15) << cases[i].line;
}
// Takes the array itself. A pointer would make the sizeof quotient something other than the number
// of cases.
#define EXPECT_R15_CASES(table) expect_r15(table, sizeof(table) / sizeof(table[0]))

}  // namespace

// The second operand is the angle unit: 0 is degrees, and the next test uses 1 for radians and 2
// for grads. Large angles are reduced by whole turns: 1E9 is 2777777 turns and 280 degrees, hence
// the sine of 280, -0.9848. The sine of 1E-999 degrees would be about 1.7E-1001, below the
// smallest exponent the tables use, and comes out as 0. Tangent is UNDEF at odd multiples of 90,
// whatever the sign.
TEST(bcd_trig, Degrees) {
  static const R15Case cases[] = {
      {"bcd_sin 30 0", "5.00000000000000E-1"},
      {"bcd_sin 45 0", "7.07106781186548E-1"},
      {"bcd_sin 60 0", "8.66025403784439E-1"},
      {"bcd_sin 90 0", "1.00000000000000E0"},
      {"bcd_sin 180 0", "0"},
      {"bcd_sin 270 0", "-1.00000000000000E0"},
      {"bcd_sin 360 0", "0"},
      {"bcd_sin -30 0", "-5.00000000000000E-1"},
      {"bcd_cos 60 0", "5.00000000000000E-1"},
      {"bcd_cos 90 0", "0"},
      {"bcd_cos 180 0", "-1.00000000000000E0"},
      {"bcd_cos -120 0", "-5.00000000000000E-1"},
      {"bcd_cos 0 0", "1.00000000000000E0"},
      {"bcd_tan 45 0", "1.00000000000000E0"},
      {"bcd_tan 60 0", "1.73205080756888E0"},
      {"bcd_tan 135 0", "-1.00000000000000E0"},
      {"bcd_tan 90 0", "UNDEF"},
      {"bcd_tan 270 0", "UNDEF"},
      {"bcd_tan -90 0", "UNDEF"},
      {"bcd_tan 0 0", "0"},
      {"bcd_sin 1E-5 0", "1.74532925199432E-7"},
      {"bcd_cos 1E-5 0", "9.99999999999985E-1"},
      {"bcd_sin 1E-50 0", "1.74532925199433E-52"},
      {"bcd_sin 1E-999 0", "0"},
      {"bcd_sin 1E9 0", "-9.84807753012208E-1"},
      {"bcd_sin 123456.789 0", "-3.94118363647128E-1"},
  };
  EXPECT_R15_CASES(cases);
  // Exact right angles leave exact zeros and ones in all 23 digits.
  EXPECT_EQ(tool("bcd_sin 90 0"), "1.0000000000000000000000E0 1.00000000000000E0");
  EXPECT_EQ(tool("bcd_cos -270 0"), "0 0");
}

// Arguments very close to a multiple of pi are expected to give a plain zero: 3.141592653589 is
// about 7.9E-13 short of pi and its sine is 0, while 3.14159, 2.65E-6 short, still has a value. In
// grads a right angle is 100, so 33.3333333333333 stands for 30 degrees and gives one half.
TEST(bcd_trig, RadiansAndGrads) {
  static const R15Case cases[] = {
      {"bcd_sin 1 1", "8.41470984807895E-1"},
      {"bcd_cos 1 1", "5.40302305868142E-1"},
      {"bcd_tan 1 1", "1.55740772465489E0"},
      {"bcd_sin 3.1415926535898 1", "0"},
      {"bcd_sin 3.14159265358979 1", "0"},
      {"bcd_sin 6.28318530717959 1", "0"},
      {"bcd_sin 3.141592653589 1", "0"},
      {"bcd_cos 3.14159265358979 1", "-1.00000000000000E0"},
      {"bcd_sin 3.14159 1", "2.65358979999688E-6"},
      {"bcd_sin 1.5E-9 1", "1.50000000000000E-9"},
      {"bcd_sin 1.6E-9 1", "1.60000000000000E-9"},
      {"bcd_sin 1E-8 1", "9.99999999999998E-9"},
      {"bcd_tan 1E-20 1", "9.99999999999998E-21"},
      {"bcd_cos 8 1", "-1.45500033808596E-1"},
      {"bcd_cos 100 1", "8.62318872287372E-1"},
      {"bcd_sin 50 2", "7.07106781186548E-1"},
      {"bcd_sin 100 2", "1.00000000000000E0"},
      {"bcd_sin 200 2", "0"},
      {"bcd_cos 100 2", "0"},
      {"bcd_tan 100 2", "UNDEF"},
      {"bcd_sin 33.3333333333333 2", "5.00000000000000E-1"},
  };
  EXPECT_R15_CASES(cases);
  // The small-angle rule returns a radian argument itself.
  EXPECT_EQ(tool("bcd_sin 1.5E-9 1"), "1.5000000000000000000000E-9 1.50000000000000E-9");
}

// The first three lines are the same limit in three units: 9E9 degrees, 1.57079632679489E8 radians
// and 1E10 grads are each 25 million turns. The limit itself is refused, and the negative cosine
// line shows that it holds for the size of the angle, not its sign. The last two lines use units
// outside 0 to 2.
TEST(bcd_trig, ArgumentsOutsideTheLimitsAreRefused) {
  static const ToolCase cases[] = {
      {"bcd_sin 9E9 0", "BADARG"},
      {"bcd_cos -1.57079632679489E8 1", "BADARG"},
      {"bcd_tan 1E10 2", "BADARG"},
      {"bcd_sin 1 3", "BADARG"},
      {"bcd_sin 1 -1", "BADARG"},
  };
  EXPECT_TOOL_CASES(cases);
  // Just inside the limit; the remainder 1E-5 falls below 10^(9 - 12) and
  // cancels to zero.
  EXPECT_EQ(r15("bcd_sin 8.99999999999999E9 0"), "0");
  // 9E9 is a whole number of turns, so this angle, 0.1 short of it, has the sine of -0.1 degrees.
  // That is large enough to survive the subtraction.
  EXPECT_EQ(r15("bcd_sin 8.9999999999E9 0"), "-1.74532836589831E-3");
}

// Results in grads (a right angle is 100); the working layer converts.
TEST(bcd_trig, InverseFunctionsInGrads) {
  // The pair at 0.99999999999999 can be checked by hand: the arc cosine is close to the square
  // root of 2E-14, or 1.414E-7 radians, which times 200/pi is 9.003E-6 grads, and the arc sine is
  // 100 minus that. Large arguments of the arc tangent settle on 100 with the argument's sign,
  // while arc sine and arc cosine refuse anything beyond 1.
  static const R15Case cases[] = {
      {"bcd_asin 0.5", "3.33333333333333E1"},
      {"bcd_asin -0.5", "-3.33333333333333E1"},
      {"bcd_asin 1", "1.00000000000000E2"},
      {"bcd_asin -1", "-1.00000000000000E2"},
      {"bcd_asin 0.7071067811865475", "5.00000000000000E1"},
      {"bcd_asin 0", "0"},
      {"bcd_acos 0.5", "6.66666666666667E1"},
      {"bcd_acos -0.5", "1.33333333333333E2"},
      {"bcd_acos -1", "2.00000000000000E2"},
      {"bcd_acos 1", "0"},
      {"bcd_acos 0", "1.00000000000000E2"},
      {"bcd_atan 1", "5.00000000000000E1"},
      {"bcd_atan 0.5", "2.95167235300867E1"},
      {"bcd_atan 10", "9.36548965138893E1"},
      {"bcd_atan -1E50", "-1.00000000000000E2"},
      {"bcd_atan 1E99", "1.00000000000000E2"},
      {"bcd_atan 1E-8", "6.36619772367581E-7"},
      {"bcd_atan 0", "0"},
      // 89.9999918971532 degrees and 1.41421356237309E-7 radians once converted.
      {"bcd_asin 0.99999999999999", "9.99999909968368E1"},
      {"bcd_acos 0.99999999999999", "9.00316316157106E-6"},
      {"bcd_asin 1.0000000001", "BADARG"},
      {"bcd_acos 10", "BADARG"},
  };
  EXPECT_R15_CASES(cases);
  // For so small an argument the answer is the argument times 200/pi, so this line checks that
  // factor in all 23 digits.
  EXPECT_EQ(tool("bcd_atan 1E-30"), "6.3661977236758134307554E-29 6.36619772367581E-29");
  EXPECT_EQ(tool("bcd_atan 0.5"), "2.9516723530086654835079E1 2.95167235300867E1");
}

TEST(bcd_trig, Hyperbolic) {
  // e^2302 is about 5.57E999 and still fits; e^2303 is about 1.51E1000 and does not, so from there
  // sinh gives infinity with the argument's sign and cosh gives +INF for both signs. For cosh
  // 1.1E-7 the term x^2/2 is 6.05E-15, which rounds up to one unit in the fifteenth digit. The
  // _small entries take 1E-7 but refuse 2E-7. Arguments outside a function's domain, such as acosh
  // below 1 or atanh of 1, are BADARG.
  static const R15Case cases[] = {
      {"bcd_sinh 0.5", "5.21095305493747E-1"},
      {"bcd_sinh 1", "1.17520119364380E0"},
      {"bcd_sinh -1", "-1.17520119364380E0"},
      {"bcd_sinh_small 1E-7", "1.00000000000000E-7"},
      {"bcd_sinh 231", "1.04953112837653E100"},
      {"bcd_sinh 2302", "2.78527028346515E999"},
      {"bcd_sinh 2303", "+INF"},
      {"bcd_sinh -2303", "-INF"},
      {"bcd_cosh 0", "1.00000000000000E0"},
      {"bcd_cosh 1.1E-7", "1.00000000000001E0"},
      {"bcd_cosh 1", "1.54308063481524E0"},
      {"bcd_cosh -231", "1.04953112837653E100"},
      {"bcd_cosh -2303", "+INF"},
      {"bcd_tanh_small 1E-7", "9.99999999999997E-8"},
      {"bcd_tanh 0.5", "4.62117157260010E-1"},
      {"bcd_tanh 10", "9.99999995877693E-1"},
      {"bcd_tanh 100", "1.00000000000000E0"},
      {"bcd_tanh -1E6", "-1.00000000000000E0"},
      {"bcd_asinh 0.5", "4.81211825059603E-1"},
      {"bcd_asinh_small 1E-7", "9.99999999999998E-8"},
      {"bcd_asinh -231", "-6.13556957611843E0"},
      {"bcd_asinh 1E25", "5.82577745054111E1"},
      {"bcd_asinh 0", "0"},
      {"bcd_asinh 5E999", "BADARG"},
      {"bcd_acosh 1", "0"},
      {"bcd_acosh 2", "1.31695789692482E0"},
      {"bcd_acosh 1.00000000000001", "1.41421356237309E-7"},
      {"bcd_acosh 1E30", "6.97706999703813E1"},
      {"bcd_acosh 0.999999999999999", "BADARG"},
      {"bcd_atanh 0.5", "5.49306144334055E-1"},
      {"bcd_atanh 0.999999999999999", "1.76159617877353E1"},
      {"bcd_atanh 1", "BADARG"},
      {"bcd_atanh_small -1E-7", "-1.00000000000000E-7"},
      {"bcd_sinh_small 2E-7", "BADARG"},
  };
  EXPECT_R15_CASES(cases);
  // The series entries keep the x^3 term in the last digits.
  EXPECT_EQ(tool("bcd_sinh_small 1E-7"), "1.0000000000000016666666E-7 1.00000000000000E-7");
  // The series here is x - x^3/3: 1E-7 less 3.33E-22 is 9.99999999999996667E-8, and rounding to 15
  // digits turns the final 6 into 7.
  EXPECT_EQ(tool("bcd_tanh_small 1E-7"), "9.9999999999999666666670E-8 9.99999999999997E-8");
}

TEST(bcd_trig, PermutationsAndCombinations) {
  // Ten-digit operands are the largest accepted: 9999999999 passes and 1E10 is refused. nPr allows
  // r equal to n (5 and 5 give 120) but nCr refuses it, and nPr refuses r of 0. Run to their end,
  // the products behind the largest +INF lines would take billions of factors, so a hang in this
  // test points at how the kernel stops on overflow.
  static const R15Case cases[] = {
      {"bcd_npr 10 3", "7.20000000000000E2"},
      {"bcd_npr 7 5", "2.52000000000000E3"},
      {"bcd_npr 5 5", "1.20000000000000E2"},
      {"bcd_npr 69 69", "1.71122452428141E98"},
      {"bcd_npr 70 70", "1.19785716699699E100"},
      {"bcd_npr 100 100", "9.33262154439442E157"},
      {"bcd_npr 1000 500", "+INF"},
      {"bcd_npr 9999999999 9999999999", "+INF"},
      {"bcd_npr 8 1", "8.00000000000000E0"},
      {"bcd_ncr 10 3", "1.20000000000000E2"},
      {"bcd_ncr 7 5", "2.10000000000000E1"},
      {"bcd_ncr 100 50", "1.00891344545564E29"},
      {"bcd_ncr 1000 500", "2.70288240945437E299"},
      {"bcd_ncr 9999999999 4999999999", "+INF"},
      {"bcd_ncr 9999999999 1000", "+INF"},
      {"bcd_ncr 9999999999 100", "1.07150974701291E842"},
      {"bcd_ncr 10 9", "1.00000000000000E1"},
      // Operands the working layer screens out never reach the kernel.
      {"bcd_npr 3 5", "BADARG"},
      {"bcd_ncr 3 5", "BADARG"},
      {"bcd_npr 2.5 1", "BADARG"},
      {"bcd_ncr 10 2.5", "BADARG"},
      {"bcd_npr -1 1", "BADARG"},
      {"bcd_npr 1E10 2", "BADARG"},
      {"bcd_npr 5 0", "BADARG"},
      {"bcd_ncr 5 5", "BADARG"},
  };
  EXPECT_R15_CASES(cases);
  // The full record ends one unit of its last place below 120, and only the rounding to 15 digits
  // gives the whole number. Both halves are pinned, so a change in how the kernel reaches the
  // quotient shows up here.
  EXPECT_EQ(tool("bcd_ncr 10 3"), "1.1999999999999999999999E2 1.20000000000000E2");
}

// Unscreened operands end without spinning: r above n, negatives, fractions.
TEST(bcd_trig, UnscreenedCombinatoricOperandsEnd) {
  static const char* const pairs[][2] = {
      {"3", "5"}, {"-4", "7"}, {"2.5", "1E30"}, {"1E-500", "1E500"}, {"0", "9"},
      {"1E30", "1E30"}, {"-1E30", "3"}, {"5", "-3"}, {"0.5", "1E9"},
  };
  // The kernel is called directly because a tool line would answer BADARG for operands like 3 and
  // 5 before reaching it.
  for (const auto& p : pairs) {
    BcdExt n = ext_of(p[0]), r = ext_of(p[1]);
    bcd_npr(&n, &r);
    // bcd_npr gets n through a plain pointer and may write to it, so n is built afresh for
    // bcd_ncr.
    n = ext_of(p[0]);
    bcd_ncr(&n, &r);
  }
  // No result is checked. Getting here is the pass, and a loop that does not end shows as a
  // hanging run.
  SUCCEED();
}
