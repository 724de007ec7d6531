// The search machinery in-process: golden-section placement, the evaluators'
// decisions on small fixtures, and allocation failure of the interpolation.
#include <gtest/gtest.h>

#include <string>

#include "firmware/geometry/numerics/functions/geo_evaluators.h"
#include "firmware/geometry/numerics/functions/sc_function.h"
#include "firmware/geometry/numerics/memory/geo_heap.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/numerics/search/geo_search.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {

// Runs the numeric searches and the interpolating function on small fixtures whose answers are
// known beforehand. An init call fills the search state from a function, two interval ends and an
// evaluator; the run call then lets the evaluator's decide choose the part to keep until it
// answers found or failed. The tests read the outcome from the state itself, from a, b and m or
// from x1 and x2. The allocation tests share one failure counter in the allocator, which must be
// back at 0 before other code allocates.
BcdWork N(const char* text) { return geo_test_number(text); }
bool same(const BcdWork& a, const BcdWork& b) { return geo_test_same(a, b); }

class Square : public SCFunction {
 public:
  BcdWork* evaluate(BcdWork* r, const BcdWork& x) override { return &(*r = geo_num_mul(x, x)); }
};
class Reciprocal : public SCFunction {
 public:
  explicit Reciprocal(int sign) : sign_(sign) {}
  BcdWork* evaluate(BcdWork* r, const BcdWork& x) override {
    return &(*r = geo_num_mul(geo_num_from_int(sign_), geo_num_div(geo_num_from_int(1), x)));
  }

 private:
  int sign_;
};

// Stops after a fixed number of steps, always keeping [a, x2].
class KeepLeft : public GoldenSectionEvaluator {
 public:
  int32_t decide(GeoGoldenSection&, int32_t& side) override {
    side = 0;
    // The counter is compared before it grows: the first call answers go on and the second found,
    // so a run narrows the interval exactly once.
    return steps_++ == 1 ? kGeoSearchFound : kGeoSearchGoOn;
  }

 private:
  int steps_ = 0;
};

TEST(GeoSearch, GoldenSectionPlacesItsPointsWithFiveDigitRatios) {
  SCFunction identity;
  KeepLeft keep;
  GeoGoldenSection s;
  geo_golden_init(s, &identity, N("0"), N("1"), &keep);
  // With the ratios 0.38197 and 0.61803, x2 is 0.38197 + 0.38197 * 0.61803 = 0.6180389191. Keeping
  // [a, x2] makes x2 the new b and the old x1 the new x2, and the new x1 is 0.61803 * 0.38197 =
  // 0.2360689191.
  EXPECT_TRUE(same(s.x1, N("0.38197")));
  EXPECT_TRUE(same(s.x2, N("0.6180389191")));
  EXPECT_TRUE(same(s.fx2, s.x2));
  EXPECT_EQ(geo_golden_run(s), kGeoSearchFound);
  EXPECT_TRUE(same(s.b, N("0.6180389191")));
  EXPECT_TRUE(same(s.x2, N("0.38197")));
  EXPECT_TRUE(same(s.x1, N("0.2360689191")));
}

TEST(GeoSearch, RootEvaluatorStopsAtAZeroMidpoint) {
  RootEvaluator e(N("1E-6"), N("1E-10"));
  GeoBisection s{};
  // The interval is still 1 wide here, far above either tolerance, so only the zero value at m can
  // end the search.
  s.a = N("-1");
  s.m = N("0");
  s.fa = N("-1");
  s.fm = N("0");
  int32_t side = -7;
  EXPECT_EQ(e.decide(s, side), kGeoSearchFound);
  s.fm = geo_num_undefined();
  EXPECT_EQ(e.decide(s, side), kGeoSearchFailed);
}

// The jumps of 1/x over [-1, 2] grow towards the pole; -1/x rises on both
// sides of the first midpoint with s = +1.
TEST(GeoSearch, TwoSidedAsymptoteFollowsTheGrowingJump) {
  struct {
    int f_sign, s;
    int32_t want;
  } cases[] = {{1, 1, kGeoSearchFound}, {-1, 1, kGeoSearchFailed}, {-1, -1, kGeoSearchFound}};
  for (const auto& c : cases) {
    Reciprocal f(c.f_sign);
    TwoSidedAsymptoteEvaluator e(N("0"), N("1E-6"), c.s);
    GeoBisection s;
    // The midpoints have the form -1 + 3k/2^n, which is never 0 since 3k is no power of two. The
    // search therefore closes in on the pole without dividing by zero.
    geo_bisect_init(s, &f, N("-1"), N("2"), &e);
    const int32_t r = geo_bisect_run(s);
    EXPECT_EQ(r, c.want) << c.f_sign << " " << c.s;
    if (r == kGeoSearchFound) {
      EXPECT_TRUE(geo_num_less(geo_num_abs(s.m), N("1E-5"))) << c.f_sign << " " << c.s;
    }
  }
}

