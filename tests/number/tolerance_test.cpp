// The one zero and equality rule: a value is zero within a count of units
// of the fifteenth digit of the scale of the operands it came from.
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/tolerance/num_tolerance.h"
#include "tests/number/num_test_util.h"

namespace {

#define PLUS_INF "x:400000000000000000000010"
#define UNDEF "x:800000000000000000000000"
#define TRUE_ "x:900000000000000000000000"
#define ERR3 "x:F00000000000000000000300"

struct NearCase {
  const char* value;
  const char* scale;
  uint32_t ulps;
  bool zero;
};

static_assert(num_digits_ulps(14) == 1 && num_digits_ulps(12) == kNumNearUlps);
static_assert(num_digits_ulps(10) == 10000 && num_digits_ulps(5) == 1000000000);

TEST(number_tolerance, NearZeroScalesWithTheOperands) {
  const NearCase cases[] = {
      // What a fixed 1E-10 gets wrong, either way.
      {"1E-11", "1E-6", kNumNearUlps, false},
      {"1E-20", "1E-6", kNumNearUlps, true},
      {"1E-9", "1E6", kNumNearUlps, true},
      {"1E-5", "1E6", kNumNearUlps, false},
      // The edge: 100 units of 1's fifteenth digit are 1E-12, included.
      {"1E-12", "1", kNumNearUlps, true},
      {"-1E-12", "1", kNumNearUlps, true},
      {"1.00000000000001E-12", "1", kNumNearUlps, false},
      // The scale's own size, not its power of ten; its sign does not count.
      {"3.6E-10", "3.7", num_digits_ulps(10), true},
      {"3.8E-10", "-3.7", num_digits_ulps(10), false},
      {"0", "5", 1, true},
      // Scale 0: exact zero alone.
      {"0", "0", kNumNearUlps, true},
      {"1E-99", "0", num_digits_ulps(5), false},
      // The ends of the range.
      {"1E94", "9.99E99", num_digits_ulps(5), true},
      {"1E-112", "1E-99", kNumNearUlps, true},
      {"1E-99", "1E-99", kNumNearUlps, false},
      // No number, no zero.
      {ERR3, "1", kNumNearUlps, false},
      {PLUS_INF, "1", kNumNearUlps, false},
      {UNDEF, "1", kNumNearUlps, false},
      {TRUE_, "1", kNumNearUlps, false},
      {"0", PLUS_INF, kNumNearUlps, false},
      {"0", ERR3, kNumNearUlps, false},
  };
  for (const NearCase& c : cases) {
    EXPECT_EQ(num_near_zero(num_work_of(c.value), num_work_of(c.scale), c.ulps), c.zero)
        << c.value << " at " << c.scale << ", " << c.ulps << " ulps";
  }
}

struct CloseCase {
  const char* a;
  const char* b;
  const char* scale;
  uint32_t ulps;
  bool close;
};

TEST(number_tolerance, CloseIsTheDifferenceNearZero) {
  const CloseCase cases[] = {
      {"2000.000000001", "2000", "2000", kNumNearUlps, true},
      {"2000.00000001", "2000", "2000", kNumNearUlps, false},
      {"1000000.0000001", "1000000", "1000000", kNumNearUlps, true},
      {"0.000001000001", "0.000001", "0.000001", kNumNearUlps, false},
      {"0.000001000001", "0.000001", "0.000001", num_digits_ulps(5), true},
      {"-7", "-7", "0", kNumNearUlps, true},
      {"1", "1.00000000000001", "0", kNumNearUlps, false},
      {PLUS_INF, PLUS_INF, "1", kNumNearUlps, false},
      {ERR3, ERR3, "1", kNumNearUlps, false},
      {"1", UNDEF, "1", kNumNearUlps, false},
  };
  for (const CloseCase& c : cases) {
    EXPECT_EQ(num_close(num_work_of(c.a), num_work_of(c.b), num_work_of(c.scale), c.ulps), c.close)
        << c.a << " and " << c.b << " at " << c.scale;
  }
}

TEST(number_tolerance, WidthAndScaleOfOperands) {
  const struct {
    BcdWork got;
    const char* want;
  } cases[] = {
      {num_tolerance(num_work_of("-2000"), kNumNearUlps), "2E-9"},
      {num_tolerance(num_work_of("0"), kNumNearUlps), "0"},
      {num_tolerance(num_work_of("3"), num_digits_ulps(9)), "3E-9"},
      {num_scale_of(num_work_of("-3"), num_work_of("2")), "3"},
      {num_scale_of(num_work_of(PLUS_INF), num_work_of("-2")), "2"},
      {num_scale_of(num_work_of("0.5"), num_work_of(ERR3)), "0.5"},
  };
  for (const auto& c : cases) {
    BcdWork want = num_work_of(c.want);
    EXPECT_EQ(bcd_compare(&c.got, &want), 1) << c.want;
  }
  const BcdWork none = num_tolerance(num_work_of(PLUS_INF));
  EXPECT_NE(bcd_classify(&none), kBcdClassFinite);
}

// The stored form: exact forms compare by their decimal value, error values
// are never zero, and exact zero needs no scale.
TEST(number_tolerance, StoredReals) {
  const BcdReal third = num_real_from_text("0.333333333333333"), one = num_real_from_text("1");
  const BcdReal three = num_real_from_text("3");
  BcdReal fraction;
  num_binop(&one, &three, 3, &fraction);
  EXPECT_TRUE(num_close(fraction, third, one));
  EXPECT_FALSE(num_close(fraction, num_real_from_text("0.3333333333"), one));
  EXPECT_TRUE(num_near_zero(num_real_from_text("1E-20"), num_real_from_text("1E-6")));
  EXPECT_FALSE(num_near_zero(num_real_from_text("1E-11"), num_real_from_text("1E-6")));
  BcdReal error{};
  error.bytes[0] = 0xF0;
  error.bytes[1] = 3;
  EXPECT_FALSE(num_near_zero(error, one));
  EXPECT_FALSE(num_is_zero(error));
  EXPECT_TRUE(num_is_zero(BcdReal{}));
  EXPECT_FALSE(num_is_zero(num_real_from_text("1E-99")));
  EXPECT_TRUE(num_is_zero(BcdWork{}));
  EXPECT_FALSE(num_is_zero(num_work_of(UNDEF)));
}

}  // namespace
