// The distribution graphs' pieces that need no keys: the density
// evaluators against Python's densities, the F quantile at its edges and
// against the distribution's own inverse, the curve entries of the tests
// (regions, two-sided and F bounds, a redraw that keeps the ANOVA means),
// the window presets, the X input's first keys and the hidden value line.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/text/num_text.h"
#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statapp/graph/stat_curve.h"
#include "firmware/statapp/graph/stat_dgraph.h"
#include "firmware/statcalc/dist/f/dist_f.h"
#include "firmware/statcalc/tests/records/test_records.h"
#include "firmware/storage/matrices/matrices.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"
#include "tests/stat/stat_fixture.h"

namespace {
BcdReal real(const char* text) { return num_real_from_text(text); }
// A stored real read from its nibbles: sign and exponent + 100, then 15
// digits; NaN for an error value.
double as_double(const BcdReal& r) {
  auto nib = [&](int i) { return (r.bytes[i / 2] >> (i % 2 ? 0 : 4)) & 15; };
  if (r.bytes[0] == 0xF0) return std::nan("");
  double mantissa = 0;
  for (int i = 17; i >= 3; --i) mantissa = mantissa / 10 + nib(i);
  if (mantissa == 0) return 0;
  const int s = nib(0);
  const int exponent = (s % 5) * 100 + nib(1) * 10 + nib(2) - 100;
  const double v = mantissa * std::pow(10.0, exponent);
  return s >= 5 ? -v : v;
}
// A stored window needs a T pitch.
void with_t_pitch(uint8_t* window) {
  const BcdReal pitch = num_real_from_text("0.1");
  std::memcpy(window + 9 * 12, pitch.bytes, 12);
}
BcdReal of_double(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", v);
  return real(text);
}

class StatGraphTest : public StatTest {
 protected:
  void SetUp() override {
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    StatTest::SetUp();
    key_set_wait_hooks(nullptr, nullptr);
    key_flush();
    popup_stack_reset();
    table = graph_func_table_take(&screen);
    curve = static_cast<StatCurveData*>(host_heap_alloc(sizeof(StatCurveData)));
    ASSERT_TRUE(table && curve);
    std::memset(curve, 0, sizeof *curve);
  }
  // The curve of a kind with up to two parameters, C computed.
  void curve_of(int kind, const char* a, const char* b = nullptr) {
    curve->params = {};
    curve->params.v[0] = real(a);
    if (b) curve->params.v[1] = real(b);
    if (kind == CURVE_T) stat_curve_t_const(&curve->params);
    if (kind == CURVE_CHI2) stat_curve_chi2_const(&curve->params);
    if (kind == CURVE_F) stat_curve_f_const(&curve->params);
    table[0] = {};
    table[0].expression = stat_curve_builtin(kind);
    table[0].type = kStatCurveType;
    table[0].style = kStatCurveStyle;
    table[0].reserved = hnd_from_ptr(curve);
  }
  GraphScreen screen = {};
  GraphFuncTableEntry* table = nullptr;
  StatCurveData* curve = nullptr;
};

TEST_F(StatGraphTest, EvaluatorsGiveTheDensities) {
  struct Case {
    int kind;
    const char *a, *b, *x;
    double density;
  };
  const Case cases[] = {
      {CURVE_T, "5", nullptr, "-2", 0.0650903103262164},
      {CURVE_T, "5", nullptr, "0", 0.3796066898224941},
      {CURVE_T, "1", nullptr, "1.5", 0.09794150344116634},
      {CURVE_T, "30", nullptr, "0.7", 0.3077733310424145},
      {CURVE_CHI2, "4", nullptr, "2", 0.18393972058572114},
      {CURVE_CHI2, "1", nullptr, "0.5", 0.43939128946772227},
      {CURVE_CHI2, "100", nullptr, "98", 0.028447456653125765},
      {CURVE_CHI2, "7", nullptr, "0", 0.0},
      {CURVE_CHI2, "3", nullptr, "-1", 0.0},
      {CURVE_F, "3", "7", "0.5", 0.612358130277212},
      {CURVE_F, "10", "4", "2", 0.16744898834019264},
      {CURVE_F, "1", "1", "3", 0.04594407461848265},
      {CURVE_F, "5", "5", "0", 0.0},
      {CURVE_NORMAL, "2", "1", "1", 0.19947114020071635},
      {CURVE_NORMAL, "2", "1", "4", 0.06475879783294587},
      {CURVE_NORMAL, "0.5", "-3", "-2", 0.10798193302637613},
      {CURVE_STD_NORMAL, "0", nullptr, "0", 0.398942280401432},
  };
  for (const Case& c : cases) {
    curve_of(c.kind, c.a, c.b);
    const double got = as_double(stat_curve_value(&screen, real(c.x)));
    EXPECT_NEAR(got, c.density, 1e-12 + 1e-11 * c.density) << c.kind << " " << c.a << " at " << c.x;
  }
}

TEST_F(StatGraphTest, FQuantileEdgesAndMethods) {
  StatFQuantile q = {};
  q.d1 = real("4"), q.d2 = real("9");
  q.alpha = real("1");
  ASSERT_EQ(stat_inv_f_upper(&q), 0);
  EXPECT_TRUE(num_sign(&q.x) == kNum3Equal);
  q.alpha = real("1E-15");
  ASSERT_EQ(stat_inv_f_upper(&q), 0);
  EXPECT_EQ(as_double(q.x), 1e99);

  // The bisection against the distribution's own inverse.
  struct Case {
    const char *d1, *d2, *alpha;
  };
  for (const Case& c :
       {Case{"4", "9", "0.05"}, Case{"1", "1", "0.3"}, Case{"7", "2", "0.9"}, Case{"30", "30", "0.01"}}) {
    q = {};
    q.d1 = real(c.d1), q.d2 = real(c.d2), q.alpha = real(c.alpha);
    ASSERT_EQ(stat_inv_f_upper(&q), 0) << c.d1 << " " << c.d2;
    BcdWork area, n, d, out;
    num_to_work(&q.alpha, &area);
    num_to_work(&q.d1, &n);
    num_to_work(&q.d2, &d);
    ASSERT_EQ(dist_inv_f_search(area, n, d, &out), 0);
    BcdReal expected;
    num_from_work(&out, &expected);
    EXPECT_NEAR(as_double(q.x), as_double(expected), 1e-4 * as_double(expected)) << c.d1 << " " << c.d2;
  }

  // Above 30 degrees of freedom the approximation; close to the bisection
  // at the edge of its range.
  q = {};
  q.d1 = real("30"), q.d2 = real("30"), q.alpha = real("0.05");
  ASSERT_EQ(stat_inv_f_upper(&q), 0);
  const double bisected = as_double(q.x);
  ASSERT_EQ(stat_inv_f_paulson(&q), 0);
  EXPECT_NEAR(as_double(q.x), bisected, 0.01 * bisected);
  q.d1 = real("31");
  ASSERT_EQ(stat_inv_f_upper(&q), 0);
  const double upper = as_double(q.x);
  ASSERT_EQ(stat_inv_f_paulson(&q), 0);
  EXPECT_EQ(as_double(q.x), upper);
}

TEST_F(StatGraphTest, FSeriesClosedForms) {
  StatFQuantile q = {};
  for (double u : {0.2, 0.5, 0.9}) {
    q.d1 = real("2"), q.d2 = real("4"), q.x = of_double(u);
    ASSERT_EQ(stat_f_prob_series(&q), 0);
    EXPECT_NEAR(as_double(q.zq), u * u, 1e-13);
    q.d1 = real("1"), q.d2 = real("1");
    ASSERT_EQ(stat_f_prob_series(&q), 0);
    EXPECT_NEAR(as_double(q.zq), 1 - 2 / M_PI * std::atan(std::sqrt((1 - u) / u)), 1e-13);
  }
  // The probit polynomial: the upper-tail quantile, negative above 1/2.
  q.alpha = real("0.025");
  ASSERT_EQ(stat_norm_quantile_poly(&q), 0);
  EXPECT_NEAR(as_double(q.zq), 1.959963984540054, 1e-6);
  q.alpha = real("0.975");
  ASSERT_EQ(stat_norm_quantile_poly(&q), 0);
  EXPECT_NEAR(as_double(q.zq), -1.959963984540054, 1e-6);
}

TEST_F(StatGraphTest, FTwoTailBounds) {
  BcdReal pair[2];
  ASSERT_EQ(stat_f_two_tail_bounds(real("5"), real("10"), real("0"), pair), 0);
  EXPECT_TRUE(num_sign(&pair[0]) == kNum3Equal);
  EXPECT_EQ(as_double(pair[1]), 1e99);
  ASSERT_EQ(stat_f_two_tail_bounds(real("5"), real("10"), real("0.1"), pair), 0);
  EXPECT_LT(as_double(pair[0]), 1.0);
  EXPECT_GT(as_double(pair[1]), 1.0);
}

// A 2-Sample FTest record with the not-equal alternative.
TwoSampleFRecord f_record(const char* f, const char* n1, const char* n2, const char* p) {
  TwoSampleFRecord r = {};
  r.cond.set(0);
  r.f = real(f), r.n1 = real(n1), r.n2 = real(n2), r.p = real(p);
  return r;
}

TEST_F(StatGraphTest, TwoSampleFBounds) {
  alignas(4) uint8_t record[kStatFRecordSize] = {};
  auto r = f_record("1", "8", "8", "1");
  std::memcpy(record, &r, sizeof r);
  ASSERT_EQ(stat_curve_entry(51, record, 0, kDgraphDraw, table, curve), 0);
  EXPECT_EQ(as_double(curve->bounds[0]), 1.0);
  EXPECT_EQ(as_double(curve->bounds[1]), 1.0);
  EXPECT_EQ(table[0].type, kStatCurveType | 0x30);
  // Kept after the outputs and read back by a redraw.
  EXPECT_EQ(std::memcmp(record + kStatFBoundsAt, curve->bounds, 24), 0);
  std::memset(record + kStatFBoundsAt, 0, 24);
  ASSERT_EQ(stat_curve_entry(51, record, 0, kDgraphRedraw, table, curve), 0);
  EXPECT_EQ(as_double(curve->bounds[1]), 0.0);

  // F = 2 above 1: the upper bound becomes the statistic.
  r = f_record("2", "8", "12", "0.3");
  std::memcpy(record, &r, sizeof r);
  ASSERT_EQ(stat_curve_entry(51, record, 0, kDgraphDraw, table, curve), 0);
  EXPECT_EQ(as_double(curve->bounds[1]), 2.0);
  EXPECT_LT(as_double(curve->bounds[0]), 1.0);

  // Sample sizes of 1e13 are refused before anything is drawn.
  r = f_record("2", "1E13", "12", "0.3");
  std::memcpy(record, &r, sizeof r);
  key_push_code(KEY_EXIT, 2);  // closes the error box
  EXPECT_EQ(stat_curve_entry(51, record, 0, kDgraphDraw, table, curve), kStatCurveRefused);
}

TEST_F(StatGraphTest, TestRegionsAndBounds) {
  struct Case {
    int32_t alt;
    const char* z;
    uint32_t region;
    double lower, upper;
    uint8_t style;
  };
  const Case cases[] = {
      {1, "1.5", 0x00, 1.5, 1.5, 2}, {-1, "1.5", 0x10, 1.5, 1.5, 2}, {0, "1.5", 0x30, -1.5, 1.5, 2},
      {0, "-2", 0x30, -2, 2, 2},     {0, "0", 0x30, 0, 0, 2},        {2, "1", 0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    OneSampleZRecord r = {};
    r.cond.set(c.alt);
    r.z = real(c.z);
    ASSERT_EQ(stat_curve_entry(53, reinterpret_cast<uint8_t*>(&r), 0, kDgraphDraw, table, curve), 0);
    EXPECT_EQ(table[0].style, c.style) << c.alt;
    if (!c.style) continue;
    EXPECT_EQ(table[0].type, kStatCurveType | c.region) << c.alt;
    EXPECT_EQ(as_double(curve->bounds[0]), c.lower) << c.alt << " " << c.z;
    EXPECT_EQ(as_double(curve->bounds[1]), c.upper) << c.alt << " " << c.z;
    EXPECT_EQ(table[0].expression, stat_curve_builtin(CURVE_STD_NORMAL));
  }
  // The chi-square tests shade the right tail whatever Alt holds.
  EXPECT_EQ(stat_graph_number(50), SGN_CHI2_TEST);
  EXPECT_EQ(stat_graph_number(82), SGN_CHI2_GOF);
  EXPECT_EQ(stat_graph_number(69), SGN_NONE);
}

TEST_F(StatGraphTest, AnovaRedrawKeepsTheMeans) {
  // A 2 x 2 table of means left by an earlier computation.
  ASSERT_EQ(var_mat_create(kMatAns, 2, 2, 1), 0);
  const char* means[4] = {"1", "2", "3", "5"};
  for (uint32_t k = 0; k < 4; ++k) {
    CalcValue v = {};
    const BcdReal m = real(means[k]);
    std::memcpy(v.b, m.bytes, 12);
    ASSERT_EQ(var_mat_store_element(kMatAns, k / 2 + 1, k % 2 + 1, &v, 1), 0);
  }
  for (int32_t list : {101, 102})
    for (uint32_t i = 1; i <= 2; ++i) {
      const BcdReal level = real(i == 1 ? "10" : "20");
      ASSERT_EQ(stat_put_list_element(list, i, &level), 0);
    }
  alignas(4) uint8_t record[236] = {};  // no lists: a new computation would fail
  ASSERT_EQ(stat_curve_entry(52, record, 2, kDgraphRedraw, table, curve), 0);
  EXPECT_EQ(table[0].type, kStatMeansType);
  BcdReal m;
  ASSERT_TRUE(stat_anova_cell(2, 2, &m));
  EXPECT_EQ(as_double(m), 5.0);

  // Its window: levels 1..2 widened by a twentieth, means by a third.
  g_stat_dgraph = {};
  g_stat_dgraph.number = SGN_ANOVA;
  g_stat_dgraph.curve = curve;
  uint8_t w[132] = {};
  with_t_pitch(w);
  ASSERT_EQ(stat_dgraph_preset_window(w, &g_stat_dgraph), 0);
  BcdReal v[7];
  std::memcpy(v, w, sizeof v);
  EXPECT_NEAR(as_double(v[0]), 0.95, 1e-12);
  EXPECT_NEAR(as_double(v[1]), 2.05, 1e-12);
  EXPECT_NEAR(as_double(v[4]), 1 - 4.0 / 3, 1e-12);
  EXPECT_NEAR(as_double(v[5]), 5 + 4.0 / 3, 1e-12);
  EXPECT_NEAR(as_double(v[3]), 1.1 / 378, 1e-14);
}

TEST_F(StatGraphTest, PresetsKeepOrAdjustTheWindow) {
  g_stat_dgraph = {};
  g_stat_dgraph.curve = curve;
  g_stat_dgraph.screen.function_table = screen.function_table;
  uint8_t w[132] = {};
  with_t_pitch(w);
  BcdReal v[7];
  // Chi-square with k <= 2 keeps preset B; F with d1 <= 2 keeps preset C.
  for (int number : {SGN_CHI2_PD, SGN_F_PD}) {
    g_stat_dgraph.number = number;
    curve_of(number == SGN_CHI2_PD ? CURVE_CHI2 : CURVE_F, "2", "5");
    ASSERT_EQ(stat_dgraph_preset_window(w, &g_stat_dgraph), 0);
    std::memcpy(v, w, sizeof v);
    EXPECT_EQ(as_double(v[1]), number == SGN_CHI2_PD ? 11.5 : 5.8);
  }
  // SETUP byte 32 = 1 keeps a DIST window, not a TEST one.
  g_setup_record[32] = 1;
  std::memset(w, 0, sizeof w);
  with_t_pitch(w);
  g_stat_dgraph.number = SGN_CHI2_PD;
  ASSERT_EQ(stat_dgraph_preset_window(w, &g_stat_dgraph), 0);
  std::memcpy(v, w, sizeof v);
  EXPECT_EQ(as_double(v[1]), 0.0);
  g_stat_dgraph.number = SGN_ONE_SAMPLE_Z;
  ASSERT_EQ(stat_dgraph_preset_window(w, &g_stat_dgraph), 0);
  std::memcpy(v, w, sizeof v);
  EXPECT_EQ(as_double(v[1]), 3.2);
  g_setup_record[32] = 0;
}

// F with two million degrees of freedom on each side is 0.0014 wide: the
// window closes in on mode +- 5 sd with at most ten marks each way; with 5
// and 1E6 the curve is wide and the preset's X range stays.
TEST_F(StatGraphTest, FWindowClosesInOnANarrowCurve) {
  g_stat_dgraph = {};
  g_stat_dgraph.curve = curve;
  g_stat_dgraph.screen.function_table = screen.function_table;
  g_stat_dgraph.number = SGN_F_CD;
  uint8_t w[132] = {};
  BcdReal v[7];
  with_t_pitch(w);
  curve_of(CURVE_F, "2000000", "2000000");
  ASSERT_EQ(stat_dgraph_preset_window(w, &g_stat_dgraph), 0);
  std::memcpy(v, w, sizeof v);
  const double sd = std::sqrt(2.0 * 2E6 * 2E6 * (4E6 - 2) / (2E6 * (2E6 - 2) * (2E6 - 2) * (2E6 - 4)));
  const double mode = (2E6 - 2) / (2E6 + 2);
  EXPECT_NEAR(as_double(v[0]), mode - 5 * sd, 0.5 * sd);
  EXPECT_NEAR(as_double(v[1]), mode + 5 * sd, 0.5 * sd);
  EXPECT_LE((as_double(v[1]) - as_double(v[0])) / as_double(v[2]), 10.0);
  EXPECT_GT(as_double(v[5]), 280.0);  // the peak, about 282
  EXPECT_LE((as_double(v[5]) - as_double(v[4])) / as_double(v[6]), 10.0);

  std::memset(w, 0, sizeof w);
  with_t_pitch(w);
  curve_of(CURVE_F, "5", "1000000");
  ASSERT_EQ(stat_dgraph_preset_window(w, &g_stat_dgraph), 0);
  std::memcpy(v, w, sizeof v);
  EXPECT_EQ(as_double(v[0]), -0.5);
  EXPECT_EQ(as_double(v[1]), 6.0);
  EXPECT_EQ(as_double(v[2]), 1.0);
}

TEST_F(StatGraphTest, XInputFirstKeys) {
  for (uint32_t k : {uint32_t{'0'}, uint32_t{'9'}, uint32_t{'A'}, uint32_t{'Z'}, 0x7F50u, 0x0Fu, 0x28u, 0x2Eu, 0x87u,
                     0x99u, 0xCEu, 0xD0u})
    EXPECT_TRUE(stat_dgraph_starts_number(k)) << k;
  for (uint32_t k : {uint32_t{'a'}, 0x80u, 0x84u, 0x8Au, 0xD1u, 0x7F51u, 0x2Bu})
    EXPECT_FALSE(stat_dgraph_starts_number(k)) << k;
  BcdReal x;
  EXPECT_EQ(stat_dgraph_input_x(&g_stat_dgraph, 'a', &x), DGRAPH_NOT_NUMBER);
  // EXIT in the input leaves without a value.
  key_push_code(KEY_EXIT, 2);
  EXPECT_EQ(stat_dgraph_input_x(&g_stat_dgraph, 0, &x), DGRAPH_EXIT);
}

TEST_F(StatGraphTest, ValueLineHiddenBySetup) {
  const std::vector<uint8_t> before(g_video_memory, g_video_memory + kVideoMemorySize);
  const BcdReal a = real("1.5"), b = real("0.25");
  g_setup_record[27] = 1;
  stat_dgraph_show_values(&b, &a, 'X', 'P', false);
  EXPECT_EQ(std::memcmp(before.data(), g_video_memory, kVideoMemorySize), 0);
  g_setup_record[27] = 0;
  stat_dgraph_show_values(&b, &a, 'X', 'P', false);
  EXPECT_NE(std::memcmp(before.data(), g_video_memory, kVideoMemorySize), 0);
  char text[32];
  stat_dgraph_value_text(a, text, sizeof text);
  EXPECT_EQ(std::string(text), "1.5             ");
}
}  // namespace
