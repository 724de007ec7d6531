// The graph engine in-process: walks that cannot move, the tracer's
// classify and break searches, extents, the path cache's strokes and
// limits, data-set copies, and what happens when an allocation fails.
#include <gtest/gtest.h>

#include <cstring>

#include "firmware/geometry/numerics/datasets/geo_dataset.h"
#include "firmware/geometry/numerics/functions/cas_expression_function.h"
#include "firmware/geometry/numerics/graph/geo_graph.h"
#include "firmware/geometry/numerics/graph/geo_graph_paint.h"
#include "firmware/geometry/numerics/graph/graph_walker.h"
#include "firmware/geometry/numerics/graph/pixel_path_cache.h"
#include "firmware/geometry/numerics/memory/geo_heap.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/numerics/walker/geo_walker.h"
#include "host/core/calc_ram.h"
#include "tests/geometry/geo_test_numbers.h"

namespace {

BcdWork N(const char* text) { return geo_test_number(text); }
bool near(const BcdWork& a, const char* b, const char* within) {
  return geo_num_less(geo_num_abs(geo_num_sub(a, N(b))), N(within)) == 1;
}

// A walker whose classify always gives the same answer.
class Constant : public VariableStepWalker {
 public:
  Constant(const char* a, const char* b, const char* h, int answer)
      : VariableStepWalker(N(a), N(b), N(h), true), answer_(answer) {}
  int32_t classify() override { return answer_; }

 private:
  int answer_;
};

TEST(GeoGraphWalk, AStepLostInTheDigitsEndsTheWalk) {
  // 1E5 holds nine decimals: a step of 5E-11 never moves t0 or t2.
  for (int answer : {-1, 0, 1}) {
    Constant w("1E5", "100000.00000001", "5E-11", answer);
    int steps = 0;
    while (w.step() && steps < 10) ++steps;
    EXPECT_LT(steps, 10) << answer;
  }
  // A walk that moves is not cut short.
  Constant moving("0", "1", "0.1", 0);
  int steps = 0;
  while (moving.step()) ++steps;
  EXPECT_EQ(steps, 5);  // triples from 0, 0.2, 0.4, 0.6, 0.8; the one from 1 ends
}

TEST(GeoGraphWalk, TheEndAllowsOneTenBillionth) {
  struct {
    const char* end;
    int steps;  // before step() answers 0, triples starting 0, 2, 4, ...
  } cases[] = {{"4.00000000005", 2}, {"4.0000000002", 3}};
  for (const auto& c : cases) {
    Constant w("0", c.end, "1", 0);
    int steps = 0;
    while (w.step()) ++steps;
    EXPECT_EQ(steps, c.steps) << c.end;
  }
}

// y = f(t) (or a curve) given by plain functions of the number operations.
using Body = BcdWork (*)(const BcdWork&);
class BodyGraph : public GeoGraph {
 public:
  explicit BodyGraph(Body y, Body x = nullptr) : y_(y), x_(x) {}
  BcdWork x_at(const BcdWork& t) override { return x_ ? x_(t) : t; }
  BcdWork y_at(const BcdWork& t) override { return y_(t); }
  int32_t is_function_graph() const override { return x_ ? 0 : 1; }
  GeoGraph* clone() const override { return new (std::nothrow) BodyGraph(y_, x_); }

