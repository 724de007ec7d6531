// Inequality and integral shading column by column and row by row on the
// INITIAL window, and the simultaneous drawing held against the drawing
// one graph after the other.
#include <cstring>
#include <vector>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/draw/graph_draw.h"
#include "firmware/graph/eval/graph_points.h"
#include "firmware/graph/eval/graph_state.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/shade/graph_shade.h"
#include "firmware/graph/simul/graph_simul.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/matrices/matrices.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "tests/graph/draw_fixture.h"

namespace {
constexpr uint16_t kYGreater = 0x198, kYLess = 0x188, kXGreater = 0x298, kXLess = 0x288, kYEqual = 0x108;

class ShadeTest : public GraphDrawFixture {
 protected:
  void SetUp() override {
    GraphDrawFixture::SetUp();
    kern_ready_word = 1;  // no busy indicator
  }
  void TearDown() override { kern_ready_word = 0; }
  // The window and the table set up for a run; the run itself.
  int prepare() {
    EXPECT_EQ(vwin_setup(&screen_, 1), 0);
    graph_load_display_options(&screen_);
    return graph_build_func_table(&screen_, kGraphSelGraph);
  }
  int run() {
    screen_.inequality_count = 0;
    graph_overlap_planes_clear();
    return graph_draw_run(&screen_);
  }
  uint8_t* shade() const { return graph_shade_layer(layer_); }
  int at(int c, int r) const { return graph_layer_get(shade(), c, r); }
  // Rows of column c (3..189) holding a shading colour.
  std::vector<int> shaded_rows(int c) const {
    std::vector<int> out;
    for (int r = kPlotTopRow; r <= kPlotBottomRow; ++r)
      if (at(c, r) != kLayerEmpty) out.push_back(r);
    return out;
  }
  std::vector<uint8_t> layers() const { return {layer_, layer_ + 2 * kGraphLayerSize}; }
  GraphFuncTableEntry& entry(int k) { return graph_func_table(&screen_)[k]; }
};

// An entry of the table built by hand, for the shading operations called
// one column or row at a time.
class ShadeCallTest : public ShadeTest {
 protected:
  void SetUp() override {
    ShadeTest::SetUp();
    function(1, "X", kYGreater);
    ASSERT_EQ(prepare(), 1);
  }
  // The integral entry over [b0, b1] of a range kind, from a start state.
  void integral(const char* b0, const char* b1, uint32_t kind, uint8_t state, uint8_t style = 2) {
    auto* bounds = static_cast<uint8_t*>(host_heap_alloc(24));
    ASSERT_NE(bounds, nullptr);
    std::memcpy(bounds, real(b0).data(), 12);
    std::memcpy(bounds + 12, real(b1).data(), 12);
    GraphFuncTableEntry& e = entry(0);
    e.type = 0x100 | GFT_INTEGRAL | kind;
    e.rows = hnd_from_ptr(bounds);
    e.cell_tail = state;
    e.style = style;
  }
  uint8_t state() { return static_cast<uint8_t>(entry(0).cell_tail); }
};

TEST_F(ShadeCallTest, UnionPensGiveTheOverlapColoursAndTheFifthBlackAndWhite) {
  g_setup_record[SETUP_INEQ_TYPE] = 1;
  // Five inequalities over one column, all shading rows 3..100.
  const int colours[] = {1, 4, 3, 5, 2};
  for (int n = 1; n <= 5; ++n) {
    screen_.inequality_count = static_cast<uint8_t>(n);
    graph_shade_ineq_column(&screen_, 0, 100, 100, 0, colours[n - 1]);
  }
  for (int r = 3; r <= 100; ++r) EXPECT_EQ(at(100, r), (100 / 2 + r / 2) % 2 ? 7 : 0) << r;
  EXPECT_EQ(at(100, 101), kLayerEmpty);
  // The first alone: its colour on odd column + row.
  screen_.inequality_count = 1;
  graph_overlap_planes_clear();
  graph_shade_ineq_column(&screen_, 0, 200, 100, 0, 1);
  EXPECT_EQ(at(200, 51), 1);
  EXPECT_EQ(at(200, 52), kLayerEmpty);
}

TEST_F(ShadeCallTest, ColumnRulesByDirectionFlagAndCount) {
  struct Case {
    uint16_t type;
    bool y_reversed;
    uint8_t count;  // intersection drawing: 1 shades, 2 erases
    int32_t r;
    uint32_t f;
    int first, last;  // rows holding shading afterwards (odd sums only when shading)
  };
  const Case cases[] = {
      {kYGreater, false, 1, 100, 0, 3, 100},
      {kYLess, false, 1, 100, 0, 100, 189},
      {kYGreater, true, 1, 100, 0, 100, 189},  // reversed Y: Y> below the graph
      {kYGreater, false, 1, 0, PLOT_BELOW, 3, 189},
      {kYGreater, false, 1, 0, PLOT_ABOVE, 0, -1},
      {kYGreater, false, 1, 3, 0, 0, -1},
      {kYLess, false, 1, 0, PLOT_Y_UNDEFINED, 0, -1},
      // Erasing from a full column: the region stays.
      {kYGreater, false, 2, 100, 0, 3, 99},
      {kYLess, false, 2, 100, 0, 101, 189},
      {kYGreater, false, 2, 0, PLOT_Y_UNDEFINED, 0, -1},
      {kYLess, false, 2, 0, PLOT_ABOVE, 3, 189},
  };
  g_setup_record[SETUP_INEQ_TYPE] = 0;
  for (const Case& k : cases) {
    std::memset(shade(), 0xFF, kGraphLayerSize);
    if (k.count == 2)
      for (int r = 3; r <= 189; ++r) graph_layer_set(shade(), 150, r, 6);
    entry(0).type = k.type;
    screen_.flags = k.y_reversed ? static_cast<int>(GSCR_Y_REVERSED) : 0;
    screen_.inequality_count = k.count;
    graph_shade_ineq_column(&screen_, 0, 150, k.r, k.f, 1);
    std::vector<int> want;
    for (int r = k.first; r <= k.last; ++r)
      if (k.count == 2 || (150 + r) % 2) want.push_back(r);
    EXPECT_EQ(shaded_rows(150), want) << k.type << " r=" << k.r << " f=" << k.f << " n=" << +k.count;
  }
  // A third inequality of the intersection drawing does nothing.
  std::memset(shade(), 0xFF, kGraphLayerSize);
  screen_.inequality_count = 3;
  graph_shade_ineq_column(&screen_, 0, 150, 100, PLOT_BELOW, 1);
  EXPECT_TRUE(shaded_rows(150).empty());
  // Columns beyond the area are skipped.
  screen_.inequality_count = 1;
  graph_shade_ineq_column(&screen_, 0, 382, 0, PLOT_BELOW, 1);
  EXPECT_EQ(at(382, 100), kLayerEmpty);
}

TEST_F(ShadeCallTest, RowsForXGreaterAndXLess) {
  struct Case {
    uint16_t type;
    uint8_t count;
    int32_t c;
    uint32_t f;
    int first, last;  // columns holding shading afterwards
  };
  const Case cases[] = {
      {kXGreater, 1, 200, 0, 200, 381},     {kXLess, 1, 200, 0, 3, 200},        {kXGreater, 1, 0, PLOT_LEFT, 3, 381},
      {kXGreater, 1, 0, PLOT_RIGHT, 0, -1}, {kXLess, 1, 0, PLOT_RIGHT, 3, 381}, {kXGreater, 1, -5, 0, 3, 381},
      {kXGreater, 2, 200, 0, 201, 381},     {kXLess, 2, 200, 0, 3, 199},        {kXLess, 2, 0, PLOT_X_UNDEFINED, 0, -1},
  };
  g_setup_record[SETUP_INEQ_TYPE] = 0;
  const int row = 101;
  for (const Case& k : cases) {
    std::memset(shade(), 0xFF, kGraphLayerSize);
    if (k.count == 2)
      for (int c = 3; c <= 381; ++c) graph_layer_set(shade(), c, row, 6);
    entry(0).type = k.type;
    screen_.inequality_count = k.count;
    graph_shade_ineq_row(&screen_, 0, row, k.c, k.f, 1);
    std::vector<int> want, got;
    for (int c = k.first; c <= k.last; ++c)
      if (k.count == 2 || (c + row) % 2) want.push_back(c);
    for (int c = 0; c < kLayerColumns; ++c)
      if (at(c, row) != kLayerEmpty) got.push_back(c);
    EXPECT_EQ(got, want) << k.type << " c=" << k.c << " f=" << k.f << " n=" << +k.count;
  }
}

TEST_F(ShadeCallTest, LabelBandIsShadedInTheLayersOnly) {
  g_setup_record[SETUP_INEQ_TYPE] = 0;
  screen_.inequality_count = 1;
  screen_.arrangement = 0x10;  // label mode
  disp_clear_work_area(7);
  const uint16_t white = disp_get_pixel(kWorkTop + 10, 101);
  graph_shade_ineq_column(&screen_, 0, 100, 0, PLOT_BELOW, 1);
  EXPECT_EQ(at(100, 11), 1);
  EXPECT_EQ(disp_get_pixel(kWorkTop + 11, 100), white);
  EXPECT_NE(disp_get_pixel(kWorkTop + 19, 100), white);
  // Without a label the band is shown.
  entry(0).kind = 0;
  graph_shade_ineq_column(&screen_, 0, 102, 0, PLOT_BELOW, 1);
  EXPECT_NE(disp_get_pixel(kWorkTop + 11, 102), white);
  // Rows of X-based graphs: a row in the band is layers only as a whole.
  entry(0).kind = 2;
  entry(0).type = kXGreater;
  graph_shade_ineq_row(&screen_, 0, 13, 0, PLOT_LEFT, 1);
  EXPECT_EQ(at(200, 13), 1);
  EXPECT_EQ(disp_get_pixel(kWorkTop + 13, 200), white);
}

TEST_F(ShadeCallTest, PenCounterIsKept) {
  graph_pen_counter = 1234;
  screen_.inequality_count = 1;
  graph_shade_ineq_column(&screen_, 0, 100, 50, 0, 1);
  graph_shade_ineq_row(&screen_, 0, 100, 50, 0, 1);
  integral("-1", "1", 0x20, GRANGE_ALL);
  graph_shade_integral_column(&screen_, 0, 100, 50, 0, 1);
  EXPECT_EQ(graph_pen_counter, 1234u);
}

// Columns 3..381 through the integral shading with the graph at row 50:
// the columns shaded, and the state at each change.
struct StateRun {
  std::vector<std::pair<int, int>> shaded;   // runs of shaded columns
  std::vector<std::pair<int, int>> changes;  // (column, new state)
};

TEST_F(ShadeCallTest, IntegralStateSequencesByRangeKind) {
  struct Case {
    uint32_t kind;
    const char *b0, *b1;
    uint8_t start;
    StateRun want;
  };
  // On the INITIAL window X = -1 is column 162, X = 1 column 222; 7 lies
  // beyond Xmax.
  const Case cases[] = {
      {0x00, "1", "0", GRANGE_SHADING, {{{3, 222}}, {{223, GRANGE_NOTHING}}}},
      {0x10, "-1", "0", GRANGE_WAITING, {{{162, 381}}, {{162, GRANGE_ALL}}}},
      {0x20, "-1", "1", GRANGE_WAITING, {{{162, 222}}, {{162, GRANGE_SHADING}, {223, GRANGE_NOTHING}}}},
      {0x20, "-1", "7", GRANGE_WAITING, {{{162, 381}}, {{162, GRANGE_SHADING}, {163, GRANGE_ALL}}}},
      {0x30, "-1", "1", GRANGE_SHADING, {{{3, 162}, {222, 381}}, {{163, GRANGE_WAITING}, {222, GRANGE_ALL}}}},
      {0x30, "-1", "7", GRANGE_SHADING, {{{3, 162}}, {{163, GRANGE_WAITING}, {164, GRANGE_NOTHING}}}},
      {0x20, "-1", "1", 0, {{{3, 381}}, {}}},
  };
  for (const Case& k : cases) {
    std::memset(shade(), 0xFF, kGraphLayerSize);
    integral(k.b0, k.b1, k.kind, k.start);
    StateRun got;
    uint8_t last = state();
    for (int c = 3; c <= 381; ++c) {
      graph_shade_integral_column(&screen_, 0, c, 50, 0, 1);
      if (at(c, 50) != kLayerEmpty) {
        if (!got.shaded.empty() && got.shaded.back().second == c - 1)
          got.shaded.back().second = c;
        else
          got.shaded.push_back({c, c});
      }
      if (state() != last) got.changes.push_back({c, last = state()});
    }
    EXPECT_EQ(got.shaded, k.want.shaded) << "kind " << k.kind << " " << k.b0 << ".." << k.b1;
    EXPECT_EQ(got.changes, k.want.changes) << "kind " << k.kind << " " << k.b0 << ".." << k.b1;
  }
}

TEST_F(ShadeCallTest, IntegralStrokesByPlaceOfGraphAndAxis) {
  integral("-1", "1", 0x20, GRANGE_ALL);
  struct Case {
    int32_t r;
    uint32_t f;
    int first, last;  // rows holding shading (the graph pixel and odd sums)
  };
  // The x-axis lies at row 96.
  const Case cases[] = {{50, 0, 50, 96}, {150, 0, 96, 150}, {0, PLOT_ABOVE, 3, 96}, {0, PLOT_BELOW, 96, 189}};
  for (const Case& k : cases) {
    std::memset(shade(), 0xFF, kGraphLayerSize);
    graph_shade_integral_column(&screen_, 0, 101, k.r, k.f, 1);
    std::vector<int> want;
    for (int r = k.first; r <= k.last; ++r)
      if ((101 + r) % 2 || (k.f == 0 && r == k.r)) want.push_back(r);
    EXPECT_EQ(shaded_rows(101), want) << k.r << " " << k.f;
  }
  // Against a second graph Y = 2 (row 36) with the masked checker.
  function(2, "2", kYEqual);
  ASSERT_EQ(prepare(), 2);
  integral("-1", "1", 0x20, GRANGE_ALL, 19);
  entry(0).type |= 0x10000;
  std::memset(shade(), 0xFF, kGraphLayerSize);
  graph_shade_integral_column(&screen_, 0, 101, 50, 0, 1);
  EXPECT_EQ(at(101, 36), 1);
  EXPECT_EQ(at(101, 37), kLayerEmpty);  // erased by the masked checker
  EXPECT_EQ(at(101, 35), kLayerEmpty);
  // A second graph undefined there leaves the column alone.
  function(2, "1/(X-X)", kYEqual);
  ASSERT_EQ(prepare(), 2);
  integral("-1", "1", 0x20, GRANGE_ALL);
  entry(0).type |= 0x10000;
  std::memset(shade(), 0xFF, kGraphLayerSize);
  graph_shade_integral_column(&screen_, 0, 101, 50, 0, 1);
  EXPECT_TRUE(shaded_rows(101).empty());
}

TEST_F(ShadeCallTest, EqualBoundsDrawOneLineInTheDrawingLayer) {
  integral("0.5", "0.5", 0x20, GRANGE_WAITING);
  for (int c = 3; c <= 381; ++c) graph_shade_integral_column(&screen_, 0, c, 50, 0, 4);
  // X = 0.5 is column 207: rows 50..96 plain, in the graph's colour.
  for (int c = 3; c <= 381; ++c)
    for (int r = 3; r <= 189; ++r)
      EXPECT_EQ(graph_layer_get(layer_, c, r), c == 207 && r >= 50 && r <= 96 ? 4 : kLayerEmpty) << c << "," << r;
  EXPECT_EQ(state(), GRANGE_NOTHING);
}

TEST_F(ShadeTest, IntersectionKeepsOnlyTheCommonRegion) {
  g_setup_record[SETUP_INEQ_TYPE] = 0;
  function(1, "X", kYGreater);
  function(2, "(-)X", kYLess);
  ASSERT_EQ(prepare(), 2);
  ASSERT_EQ(run(), 0);
  // Column 150: Y = X at row 138, Y = -X at row 54; only the band between.
  std::vector<int> want;
  for (int r = 57; r <= 135; ++r)
    if ((150 + r) % 2) want.push_back(r);
  std::vector<int> got;
  for (int r : shaded_rows(150))
    if (r >= 57 && r <= 135) got.push_back(r);
  EXPECT_EQ(got, want);
  for (int r : shaded_rows(150)) EXPECT_TRUE(r > 51 && r < 141) << r;
  EXPECT_TRUE(shaded_rows(240).empty());
}

// The simultaneous drawing, called with the run's records taken.
class SimulTest : public ShadeTest {
 protected:
  int simul() { return draw(graph_draw_simul); }
  int sequential() { return draw(graph_draw_all); }
  int draw(int (*drawer)(GraphScreen*)) {
    int count = 0;
    EXPECT_EQ(graph_count_graphs(&screen_, &count), 0);
    EXPECT_EQ(graph_point_records_take(&screen_, count), 0);
    screen_.inequality_count = 0;
    graph_overlap_planes_clear();
    return drawer(&screen_);
  }
  void clear_layers() { std::memset(layer_, 0xFF, 2 * kGraphLayerSize); }
  // The recorded points of entry k.
  std::vector<std::pair<int, int>> points(int k) {
    std::vector<std::pair<int, int>> out;
    for (uint32_t i = 0; i < entry(k).points.count; ++i) {
      GraphPoint p;
      EXPECT_TRUE(graph_points_get(&entry(k).points, i, &p));
      out.push_back(p.brk ? std::pair{-1000, -1000} : std::pair{p.column, p.row});
    }
    return out;
  }
};

TEST_F(SimulTest, DrawsAndRecordsWhatTheSequentialDrawingDoes) {
  struct Case {
    const char* text[2];
    uint16_t type[2];
  };
  const Case cases[] = {
      // Graphs that do not cross: where they do, the later graph's pixels
      // are on top only in the sequential drawing.
      {{"sin X+2", "cos X-2"}, {0x108, 0x108}},
      {{"{1,2}+sin X", "(-)2"}, {0x108, 0x108}},  // a list-valued entry: two graphs
      {{"X", "X-3"}, {kYGreater, kYLess}},
      {{"Y+2", "Y-2"}, {kXGreater, 0x208}},
      {{"1/X", "TPara,T"}, {0x108, 0x409}},
  };
  for (uint8_t intersection = 0; intersection <= 1; ++intersection)
    for (const Case& k : cases) {
      g_setup_record[SETUP_INEQ_TYPE] = intersection;
      function(1, k.text[0], k.type[0]);
      function(2, k.text[1], k.type[1]);
      ASSERT_EQ(prepare(), 2);
      graph_points_restart();
      clear_layers();
      ASSERT_EQ(sequential(), 0);
      const std::vector<uint8_t> want = layers();
      const auto want0 = points(0), want1 = points(1);
      graph_points_restart();
      clear_layers();
      ASSERT_EQ(simul(), 0);
      EXPECT_EQ(layers(), want) << k.text[0] << " / " << k.text[1];
      EXPECT_EQ(points(0), want0) << k.text[0];
      EXPECT_EQ(points(1), want1) << k.text[1];
    }
}

TEST_F(SimulTest, ShorterTablePlotStopsAtItsLastPoint) {
  function(1, "X", 0x108);
  function(2, "X", 0x108);
  for (int n = 1; n <= 2; ++n) ASSERT_EQ(graph_func_change_flags(n, 1, GFUNC_SEL_TABLE), 0);
  // X = -2..2, Y1 = X/2 + 1, Y2 = X/2 - 1.
  ASSERT_EQ(var_mat_create(35, 5, 3, 1), 0);
  for (uint32_t i = 1; i <= 5; ++i) {
    const char* xs[] = {"-2", "-1", "0", "1", "2"};
    const char* y1[] = {"0", "0.5", "1", "1.5", "2"};
    const char* y2[] = {"-2", "-1.5", "-1", "-0.5", "0"};
    for (uint32_t c = 1; c <= 3; ++c) {
      CalcValue v = {};
      std::memcpy(v.b, real(c == 1 ? xs[i - 1] : c == 2 ? y1[i - 1] : y2[i - 1]).data(), 12);
      ASSERT_EQ(var_mat_store_element(35, i, c, &v, 1), 0);
    }
  }
  EXPECT_EQ(vwin_setup(&screen_, 1), 0);
  graph_load_display_options(&screen_);
  ASSERT_EQ(graph_build_func_table(&screen_, kGraphSelTableLines), 2);
  screen_.table_matrix = 35;
  entry(0).rows = 3;
  clear_layers();
  ASSERT_EQ(sequential(), 0);
  const std::vector<uint8_t> want = layers();
  clear_layers();
  ASSERT_EQ(simul(), 0);
  EXPECT_EQ(layers(), want);
  // The first plot ends at X = 0, Y = 1 (column 192, row 66).
  EXPECT_NE(graph_layer_get(layer_, 192, 66), kLayerEmpty);
  EXPECT_EQ(graph_layer_get(layer_, 207, 59), kLayerEmpty);
}

TEST_F(SimulTest, ParametricRangeTheWrongWayDrawsNothing) {
  function(1, "TPara,T", 0x409);
  ASSERT_EQ(vwin_write_value("VWIN", real("5").data(), 7, 1), 0);
  ASSERT_EQ(vwin_write_value("VWIN", real("1").data(), 8, 1), 0);
  ASSERT_EQ(prepare(), 1);
  // The window's own set-up turns the pitch toward Tmax; a positive one.
  std::memcpy(screen_.plot_window.tpitch.bytes, real("0.1").data(), 12);
  clear_layers();
  ASSERT_EQ(simul(), 0);
  EXPECT_EQ(layers(), std::vector<uint8_t>(2 * kGraphLayerSize, 0xFF));
  // The right way round it draws.
  ASSERT_EQ(vwin_write_value("VWIN", real("-5").data(), 7, 1), 0);
  ASSERT_EQ(prepare(), 1);
  ASSERT_EQ(simul(), 0);
  EXPECT_NE(layers(), std::vector<uint8_t>(2 * kGraphLayerSize, 0xFF));
}

TEST_F(SimulTest, ShareThatDoesNotFitIsAMemoryErrorBeforeDrawing) {
  function(1, "X", 0x108);
  ASSERT_EQ(prepare(), 1);
  ASSERT_TRUE(graph_records_points(&entry(0), &screen_));
  g_graph_state.fill = kGraphWorkBlockSize - 100 * kGraphPointRecord;
  clear_layers();
  EXPECT_EQ(simul(), 4);
  EXPECT_EQ(layers(), std::vector<uint8_t>(2 * kGraphLayerSize, 0xFF));
}

TEST_F(SimulTest, LabelBitsAndTableComeBackOnEveryReturn) {
  function(1, "X", 0x108);
  function(2, "0.5", 0x108);
  ASSERT_EQ(prepare(), 2);
  screen_.selection[0] = screen_.selection[1] = 1;
  entry(1).type |= 0x20000;
  const std::vector<GraphFuncTableEntry> before(&entry(0), &entry(0) + kGraphTableSlots);
  screen_.arrangement = 0x1D;
  clear_layers();
  ASSERT_EQ(simul(), 0);
  EXPECT_EQ(screen_.arrangement, 0x1D);
  // Only Y = 0.5 (row 81) was drawn, and its points went to its own entry.
  EXPECT_EQ(graph_layer_get(layer_, 30, 81), entry(1).colour);
  EXPECT_EQ(graph_layer_get(layer_, 192, 96), kLayerEmpty);
  EXPECT_GT(entry(1).points.count, 0u);
  for (int k = 0; k < kGraphTableSlots; ++k) {
    GraphFuncTableEntry e = entry(k);
    e.points = before[k].points;
    EXPECT_EQ(std::memcmp(&e, &before[k], sizeof e), 0) << k;
  }
  // A stopping error of the drawn entry returns through the same path.
  entry(1).type &= ~0x20000u;
  entry(0).type |= 0x20000;
  const uint32_t expression = entry(0).expression;
  const std::vector<uint8_t> bad = tokens("X+*");
  auto* text = static_cast<uint8_t*>(host_heap_alloc(static_cast<uint32_t>(bad.size())));
  std::memcpy(text, bad.data(), bad.size());
  entry(0).expression = hnd_from_ptr(text);
  EXPECT_EQ(simul(), 2);
  EXPECT_EQ(screen_.arrangement, 0x1D);
  EXPECT_EQ(entry(0).expression, hnd_from_ptr(text));
  EXPECT_EQ(entry(1).style, before[1].style);
  entry(0).expression = expression;
}
}  // namespace
