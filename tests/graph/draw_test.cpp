// Drawing graphs by type on the INITIAL window: where a graph starts after
// an undefined stretch, the strip's columns, table plots, the selection
// words, parametric ranges and the replay of recorded points.
#include <cstring>
#include <vector>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/draw/graph_draw.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/eval/graph_points.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/matrices/matrices.h"
#include "host/core/calc_ram.h"
#include "tests/graph/draw_fixture.h"

namespace {
class DrawTest : public GraphDrawFixture {
 protected:
  void SetUp() override {
    GraphDrawFixture::SetUp();
    ASSERT_EQ(graph_point_records_take(&screen_, 1), 0);
  }
  // The screen set up and the table built and counted for the graphs.
  int prepare(int selector = kGraphSelGraph) {
    EXPECT_EQ(vwin_setup(&screen_, 1), 0);
    graph_load_display_options(&screen_);
    const int n = graph_build_func_table(&screen_, selector);
    int count = 0;
    EXPECT_EQ(graph_count_graphs(&screen_, &count), 0);
    return n;
  }
  std::vector<int> columns_with_pixels() const {
    std::vector<int> out;
    for (int c = 0; c < kLayerColumns; ++c)
      for (int r = 0; r < kLayerRows; ++r)
        if (graph_layer_get(layer_, c, r) != kLayerEmpty) {
          out.push_back(c);
          break;
        }
    return out;
  }
  std::vector<uint8_t> layer_bytes() const { return {layer_, layer_ + kGraphLayerSize}; }
  GraphFuncTableEntry& entry(int k) { return graph_func_table(&screen_)[k]; }
};

TEST_F(DrawTest, SquareRootStartsWithThePenDotAtItsFirstPoint) {
  function(1, "SqrtX", 0x108);
  ASSERT_EQ(prepare(), 1);
  ASSERT_EQ(graph_draw_all(&screen_), 0);
  const std::vector<int> cols = columns_with_pixels();
  ASSERT_FALSE(cols.empty());
  // X = 0 lies at column 192, Y = 0 at row 96: the block of the pen dot.
  EXPECT_EQ(cols.front(), 191);
  for (int dr = -1; dr <= 1; ++dr) EXPECT_EQ(graph_layer_get(layer_, 191, 96 + dr), 1) << dr;
  EXPECT_EQ(cols.back(), 381);
}

TEST_F(DrawTest, StripEvaluatesTheColumnsUpToTheFirstAtItsEnd) {
  function(1, "X+5", 0x108);
  ASSERT_EQ(prepare(), 1);
  screen_.flags |= GAREA_STRIP;
  ASSERT_EQ(graph_draw_all(&screen_), 0);
  // Each evaluation leaves its X in X: the last one was column 45's.
  BcdReal x45;
  graph_col_to_world_x(45, &screen_.plot_window, screen_.flags, &x45);
  uint8_t x[kLetterValueSize];
  var_get_letter_raw('X', x);
  EXPECT_EQ(std::memcmp(x, x45.bytes, 12), 0);
  const std::vector<int> cols = columns_with_pixels();
  ASSERT_FALSE(cols.empty());
  EXPECT_EQ(cols.front(), 3);
  EXPECT_EQ(cols.back(), 44);
}

TEST_F(DrawTest, SelectionWordsDrawOnlySelectedEntries) {
  function(1, "X", 0x108);
  function(2, "0.5", 0x108);
  ASSERT_EQ(prepare(), 2);
  screen_.selection[0] = screen_.selection[1] = 1;
  entry(1).type |= 0x20000;
  ASSERT_EQ(graph_draw_all(&screen_), 0);
  // Only the horizontal line Y = 0.5 (row 81) is there.
  EXPECT_EQ(graph_layer_get(layer_, 30, 81), 4);
  EXPECT_EQ(graph_layer_get(layer_, 192, 96), kLayerEmpty);
  EXPECT_EQ(entry(0).points.count, 0u);
}

TEST_F(DrawTest, TablePlotOfOnePointDrawsOnlyItsMark) {
  function(1, "X", 0x108);
  ASSERT_EQ(graph_func_change_flags(1, 1, GFUNC_SEL_TABLE), 0);
  ASSERT_EQ(var_mat_create(35, 1, 2, 1), 0);
  for (uint32_t c = 1; c <= 2; ++c) {
    CalcValue v = {};
    std::memcpy(v.b, real("1").data(), 12);
    ASSERT_EQ(var_mat_store_element(35, 1, c, &v, 1), 0);
  }
  ASSERT_EQ(prepare(kGraphSelTableMarks), 1);
  screen_.table_matrix = 35;
  ASSERT_EQ(graph_draw_all(&screen_), 0);
  // (1, 1) is column 222, row 66: the 3 x 3 mark of kind 1 and nothing else.
  std::vector<std::pair<int, int>> got;
  for (int r = 0; r < kLayerRows; ++r)
    for (int c = 0; c < kLayerColumns; ++c)
      if (graph_layer_get(layer_, c, r) != kLayerEmpty) got.push_back({c, r});
  std::vector<std::pair<int, int>> want;
  for (int r = 65; r <= 67; ++r)
    for (int c = 221; c <= 223; ++c) want.push_back({c, r});
  EXPECT_EQ(got, want);
}

TEST_F(DrawTest, ParametricRangesOfTooManyStepsOrNoPitchDrawNothing) {
  function(1, "TPara,T", 0x409);
  ASSERT_EQ(vwin_write_value("VWIN", real("40000").data(), 8, 1), 0);
  ASSERT_EQ(vwin_write_value("VWIN", real("1").data(), 9, 1), 0);
  ASSERT_EQ(prepare(), 1);
  EXPECT_EQ(graph_draw_all(&screen_), 0);
  EXPECT_TRUE(columns_with_pixels().empty());
  // 32,766 steps are drawn.
  ASSERT_EQ(vwin_write_value("VWIN", real("32766").data(), 8, 1), 0);
  ASSERT_EQ(prepare(), 1);
  EXPECT_EQ(graph_draw_all(&screen_), 0);
  EXPECT_FALSE(columns_with_pixels().empty());
  std::memset(layer_, 0xFF, kGraphLayerSize);
  // A zero pitch (the window set-up refuses one) gives no step count.
  screen_.plot_window.tpitch = BcdReal{};
  EXPECT_EQ(graph_draw_all(&screen_), 0);
  EXPECT_TRUE(columns_with_pixels().empty());
}

TEST_F(DrawTest, ReplayOfAPieceRedrawsTheFirstDrawing) {
  function(1, "sin X", 0x108);
  function(2, "TPara,T", 0x409);
  ASSERT_EQ(prepare(), 2);
  for (int k = 0; k < 2; ++k) {
    graph_overlap_planes_clear();
    std::memset(layer_, 0xFF, kGraphLayerSize);
    ASSERT_EQ(k == 0 ? graph_draw_y(&screen_, 0, 1, 1) : graph_draw_param(&screen_, 1, 1, 4), 0);
    const std::vector<uint8_t> first = layer_bytes();
    ASSERT_GT(entry(k).points.count, 10u);
    std::memset(layer_, 0xFF, kGraphLayerSize);
    graph_replay_points(&screen_, k, 1, k == 0 ? 1 : 4);
    EXPECT_EQ(layer_bytes(), first) << "entry " << k;
    graph_replay_points(&screen_, k, 2, 1);  // there is no second piece
    EXPECT_EQ(layer_bytes(), first) << "entry " << k;
  }
}

TEST_F(DrawTest, ReciprocalBreaksAndTheEvaluationErrorStopsTheRun) {
  function(1, "1/X", 0x108);
  ASSERT_EQ(prepare(), 1);
  ASSERT_EQ(graph_draw_all(&screen_), 0);
  for (int c = 3; c <= 381; ++c) {
    bool top = false, bottom = false;
    for (int r = 3; r <= 10; ++r) top |= graph_layer_get(layer_, c, r) == 1;
    for (int r = 182; r <= 189; ++r) bottom |= graph_layer_get(layer_, c, r) == 1;
    EXPECT_FALSE(top && bottom) << c;
  }
  // Two pieces were recorded.
  int breaks = 0;
  for (uint32_t k = 0; k < entry(0).points.count; ++k) {
    GraphPoint p;
    ASSERT_TRUE(graph_points_get(&entry(0).points, k, &p));
    breaks += p.brk;
  }
  EXPECT_EQ(breaks, 1);

  function(1, "X+*", 0x108);
  ASSERT_EQ(prepare(), 1);
  EXPECT_EQ(graph_draw_all(&screen_), 2);
}
}  // namespace

namespace {
TEST_F(DrawTest, XGraphsStepTheRowsAndStrokeToTheRightEdge) {
  function(1, "Y^<2>", 0x208);
  ASSERT_EQ(prepare(), 1);
  ASSERT_EQ(entry(0).kind, GKIND_X);
  ASSERT_EQ(graph_draw_all(&screen_), 0);
  // X = Y^2 touches X = 0 at row 96 and leaves through the right edge at
  // Y = +-2.52 (rows 20 and 172), each side with a stroke to column 381.
  EXPECT_EQ(graph_layer_get(layer_, 192, 96), 1);
  const std::vector<int> cols = columns_with_pixels();
  ASSERT_FALSE(cols.empty());
  EXPECT_EQ(cols.front(), 191);
  EXPECT_EQ(cols.back(), 381);
  int rows_at_edge = 0;
  for (int r = 3; r <= 189; ++r) rows_at_edge += graph_layer_get(layer_, 381, r) == 1;
  EXPECT_GE(rows_at_edge, 2);
  for (int r = 30; r <= 160; ++r) EXPECT_EQ(graph_layer_get(layer_, 381, r), kLayerEmpty) << r;
}
}  // namespace