TEST(GeoSearch, GoldenEvaluatorsOnSquares) {
  Square sq;
  // The weight -1 turns the search to the lowest value, which x^2 has at 0, off the centre of [-1,
  // 2].
  OptimumEvaluator lowest(N("1E-6"), -1);
  GeoGoldenSection s;
  geo_golden_init(s, &sq, N("-1"), N("2"), &lowest);
  EXPECT_EQ(geo_golden_run(s), kGeoSearchFound);
  EXPECT_TRUE(geo_num_less(geo_num_abs(s.x1), N("1E-5")));
  // x^2 + 1 never comes up to zero when weighed by -1.
  class SquarePlusOne : public SCFunction {
   public:
    BcdWork* evaluate(BcdWork* r, const BcdWork& x) override {
      return &(*r = geo_num_add(geo_num_mul(x, x), geo_num_from_int(1)));
    }
  } sq1;
  SignChangeEvaluator change(N("1E-6"), -1);
  geo_golden_init(s, &sq1, N("-1"), N("2"), &change);
  EXPECT_EQ(geo_golden_run(s), kGeoSearchFailed);
}

TEST(GeoSearch, DomainBoundaryKeepsTheEdgeBetweenAAndB) {
  class Root : public SCFunction {
   public:
    BcdWork* evaluate(BcdWork* r, const BcdWork& x) override { return &(*r = geo_num_sqrt(x)); }
  } root;
  DomainBoundaryEvaluator e(N("1E-6"));
  GeoBisection s;
  // The first halving of [-1, 1] lands on 0, where the root is already defined, so the checks
  // below accept an end exactly at 0.
  geo_bisect_init(s, &root, N("-1"), N("1"), &e);
  EXPECT_EQ(geo_bisect_run(s), kGeoSearchFound);
  EXPECT_TRUE(geo_num_less(s.a, N("0")) || same(s.a, N("0")));
  EXPECT_FALSE(geo_num_less(s.b, N("0")));
  EXPECT_TRUE(geo_num_less(geo_num_sub(s.b, s.a), N("1E-5")));
}

TEST(GeoSearch, InterpolationWithoutMemoryIsUndefinedAndHasNoClone) {
  // The three points lie on x^2 + x + 1, so the value at 3 has to be 13.
  const BcdWork nodes[] = {N("0"), N("1"), N("2")}, values[] = {N("1"), N("3"), N("7")};
  geo_heap_fail_nth(1);
  SCLagrange starved(3, nodes, values);
  EXPECT_FALSE(starved.holds_points());
  EXPECT_EQ(geo_num_kind(starved.at(N("3"))), kGeoOther);
  EXPECT_EQ(starved.clone(), nullptr);
  // The second array failing frees the first.
  geo_heap_fail_nth(2);
  SCLagrange half(3, nodes, values);
  EXPECT_FALSE(half.holds_points());
  geo_heap_fail_nth(0);
  SCLagrange fed(3, nodes, values);
  ASSERT_TRUE(fed.holds_points());
  geo_heap_fail_nth(1);
  EXPECT_EQ(fed.clone(), nullptr);  // the clone object itself
  geo_heap_fail_nth(2);
  EXPECT_EQ(fed.clone(), nullptr);  // its first array
  geo_heap_fail_nth(0);
  SCFunction* copy = fed.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(same(copy->at(N("3")), N("13")));
  delete copy;
  // More than eight nodes take the tableau from the allocator.
  BcdWork many_nodes[9], many_values[9];
  // Nine points on y = x, one more than fit without an allocation; the object is built while
  // memory is available, so the failure set below strikes the evaluation alone.
  for (int i = 0; i < 9; ++i) many_nodes[i] = many_values[i] = geo_num_from_int(i);
  SCLagrange line(9, many_nodes, many_values);
  EXPECT_TRUE(same(line.at(N("4.5")), N("4.5")));
  geo_heap_fail_nth(1);
  EXPECT_EQ(geo_num_kind(line.at(N("4.5"))), kGeoOther);
  geo_heap_fail_nth(0);
}

TEST(GeoSearch, DerivativeOfOrderBelowOneIsAFirstDerivative) {
  Square sq;
  // Order 0 taken literally would give the function's own value 1 at x = 1; the first derivative
  // 2x gives 2.
  SCApproximateDerivative d(&sq, 0);
  EXPECT_TRUE(geo_num_less(geo_num_abs(geo_num_sub(d.at(N("1")), N("2"))), N("1E-9")));
}

}  // namespace