 private:
  Body y_, x_;
};

BcdWork recip(const BcdWork& t) { return geo_num_div(geo_num_from_int(1), t); }
BcdWork root(const BcdWork& t) { return geo_num_sqrt(t); }
BcdWork square(const BcdWork& t) { return geo_num_mul(t, t); }
BcdWork line(const BcdWork& t) { return geo_num_add(geo_num_mul(geo_num_from_int(2), t), geo_num_from_int(1)); }
BcdWork inverse_square(const BcdWork& t) { return recip(square(t)); }
BcdWork square_plus_one(const BcdWork& t) { return geo_num_add(square(t), geo_num_from_int(1)); }

// A tracer from numbers over -10..10 with its three samples set.
struct At {
  At(GeoGraph* g, const char* t0, const char* t1, const char* t2)
      : w(g, {N("-10"), N("10")}, N("1"), N("0.01"), N("0.01"), {N("-10"), N("10"), N("10"), N("-10"), 1}) {
    w.set_point(0, N(t0));
    w.set_point(1, N(t1));
    w.set_point(2, N(t2));
  }
  GraphWalker w;
};

TEST(GeoGraphTracer, ClassifyByDefinednessThenDeviation) {
  BodyGraph roots(root), lines(line), squares(square);
  struct {
    GeoGraph* graph;
    const char *t0, *t1, *t2;
    int32_t answer;
  } cases[] = {
      {&roots, "-3", "-2", "-1", 1},      // nothing defined: the step may grow
      {&roots, "-1", "0.5", "2", -1},     // the edge of the domain: refine
      {&roots, "-1", "-0.5", "2", -1},    // one defined point
      {&lines, "0", "1", "2", 1},         // a straight line
      {&squares, "0", "1", "2", -1},      // off the chord by 1: above five resolutions
      {&squares, "0", "0.1", "0.2", 0},   // off by 0.01: between the limits
      {&squares, "0", "0.05", "0.1", 1},  // off by 0.0025: below the resolution
  };
  for (const auto& c : cases) {
    EXPECT_EQ(At(c.graph, c.t0, c.t1, c.t2).w.classify(), c.answer) << c.t0 << " " << c.t1 << " " << c.t2;
  }
}

TEST(GeoGraphTracer, TheLargerDeviationCountsOnACurve) {
  // x = t^2, y = 2t + 1: straight in y, bent in x.
  BodyGraph curve(line, square);
  At at(&curve, "0", "1", "2");
  EXPECT_EQ(at.w.check_x_deviation, 1u);
  EXPECT_EQ(at.w.classify(), -1);
}

TEST(GeoGraphTracer, BreakSearches) {
  BodyGraph recips(recip), roots(root), inverse_squares(inverse_square);
  struct {
    GeoGraph* graph;
    const char *t0, *t1, *t2;
    bool found;
    const char* at;  // where, within 1E-3
  } cases[] = {
      {&recips, "-0.1", "0.05", "0.2", true, "0"},           // a two-sided asymptote
      {&roots, "-1", "0.5", "2", true, "0"},                 // the domain boundary
      {&inverse_squares, "-0.1", "0.01", "0.1", true, "0"},  // a one-sided asymptote
      {&roots, "1", "2", "3", false, nullptr},               // smooth
      {&recips, "1", "2", "3", false, nullptr},              // no jump of slope
  };
  for (const auto& c : cases) {
    At at(c.graph, c.t0, c.t1, c.t2);
    BcdWork t = geo_num_undefined();
    EXPECT_EQ(at.w.find_special_point(&t), c.found) << c.t0 << " " << c.t2;
    if (c.found) {
      EXPECT_TRUE(near(t, c.at, "1E-3")) << c.t0 << " " << c.t2;
    }
  }
}

TEST(GeoGraphTracer, AnInfiniteEndIsTheBreak) {
  BcdWork t[3] = {N("0"), N("1"), N("2")};
  BcdWork y[3] = {geo_num_plus_inf(), N("0"), N("100")};
  BcdWork at = geo_num_undefined();
  BodyGraph g(recip);
  SCGraphY fy(&g);
  ASSERT_TRUE(find_function_break({nullptr, &fy, N("1E-6")}, t, y, &at));
  EXPECT_TRUE(geo_test_same(at, N("0")));
}

TEST(GeoGraphTracer, ACurveThatTurnsSmoothlyHasNoBreak) {
  // x = -(t - 1)^2 turns back at t = 1; y creeps on. Both two-sided
  // searches fail, so the piece is drawn.
  BodyGraph curve([](const BcdWork& t) { return geo_num_mul(t, N("0.001")); },
                  [](const BcdWork& t) { return geo_num_neg(square(geo_num_sub(t, N("1")))); });
  At at(&curve, "0", "1", "2");
  EXPECT_TRUE(graph_turns_back(at.w.xs, at.w.ys));
  BcdWork t;
  EXPECT_FALSE(at.w.find_special_point(&t));
}

TEST(GeoGraphTracer, SlopeJumpNeedsSizeAndOppositeSlopes) {
  struct {
    const char *y0, *y1, *y2;
    bool found;
    int32_t direction;
  } cases[] = {
      {"0", "10", "0", true, 1},    // up then down: j = -10
      {"0", "-10", "0", true, -1},  // down then up
      {"0", "9", "0", false, 0},    // |j| = 9
      {"0", "10", "30", false, 0},  // both slopes positive
  };
  const BcdWork t[3] = {N("0"), N("1"), N("2")};
  for (const auto& c : cases) {
    const BcdWork y[3] = {N(c.y0), N(c.y1), N(c.y2)};
    const GraphSlopeJump j = graph_slope_jump(t, y);
    EXPECT_EQ(j.found, c.found) << c.y1;
    if (c.found) {
      EXPECT_EQ(j.direction, c.direction) << c.y1;
    }
  }
  const BcdWork undefined[3] = {geo_num_undefined(), N("1"), geo_num_undefined()};
  EXPECT_FALSE(graph_slope_jump(t, undefined).found);
}

TEST(GeoGraphEngine, ACurveTallerThanTheWindowKeepsOneWindowHeight) {
  // 1 .. 101 over the default window -10 .. 10; every sample counts, so
  // the one at x = 0 takes the bottom down to the curve's least value.
  BodyGraph g(square_plus_one);
  NumRect r{};
  ASSERT_TRUE(g.curve_extent(&r));
  EXPECT_TRUE(geo_test_same(r.bottom, N("1")));
  EXPECT_TRUE(geo_test_same(geo_num_sub(r.top, r.bottom), N("20")));
  EXPECT_TRUE(geo_test_same(r.left, N("-10")));
  // An undefined start: no extent; the window extent passes over it.
  BodyGraph roots(root);
  EXPECT_FALSE(roots.curve_extent(&r));
  NumRect w{};
  int32_t started = 0;
  geo_graph_window_extent(&roots, &w, &started);
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(geo_num_is_negative(w.left));
}

TEST(GeoGraphEngine, FitClampsFarSamplesAndWidensFlatOnes) {
  BodyGraph far([](const BcdWork& t) { return geo_num_mul(t, N("1E7")); });  // -1E8 .. 1E8
  geo_graph_fit_to_contents(&far);
  EXPECT_TRUE(geo_test_same(far.y_min, N("-1.3E5")));
  EXPECT_TRUE(geo_test_same(far.y_max, N("1.3E5")));
  BodyGraph flat([](const BcdWork&) { return N("3"); });
  GeoRange x, y;
  flat.fit_window(&x, &y);
  EXPECT_TRUE(geo_test_same(y.low, N("2.9999")));
  EXPECT_TRUE(geo_test_same(y.high, N("3.0001")));
  // No finite value at all: (0, 0), widened like a flat range.
  BodyGraph nothing([](const BcdWork&) { return geo_num_undefined(); });
  nothing.fit_window(&x, &y);
  EXPECT_TRUE(geo_test_same(y.low, N("-0.0001")));
}

TEST(GeoGraphEngine, SnapToAnEndHidesTheMarker) {
  BodyGraph g(line);
  g.place_marker(N("2"));
  EXPECT_TRUE(g.marker_placed());
  g.marker_point = {N("20"), N("100")};  // nearest to the end at x = 10
  g.snap_marker();
  EXPECT_FALSE(g.marker_placed());
  EXPECT_TRUE(near(g.marker_point.x, "10", "0.5"));
}

TEST(GeoGraphEngine, NoAdaptorNothingTraced) {
  ASSERT_TRUE(calc_memory_create());  // the screen that the trace draws on
  GeoDrawContext canvas{};
  NumRect view = {N("-10"), N("10"), N("10"), N("-10"), 1};
  geo_draw_context_init(&canvas, view);
  geo_draw_context_set_window(&canvas, 0, 0, 383, 191);
  geo_view_show_rect(&canvas, view);
  for (uint32_t failing : {1u, 2u}) {
    BodyGraph g(line);
    PixelPathCache cache;
    geo_heap_fail_nth(failing);
    geo_graph_draw_curve(&g, canvas, &cache, 1);
    geo_heap_fail_nth(0);
    EXPECT_EQ(cache.empty, 1) << failing;
    geo_heap_fail_nth(failing);
    EXPECT_EQ(g.hit_test(view), 0) << failing;
    geo_heap_fail_nth(0);
    NumRect r{};
    geo_heap_fail_nth(failing);
    EXPECT_FALSE(g.curve_extent(&r)) << failing;
    geo_heap_fail_nth(0);
  }
  // With memory the same graph draws and hits.
  BodyGraph g(line);
  PixelPathCache cache;
  geo_graph_draw_curve(&g, canvas, &cache, 1);
  EXPECT_EQ(cache.empty, 0);
  EXPECT_EQ(g.hit_test(view), 1);
}

TEST(GeoPixelCache, StrokesLonePointsAndLimits) {
  PixelPathCache c;
  // A lone stroke start followed by another start draws nothing.
  ASSERT_EQ(pixcache_append(&c, {1, 1}, true), 1);
  ASSERT_EQ(pixcache_append(&c, {2, 2}, true), 1);
  ASSERT_EQ(pixcache_append(&c, {3, 3}, false), 1);
  // The packing's extremes come back with their sign; one beyond is not kept.
  pixcache_add_segment(&c, {-16384, 16383}, {16383, -16384});
  pixcache_add_segment(&c, {0, 0}, {16384, 0});
  c.read_block = c.read_pos = 0;
  int32_t s[4];
  ASSERT_EQ(pixcache_next_segment(&c, s), 1);
  EXPECT_EQ(s[0], 2);
  EXPECT_EQ(s[2], 3);
  ASSERT_EQ(pixcache_next_segment(&c, s), 1);
  EXPECT_EQ(s[0], -16384);
  EXPECT_EQ(s[1], 16383);
  EXPECT_EQ(s[2], 16383);
  EXPECT_EQ(s[3], -16384);
  EXPECT_EQ(pixcache_next_segment(&c, s), 0);
  // A block that cannot be opened refuses the point and keeps the rest.
  pixcache_clear(&c);
  geo_heap_fail_nth(1);
  EXPECT_EQ(pixcache_append(&c, {5, 5}, true), 0);
  geo_heap_fail_nth(0);
  EXPECT_EQ(c.empty, 1);
  EXPECT_EQ(c.blocks.size(), 0);
}

TEST(GeoPixelCache, TrimDeletesEmptyBlocksAndKeepsSmallerCapacity) {
  PixelPathCache c;
  for (int k = 0; k < 300; ++k) pixcache_add_segment(&c, {k, 0}, {k, 1});  // 600 points, 3 blocks
  EXPECT_EQ(c.blocks.size(), 3);
  pixcache_rewind(&c);
  for (int k = 0; k < 10; ++k) pixcache_add_segment(&c, {k, 0}, {k, 1});
  pixcache_trim(&c);
  ASSERT_EQ(c.blocks.size(), 1);
  EXPECT_EQ(static_cast<PixelPathBlock*>(c.blocks.at(0))->capacity, 20);
}

TEST(GeoDataSets, CopiesKeepValuesAndWholeCharacters) {
  SimpleDataSet s(3);
  for (const char* v : {"1", "2", "3"}) EXPECT_TRUE(s.append(N(v)));
  EXPECT_FALSE(s.append(N("4")));  // full
  // 14 plain bytes, then a two-byte character that would need bytes 14 and 15.
  std::memset(s.name, 'A', 14);
  s.name[14] = static_cast<char>(0xE5);
  s.name[15] = 0;
  DataSet* copy = s.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->count(), 3);
  EXPECT_TRUE(geo_test_same(copy->value(2), N("3")));
  EXPECT_EQ(std::strlen(copy->name), 14u);
  delete copy;
  RangeDataSet r(N("1"), N("0.5"), 4);
  std::strcpy(r.name, "T");
  DataSet* rc = r.clone();
  ASSERT_NE(rc, nullptr);
  EXPECT_TRUE(geo_test_same(rc->value(3), N("2.5")));
  EXPECT_STREQ(rc->name, "T");
  EXPECT_TRUE(geo_test_same(dataset_interpolate(r, 1, N("0.25")), N("1.625")));
  delete rc;
  geo_heap_fail_nth(1);
  EXPECT_EQ(s.clone(), nullptr);
  geo_heap_fail_nth(2);  // the copy's array
  EXPECT_EQ(s.clone(), nullptr);
  geo_heap_fail_nth(0);
}

