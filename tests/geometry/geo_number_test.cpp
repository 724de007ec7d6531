// Geometry numbers: every kind pair of the arithmetic tables, the functions'
// special operands, rounding, integers, the stored-number reader and the
// constants' bytes. Results are compared byte for byte, so a written
// infinity must be the canonical one and a passed operand its own bytes.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/numerics/number/geo_read_number.h"
#include "tests/geometry/geo_test_items.h"
#include "tools/bcdtool/bcdtool.h"

namespace {

// Turns a table's short text into a number. The named values come from their constructors; any
// other text goes to the decimal parser. The error codes known here are 5 and 9, enough for
// operands; a wanted result with another code, such as err17, has to go through expected().
BcdWork N(const char* text) {
  BcdWork x;
  const std::string t = text;
  if (t == "+inf") return geo_num_plus_inf();
  if (t == "-inf") return geo_num_minus_inf();
  if (t == "undef") return geo_num_undefined();
  if (t == "err5") return geo_num_error(5);
  if (t == "err9") return geo_num_error(9);
  if (t == "true") {
    x = geo_num_zero();
    // Starts from zero and changes the leading byte alone. The result is neither finite nor an
    // infinity: KindsFollowTheTagAndTheMinusWordAbove5000 expects kGeoOther for it.
    x.bytes[0] = 0x90;
    return x;
  }
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so cannot
  // stand in a function that returns one. The test goes on after a failed parse, so read this
  // message before the mismatches that follow it.
  EXPECT_TRUE(bcdtool_parse_work(t, &x)) << text;
  return x;
}

// The bytes in hex; an error value as its code alone, since the library
// leaves the digits of the operand it failed on.
std::string hex(const BcdWork& x) {
  // Two errors with the same code therefore compare equal whatever their digits. The undefined
  // number does not take this branch and is still compared by all its bytes.
  if (bcd_tag(&x) == kBcdTagError) return "ERR" + std::to_string(bcd_exp_word(&x));
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  // The high half of each byte comes first, so 0x1F gives "1F" and the digits read from left to
  // right as in the literals below.
  for (uint8_t b : x.bytes) s += {digits[b >> 4], digits[b & 15]};
  return s;
}

using Binary = BcdWork (*)(const BcdWork&, const BcdWork&);

// One call and its result. The op text serves only the failure message, so it must be kept in step
// with fn by hand. The operands are read by N() and want by expected(), which is why want may hold
// error codes that N() does not know.
struct BinaryCase {
  const char* op;
  Binary fn;
  const char* a;
  const char* b;
  const char* want;
};

// Rows follow the tables: finite, +inf, -inf, other against each kind.
const BinaryCase kBinary[] = {
    {"add", geo_num_add, "2", "3", "5"},
    {"add", geo_num_add, "2", "+inf", "+inf"},
    {"add", geo_num_add, "2", "-inf", "-inf"},
    {"add", geo_num_add, "2", "err5", "err5"},
    {"add", geo_num_add, "+inf", "2", "+inf"},
    {"add", geo_num_add, "+inf", "+inf", "+inf"},
    {"add", geo_num_add, "+inf", "-inf", "undef"},
    {"add", geo_num_add, "+inf", "err5", "undef"},
    {"add", geo_num_add, "-inf", "2", "-inf"},
    {"add", geo_num_add, "-inf", "+inf", "undef"},
    {"add", geo_num_add, "-inf", "-inf", "-inf"},
    {"add", geo_num_add, "-inf", "undef", "undef"},
    {"add", geo_num_add, "err5", "2", "err5"},
    {"add", geo_num_add, "err5", "+inf", "err5"},
    {"add", geo_num_add, "undef", "-inf", "undef"},
    {"add", geo_num_add, "err5", "err9", "err5"},
    {"add2", geo_num_add2, "1", "-0.99999999999999", "0"},
    {"add2", geo_num_add2, "+inf", "-inf", "undef"},
    {"sub", geo_num_sub, "5", "3", "2"},
    {"sub", geo_num_sub, "5", "+inf", "-inf"},
    {"sub", geo_num_sub, "5", "-inf", "+inf"},
    {"sub", geo_num_sub, "5", "undef", "undef"},
    {"sub", geo_num_sub, "+inf", "5", "+inf"},
    {"sub", geo_num_sub, "+inf", "+inf", "undef"},
    {"sub", geo_num_sub, "+inf", "-inf", "+inf"},
    {"sub", geo_num_sub, "+inf", "err5", "undef"},
    {"sub", geo_num_sub, "-inf", "5", "-inf"},
    {"sub", geo_num_sub, "-inf", "+inf", "-inf"},
    {"sub", geo_num_sub, "-inf", "-inf", "undef"},
    {"sub", geo_num_sub, "-inf", "err5", "undef"},
    {"sub", geo_num_sub, "err5", "5", "err5"},
    {"sub", geo_num_sub, "true", "+inf", "true"},
    {"sub", geo_num_sub, "1", "0.99999999999999", "1E-14"},
    {"sub2", geo_num_sub2, "1", "0.99999999999999", "0"},
    // 13 nines still cancel under the library's snapping; 12 do not.
    {"sub2", geo_num_sub2, "1", "0.9999999999999", "0"},
    {"sub2", geo_num_sub2, "1", "0.999999999999", "1E-12"},
    {"sub2", geo_num_sub2, "+inf", "+inf", "undef"},
    {"mul", geo_num_mul, "2", "3", "6"},
    {"mul", geo_num_mul, "1E-11", "+inf", "undef"},
    {"mul", geo_num_mul, "-2", "+inf", "-inf"},
    {"mul", geo_num_mul, "2", "-inf", "-inf"},
    {"mul", geo_num_mul, "-2", "-inf", "+inf"},
    {"mul", geo_num_mul, "2", "err5", "err5"},
    {"mul", geo_num_mul, "+inf", "1E-11", "undef"},
    {"mul", geo_num_mul, "+inf", "-3", "-inf"},
    {"mul", geo_num_mul, "-inf", "3", "-inf"},
    {"mul", geo_num_mul, "+inf", "+inf", "+inf"},
    {"mul", geo_num_mul, "+inf", "-inf", "-inf"},
    {"mul", geo_num_mul, "-inf", "-inf", "+inf"},
    {"mul", geo_num_mul, "-inf", "+inf", "-inf"},
    {"mul", geo_num_mul, "+inf", "err5", "undef"},
    {"mul", geo_num_mul, "undef", "2", "undef"},
    {"mul", geo_num_mul, "err5", "+inf", "err5"},
    {"div", geo_num_div, "6", "3", "2"},
    {"div", geo_num_div, "1", "1E-11", "+inf"},
    {"div", geo_num_div, "-1", "0", "-inf"},
    {"div", geo_num_div, "0", "0", "undef"},
    {"div", geo_num_div, "1E-11", "-1E-12", "undef"},
    {"div", geo_num_div, "7", "-inf", "0"},
    {"div", geo_num_div, "7", "+inf", "0"},
    {"div", geo_num_div, "7", "err5", "err5"},
    {"div", geo_num_div, "+inf", "-2", "-inf"},
    {"div", geo_num_div, "-inf", "-2", "+inf"},
    {"div", geo_num_div, "+inf", "0", "undef"},
    {"div", geo_num_div, "+inf", "+inf", "undef"},
    {"div", geo_num_div, "-inf", "+inf", "undef"},
    {"div", geo_num_div, "+inf", "err5", "undef"},
    {"div", geo_num_div, "err5", "0", "err5"},
    {"div", geo_num_div, "undef", "+inf", "undef"},
    {"div_plain", geo_num_div_plain, "1", "1E-11", "1E11"},
    {"div_plain", geo_num_div_plain, "1", "0", "err3"},
    {"div_plain", geo_num_div_plain, "7", "-inf", "0"},
    {"div_plain", geo_num_div_plain, "+inf", "1E-11", "undef"},
    {"div_plain", geo_num_div_plain, "-inf", "+inf", "undef"},
    {"div_plain", geo_num_div_plain, "err5", "1", "err5"},
    {"pow", geo_num_pow, "3", "2", "8"},
    {"pow", geo_num_pow, "+inf", "2", "2"},
    {"pow", geo_num_pow, "2", "undef", "undef"},
    {"pow", geo_num_pow, "0.5", "-8", "err17"},
    {"pow", geo_num_pow, "0", "0", "err3"},
    {"angle_of", geo_num_angle_of, "-inf", "3", "3.1415926535898"},
    {"angle_of", geo_num_angle_of, "+inf", "-3", "0"},
    {"angle_of", geo_num_angle_of, "2", "+inf", "1.5707963267949"},
    {"angle_of", geo_num_angle_of, "2", "-inf", "-1.5707963267949"},
    {"angle_of", geo_num_angle_of, "+inf", "-inf", "undef"},
    {"angle_of", geo_num_angle_of, "undef", "1", "undef"},
    {"angle_of", geo_num_angle_of, "true", "1", "undef"},
    {"angle_of", geo_num_angle_of, "err5", "err9", "err5"},
    {"angle_of", geo_num_angle_of, "+inf", "err9", "err9"},
    {"angle_of", geo_num_angle_of, "0", "0", "err3"},
};

// Reads a wanted result. Text starting with "err" becomes the error whose code follows: "err17"
// leaves "17" after the third character and gives geo_num_error(17). Everything else, "undef" and
// the infinities included, is read by N().
BcdWork expected(const char* want) {
  std::string w = want;
  if (w.rfind("err", 0) == 0) return geo_num_error(static_cast<uint16_t>(std::stoi(w.substr(3))));
  return N(want);
}

// Runs each row and compares bytes, so a result that is merely close fails: 1 - 0.99999999999999
// must be 1E-14 under sub and exactly 0 under sub2. In the same way 1 / 1E-11 must be +inf under
// div but 1E11 under div_plain.
TEST(GeoNumber, BinaryTablesCoverEveryKindPairAndKeepOperands) {
  for (const auto& c : kBinary) {
    const BcdWork a = N(c.a), b = N(c.b);
    // The call gets copies, and a and b stay as the reference for the two checks after it. A const
    // reference alone proves nothing here, since a callee can cast the const away and write to the
    // operand.
    BcdWork a_in = a, b_in = b;
    const BcdWork r = c.fn(a_in, b_in);
    EXPECT_EQ(hex(r), hex(expected(c.want))) << c.op << " " << c.a << " " << c.b;
    EXPECT_EQ(hex(a_in), hex(a)) << c.op << " changed its first operand";
    EXPECT_EQ(hex(b_in), hex(b)) << c.op << " changed its second operand";
  }
}

// Negation and multiplication have to build a fresh infinity instead of flipping the sign of the
// one they were given; otherwise the stray digit would show up in the byte comparison.
TEST(GeoNumber, InfinityIsCanonicalWhateverDigitsTheOperandCarried) {
  // An infinity read from a document may carry digits; a written one never does.
  BcdWork dirty = geo_num_plus_inf();
  // Byte 3 lies among the digits, away from the tag in byte 0 and the exponent word in the last
  // two bytes, so the value is still plus infinity.
  dirty.bytes[3] = 0x77;
  EXPECT_EQ(hex(geo_num_neg(dirty)), hex(geo_num_minus_inf()));
  EXPECT_EQ(hex(geo_num_mul(dirty, N("-2"))), hex(geo_num_minus_inf()));
  // Written out as literals because the tables take their infinities and undefined values from
  // these same constructors. A change in the constructors would alter both sides of those
  // comparisons and pass unnoticed there.
  EXPECT_EQ(hex(geo_num_plus_inf()), "400000000000000000000010");
  EXPECT_EQ(hex(geo_num_minus_inf()), "400000000000000000000060");
  EXPECT_EQ(hex(geo_num_undefined()), "800000000000000000000000");
}

// Moves the exponent word across the limit and then changes the tag, to show that the tag is
// decisive and the word only picks the sign of an infinity.
TEST(GeoNumber, KindsFollowTheTagAndTheMinusWordAbove5000) {
  BcdWork x = geo_num_plus_inf();
  // The limit itself still counts as plus; one step further, 0x5001, is minus. The canonical
  // words, 0x1000 and 0x6000, lie on either side of it.
  bcd_set_exp_word(&x, 0x5000);
  EXPECT_EQ(geo_num_kind(x), kGeoPlusInf);
  bcd_set_exp_word(&x, 0x5001);
  EXPECT_EQ(geo_num_kind(x), kGeoMinusInf);
  // The exponent word still says minus at this point, so the tag alone turns the answer into
  // kGeoOther.
  x.bytes[0] = 0x50;  // a tag the library would read as an infinity
  EXPECT_EQ(geo_num_kind(x), kGeoOther);
  EXPECT_EQ(geo_num_kind(N("0")), kGeoFinite);
  EXPECT_EQ(geo_num_kind(N("true")), kGeoOther);
  // Other kinds pass through the arithmetic untouched, whatever their bytes.
  EXPECT_EQ(hex(geo_num_add(x, N("1"))), hex(x));
}

using Unary = BcdWork (*)(const BcdWork&);
// The one-operand counterpart of BinaryCase, with x read by N() and want by expected().
struct UnaryCase {
  const char* op;
  Unary fn;
  const char* x;
  const char* want;
};

// Several rows sit at a tolerance. The reciprocal treats -1E-12 as zero, yet its sign still
// selects -inf, while a plain 0 gives +inf. The square root takes -1E-16 as 0 but makes -1
// undefined. Floor and ceil differ on negatives: -2.5 goes down to -3, -2.9 up to -2.
const UnaryCase kUnary[] = {
    {"reciprocal", geo_num_reciprocal, "0", "+inf"},
    {"reciprocal", geo_num_reciprocal, "-1E-12", "-inf"},
    {"reciprocal", geo_num_reciprocal, "-inf", "0"},
    {"reciprocal", geo_num_reciprocal, "4", "0.25"},
    {"reciprocal", geo_num_reciprocal, "err5", "err5"},
    {"neg", geo_num_neg, "0", "0"},
    {"neg", geo_num_neg, "+inf", "-inf"},
    {"neg", geo_num_neg, "undef", "undef"},
    {"abs", geo_num_abs, "-inf", "+inf"},
    {"abs", geo_num_abs, "-2", "2"},
    {"sqrt", geo_num_sqrt, "-1E-16", "0"},
    {"sqrt", geo_num_sqrt, "-1", "undef"},
    {"sqrt", geo_num_sqrt, "4", "2"},
    {"sqrt", geo_num_sqrt, "+inf", "+inf"},
    {"sin", geo_num_sin, "+inf", "undef"},
    {"cos", geo_num_cos, "-inf", "undef"},
    {"tan", geo_num_tan, "err5", "err5"},
    {"sin", geo_num_sin, "0", "0"},
    {"sin", geo_num_sin, "2E8", "err16"},
    {"sinh", geo_num_sinh, "-inf", "-inf"},
    {"cosh", geo_num_cosh, "0", "1"},
    {"asinh", geo_num_asinh, "undef", "undef"},
    {"atan", geo_num_atan, "-inf", "-1.57079632679489"},
    {"atan", geo_num_atan, "1", "0.785398163397448"},
    {"rad_to_deg", geo_num_rad_to_deg, "3.14159265358979", "180"},
    {"rad_to_deg", geo_num_rad_to_deg, "1E-13", "0"},
    {"rad_to_deg", geo_num_rad_to_deg, "+inf", "+inf"},
    {"floor", geo_num_floor, "-2.5", "-3"},
    {"floor", geo_num_floor, "-2", "-2"},
    {"floor", geo_num_floor, "2.5", "2"},
    {"ceil", geo_num_ceil, "2.1", "3"},
    {"ceil", geo_num_ceil, "-2.9", "-2"},
    {"ceil", geo_num_ceil, "0", "0"},
    {"floor_finite", geo_num_floor_finite, "-inf", "-inf"},
    {"floor_finite", geo_num_floor_finite, "-0.5", "-1"},
};

// As in the binary test, the function works on a copy and the original shows whether the operand
// was changed. The arctangent is not symmetric in its bytes: -inf gives half pi cut to 15 digits,
// +inf the full constant, hence the separate check after the loop.
TEST(GeoNumber, FunctionsSettleSpecialOperandsAndKeepThem) {
  for (const auto& c : kUnary) {
    const BcdWork x = N(c.x);
    BcdWork x_in = x;
    EXPECT_EQ(hex(c.fn(x_in)), hex(expected(c.want))) << c.op << " " << c.x;
    EXPECT_EQ(hex(x_in), hex(x)) << c.op << " changed its operand";
  }
  // The arctangent of an infinity keeps half pi's guard digits.
  EXPECT_EQ(hex(geo_num_atan(N("+inf"))), hex(kGeoHalfPi));
}

// Where a value has no order, all three comparisons answer 0, and that includes +inf against
// itself. Callers therefore cannot replace a <= b by the negation of b < a: for two plus
// infinities the first is false and the second true.
TEST(GeoNumber, TestsAreFalseWithoutAnOrder) {
  struct {
    const char* x;
    const char* y;
    int less, less_equal, equal;
  } cases[] = {
      {"1", "2", 1, 1, 0},       {"2", "2", 0, 1, 1},     {"-inf", "-1E99", 1, 1, 0}, {"+inf", "+inf", 0, 0, 0},
      {"-inf", "+inf", 1, 1, 0}, {"undef", "1", 0, 0, 0}, {"1", "err5", 0, 0, 0},     {"true", "1", 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(geo_num_less(N(c.x), N(c.y)), c.less) << c.x << " < " << c.y;
    EXPECT_EQ(geo_num_less_equal(N(c.x), N(c.y)), c.less_equal) << c.x << " <= " << c.y;
    EXPECT_EQ(geo_num_equal(N(c.x), N(c.y)), c.equal) << c.x << " = " << c.y;
  }
  EXPECT_TRUE(geo_num_below_1e7(N("9999999.9")));
  EXPECT_FALSE(geo_num_below_1e7(N("10000000")));
  EXPECT_TRUE(geo_num_below_1e7(N("-9999999")));
  EXPECT_FALSE(geo_num_below_1e7(N("+inf")));
  // The bound is exclusive: 9.99999999999999E-11 is zero and 1E-10 is not, the value that
  // kGeoZeroTolerance holds.
  EXPECT_TRUE(geo_num_is_zero(N("9.99999999999999E-11")));
  EXPECT_TRUE(geo_num_is_zero(N("-5E-11")));
  EXPECT_FALSE(geo_num_is_zero(N("1E-10")));
  EXPECT_FALSE(geo_num_is_zero(N("+inf")));
  // Minus infinity counts as negative, but an error value has no sign and answers false.
  EXPECT_TRUE(geo_num_is_negative(N("-inf")));
  EXPECT_FALSE(geo_num_is_negative(N("err5")));
}

// The plane's fixed zero beside the scaled one: a figure a million times
// smaller has its zero a million times smaller; no infinity, undefined or
// error value is zero or close to anything.
TEST(GeoNumber, NearZeroScalesWithTheFigure) {
  // One allowance serves all the checks below, so only the scale changes the outcome. 5E-11 is
  // near zero at scale 1 but not at 1E-6, where it takes 5E-17, the same ratio of 5E-11.
  const uint32_t ulps = num_digits_ulps(10);
  struct {
    const char* x;
    const char* scale;
    int near;
  } cases[] = {
      {"5E-11", "1", 1}, {"5E-11", "1E-6", 0}, {"5E-17", "1E-6", 1}, {"5E-5", "1E6", 1},
      {"+inf", "1", 0},  {"-inf", "1E99", 0},  {"undef", "1", 0},    {"err5", "1", 0},
      {"0", "+inf", 0},  {"0", "undef", 0},    {"true", "1", 0},     {"0", "0", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(geo_num_near_zero(N(c.x), N(c.scale), ulps), c.near) << c.x << " at " << c.scale;
  // The gap is 1E-5 on a figure of 1E6, a ratio of 1E-11, so the two are close although the fixed
  // zero of 1E-10 would keep them apart.
  EXPECT_TRUE(geo_num_close(N("1000000.00001"), N("1000000"), N("1000000"), ulps));
  // The reverse: the gap is only 1E-11, below the fixed zero, but it is 1E-5 of the figure's size
  // and so counts as a real difference.
  EXPECT_FALSE(geo_num_close(N("0.00000100001"), N("0.000001"), N("0.000001"), ulps));
  EXPECT_FALSE(geo_num_close(N("+inf"), N("+inf"), N("1"), ulps));
}

// The count is not simply the number of significant digits. At 3, 12.3456 gives 12.35, and at 2,
// 0.00012345 gives 0.000123. With three integer digits at 3 the fraction goes, but not by plain
// half-up rounding: 123.5 becomes 123 while 123.96 becomes 124. A count of 20 is answered with
// error 16.
TEST(GeoNumber, RoundDigitsKeepsTheIntegerPart) {
  struct {
    const char* x;
    int32_t n;
    const char* want;
  } cases[] = {
      {"123.456", 3, "123"}, {"123.96", 3, "124"},      {"123.5", 3, "123"},       {"12.3456", 3, "12.35"},
      {"0.456", 3, "0.456"}, {"12.0003", 3, "12"},      {"-12.3456", 3, "-12.35"}, {"-123.96", 3, "-124"},
      {"5", 3, "5"},         {"0.123456", 20, "err16"}, {"+inf", 3, "+inf"},       {"0.00012345", 2, "0.000123"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hex(geo_num_round_digits(N(c.x), c.n)), hex(expected(c.want))) << c.x << " " << c.n;
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The lower clamp is -INT32_MAX,
// and INT32_MIN appears only when the value really is -2147483648. Errors, undefined and "true"
// also give -INT32_MAX, so a caller cannot tell them from a large negative number by the result.
TEST(GeoNumber, ToIntClampsWhatDoesNotConvert) {
  struct {
    const char* x;
    int32_t want;
  } cases[] = {
      {"2.5", 3},
      {"-2.5", -3},
      {"1E20", INT32_MAX},
      {"-1E20", -INT32_MAX},
      {"err5", -INT32_MAX},
      {"+inf", INT32_MAX},
      {"-inf", -INT32_MAX},
      {"undef", -INT32_MAX},
      {"true", -INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"2147483647.5", INT32_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(geo_num_to_int(N(c.x)), c.want) << c.x;
  // INT32_MIN is the edge case because its magnitude does not fit an int32_t; a conversion that
  // negated it first would overflow.
  EXPECT_EQ(hex(geo_num_from_int(INT32_MIN)), hex(N("-2147483648")));
}

// Unlike the functions in the binary table, which must leave both operands alone, this one stores
// the sum in its first argument, and its return value is not the sum.
TEST(GeoNumber, AddToWritesItsFirstOperand) {
  BcdWork a = N("2");
  EXPECT_EQ(geo_num_add_to(a, N("+inf")), 1);
  EXPECT_EQ(hex(a), hex(N("+inf")));
}

TEST(GeoNumber, SpecialTextsStayWithinTheCapacity) {
  char buffer[kGeoNumTextSize];
  // The sign takes one byte and the infinity character two, so with the terminator this text needs
  // four bytes of room.
  EXPECT_STREQ(geo_num_to_text_short(buffer, sizeof buffer, N("-inf")), "\x87\x7F\x53");
  EXPECT_STREQ(geo_num_to_text(buffer, sizeof buffer, N("+inf")), "\x7F\x53");
  EXPECT_STREQ(geo_num_to_text_fixed(buffer, sizeof buffer, N("undef")), "Error");
  EXPECT_STREQ(geo_num_to_text(buffer, sizeof buffer, N("5E-11")), "0");
  // Three bytes of room: the infinity character does not fit after the
  // sign, and is not split.
  std::memset(buffer, 0x55, sizeof buffer);
  // The fill pattern makes stray writes visible. Of three bytes, one goes to the sign and one to
  // the terminator, which leaves a single byte for a two-byte character, so the sign stands alone.
  geo_num_to_text_short(buffer, 3, N("-inf"));
  EXPECT_STREQ(buffer, "\x87");
  // This is the first byte past the stated room; it must still hold the fill.
  EXPECT_EQ(static_cast<uint8_t>(buffer[3]), 0x55);
  // Three letters and the terminator use up the four bytes exactly.
  EXPECT_STREQ(geo_num_to_text_short(buffer, 4, N("err5")), "Err");
  int negative = 0;
  // The sign is left out of the text and reported through the last argument instead.
  EXPECT_STREQ(geo_num_magnitude_text(buffer, sizeof buffer, N("-inf"), &negative), "\x7F\x53");
  EXPECT_EQ(negative, 1);
}

TEST(GeoNumber, SignsBecomeTokensButNotInsideTwoByteCharacters) {
  // The plus after 0x7F is the second half of a two-byte character and must survive, while the
  // minus right after it is a sign again. The text ends in a lone 0xE5, so the scan must not step
  // over the terminator.
  char text[] = "+1-\x7F+-\xE5";
  geo_text_signs_to_tokens(text);
  // The wanted text is split after 0x89 because a hex escape takes every hex digit that follows
  // it, and the 1 would otherwise become part of the escape.
  EXPECT_STREQ(text,
               "\x89"
               "1\x99\x7F+\x99\xE5");
}

// A stored number takes 12 bytes with the exponent word's high byte first, whereas BcdWork holds
// the low byte first. The stored 0x10, 0x01 must therefore arrive as the word 0x1001 for 1.23E1 to
// equal 12.3.
TEST(GeoNumber, ReadNumberSwapsTheExponentWordAndStaysInsideTheData) {
  geo_test_fresh_memory();
  ASSERT_TRUE(geo_test_put_item("DOC", {0x01, 0x23, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x01,  // 1.23E1
                                        0x40, 0,    0, 0, 0, 0, 0, 0, 0, 0, 0x60, 0x00,  // minus infinity
                                        0x7F, 0xFF}));
  CPReadMainMemFile reader("DOC");
  EXPECT_EQ(hex(geo_read_number(reader)), hex(N("12.3")));
  EXPECT_EQ(reader.position(), 12u);
  const BcdWork m = geo_read_number(reader);
  EXPECT_EQ(geo_num_kind(m), kGeoMinusInf);
  // Checked before the third read, since that one runs past the end and sets the error.
  EXPECT_EQ(reader.error(), 0);
  // Four bytes left in the item: they are read, the rest is zero, and the
  // error is set; later reads give zeros.
  const BcdWork cut = geo_read_number(reader);
  EXPECT_EQ(hex(cut), "7FFF00000000000000000000");
  EXPECT_EQ(reader.error(), kCPErrorReadPastEnd);
  // The value alone does not reveal a read past the end, as it looks like an ordinary zero; only
  // error() tells.
  EXPECT_EQ(hex(geo_read_number(reader)), hex(geo_num_zero()));
}

// Pins the raw bytes, exponent word low byte first. In kGeo180 the digits 1.80 and the word 0x1002
// give 1.8 times ten squared. Pi and half pi carry 19 digits, four more than the 15-digit values
// written in the tables, so retyping them from such a text would lose the guard digits.
TEST(GeoNumber, ConstantsCarryTheirGuardDigits) {
  EXPECT_EQ(hex(kGeoPi), "031415926535897932380010");
  EXPECT_EQ(hex(kGeoHalfPi), "015707963267948966190010");
  EXPECT_EQ(hex(kGeoZeroTolerance), "010000000000000000009009");
  EXPECT_EQ(hex(kGeoSqrtFloor), "010000000000000000008509");
  EXPECT_EQ(hex(kGeo180), "018000000000000000000210");
  EXPECT_EQ(hex(kGeoOne), "010000000000000000000010");
}

}  // namespace
