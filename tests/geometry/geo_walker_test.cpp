// The step walker: how classify's answers grow and shrink the step, where
// the walk ends, and that a restored triple carries its own values.
#include <gtest/gtest.h>

#include "firmware/geometry/numerics/functions/geo_evaluators.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/numerics/walker/geo_walker.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {

BcdWork N(const char* text) { return geo_test_number(text); }
bool same(const BcdWork& a, const BcdWork& b) { return geo_test_same(a, b); }

class Counting : public SCFunction {
 public:
  BcdWork* evaluate(BcdWork* r, const BcdWork& x) override {
    ++calls;
    return &(*r = geo_num_mul(x, x));
  }
  int calls = 0;
};

// Answers the same every time, or 1 until the step reaches `until`.
class Fixed : public FunctionWalker {
 public:
  Fixed(SCFunction* f, int answer, const char* until = nullptr)
      : FunctionWalker(N("0"), N("10"), f, N("1"), true), answer_(answer), until_(until) {}
  int32_t classify() override {
    if (until_ && !geo_num_less(step_size, N(until_))) return 0;
    return answer_;
  }

 private:
  int answer_;
  const char* until_;
};

TEST(GeoWalker, ClassifyAnswersSettleTheStep) {
  struct {
    int answer;
    const char* step_after;  // after the first step() call
    const char *t0, *t1, *t2;
  } cases[] = {
      {0, "1", "0", "1", "2"},
      // Halving while above 0.01: 1, 0.5, ..., down to the first below 0.01.
      {-1, "0.0078125", "0", "0.0078125", "0.015625"},
      // Doubling while below 5 and t0 < 10 - 2h: 1, 2, 4, 8 (8 is not below 5).
      {1, "8", "0", "8", "16"},
  };
  for (const auto& c : cases) {
    Counting f;
    Fixed w(&f, c.answer);
    EXPECT_EQ(w.step(), 1) << c.answer;
    EXPECT_TRUE(same(w.step_size, N(c.step_after))) << c.answer;
    EXPECT_TRUE(same(w.points[0], N(c.t0))) << c.answer;
    EXPECT_TRUE(same(w.points[1], N(c.t1))) << c.answer;
    EXPECT_TRUE(same(w.points[2], N(c.t2))) << c.answer;
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(same(w.values[k], geo_num_mul(w.points[k], w.points[k]))) << c.answer;
  }
}

TEST(GeoWalker, ATooFineStepFallsBackToTheLastTripleThatAnsweredOne) {
  Counting f;
  Fixed w(&f, 1, "4");  // 1 at steps 1 and 2, 0 from 4 on
  w.step();
  EXPECT_TRUE(same(w.step_size, N("2")));
  EXPECT_TRUE(same(w.points[2], N("4")));
  EXPECT_TRUE(same(w.values[2], N("16")));
}

TEST(GeoWalker, TheWalkEndsOnceT0PassesTheEnd) {
  Counting f;
  Fixed w(&f, 0);
  int steps = 0;
  while (w.step()) ++steps;
  // Triples start at 0, 2, 4, 6, 8; the one from 10 ends the walk.
  EXPECT_EQ(steps, 5);
  EXPECT_TRUE(same(w.points[0], N("10")));
  EXPECT_EQ(f.calls, 1 + 2 * 6);
}

TEST(GeoWalker, GeometricBoundaryNeedsBothFunctionsDefined) {
  class Root : public SCFunction {
   public:
    BcdWork* evaluate(BcdWork* r, const BcdWork& x) override { return &(*r = geo_num_sqrt(x)); }
  } root;
  class Shifted : public SCFunction {
   public:
    BcdWork* evaluate(BcdWork* r, const BcdWork& x) override {
      return &(*r = geo_num_sqrt(geo_num_sub(x, geo_num_from_int(1))));
    }
  } shifted;
  // f is defined from 0 on, g from 1 on: the pair from 1 on.
  GeometricDomainBoundaryEvaluator e(N("1E-6"));
  GeoBisection s;
  geo_bisect_init_pair(s, N("-2"), N("3"), root.at(N("-2")), root.at(N("3")), shifted.at(N("-2")), shifted.at(N("3")),
                       &root, &shifted, &e);
  EXPECT_EQ(geo_bisect_run(s), kGeoSearchFound);
  EXPECT_TRUE(geo_num_less(geo_num_abs(geo_num_sub(s.b, N("1"))), N("1E-5")));
}

}  // namespace