TEST(GeoExpressionFunction, CloneCopiesAllBytes) {
  CASExpressionFunction f("X");
  f.expression[200] = 0x55;  // behind the terminator
  SCFunction* copy = f.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::memcmp(static_cast<CASExpressionFunction*>(copy)->expression, f.expression, kCasExpressionSize), 0);
  delete copy;
}

}  // namespace

// A tick label whose anchor lies far outside any pixel range (the pixel
// saturates at the int limits) gives a box without overflowing and draws
// nothing.
TEST(GeoGraphLabels, AFarAnchorNeitherOverflowsNorDraws) {
  ASSERT_TRUE(calc_memory_create());
  GeoDrawContext canvas{};
  NumRect view = {N("-10"), N("10"), N("10"), N("-10"), 1};
  geo_draw_context_init(&canvas, view);
  geo_draw_context_set_window(&canvas, 0, 0, 383, 191);
  geo_view_show_rect(&canvas, view);
  for (const char* far : {"1E90", "-1E90"}) {
    const CPRect y = geo_graph_label_y_tick(canvas, N(far), N(far));
    EXPECT_LE(y.left, y.right) << far;
    EXPECT_TRUE(y.right < 0 || y.left > 383) << far;
    const CPRect x = geo_graph_label_x_tick(canvas, N(far), N(far));
    EXPECT_LE(x.top, x.bottom) << far;
    EXPECT_TRUE(x.bottom < 0 || x.top > 191) << far;
  }
}

// A marker label box at a saturated pixel (a marker far beyond a huge
// window) or with an absurd width stays ordered and off screen instead of
// wrapping round.
TEST(GeoGraphLabels, AMarkerBoxAtASaturatedPixelStaysOrdered) {
  constexpr int32_t kMax = 2147483647, kMin = -2147483647;
  const struct {
    int32_t px, py, w;
  } cases[] = {{kMax, kMax, 40}, {kMin, kMin, 40}, {kMax, kMin, kMax}, {100, 50, kMax}};
  for (const auto& c : cases) {
    for (int32_t code = 0; code < 8; ++code) {
      const CPRect b = geo_marker_label_box(code, c.px, c.py, c.w);
      EXPECT_LE(b.left, b.right) << code << " " << c.px << " " << c.w;
      EXPECT_LE(b.top, b.bottom) << code << " " << c.py;
    }
  }
  const CPRect far = geo_marker_label_box(1, kMax, 50, 40);
  EXPECT_GT(far.left, 383);
}
