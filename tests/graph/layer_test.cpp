// The graph layers and their pens: clipping and composition, the line
// styles that keep state (the counter, the overlap planes), the strip and
// half-width flags, and the direct lines against the layer lines.
#include <set>
#include <utility>

#include "firmware/graph/layer/graph_layer.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "tests/graph/graph_fixture.h"

namespace {
using Pixels = std::set<std::pair<int, int>>;

class LayerTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    ASSERT_TRUE(calc_memory_create());
    disp_clear_work_area(7);
    layer_ = graph_layers_take(&screen_);
    ASSERT_NE(layer_, nullptr);
    graph_pen_counter = 0;
  }
  // The non-empty nibbles of a layer.
  static Pixels drawn(const uint8_t* layer) {
    Pixels p;
    for (int r = 0; r < kLayerRows; ++r)
      for (int c = 0; c < kLayerColumns; ++c)
        if (graph_layer_get(layer, c, r) != kLayerEmpty) p.insert({c, r});
    return p;
  }
  // The work-area pixels that are not white.
  static Pixels shown() {
    Pixels p;
    for (int r = 0; r < kWorkHeight; ++r)
      for (int c = 0; c < kScreenWidth; ++c)
        if (disp_get_pixel(r + kWorkTop, c) != kWhite) p.insert({c, r});
    return p;
  }
  GraphScreen screen_{};
  uint8_t* layer_ = nullptr;
};

TEST_F(LayerTest, NibblesOutsideTheLayerAreNeitherReadNorWritten) {
  graph_layer_set(layer_, 1, 0, 4);
  EXPECT_EQ(layer_[0], 0xF4);  // the odd column is the low nibble
  for (auto [c, r] : {std::pair{-1, 0}, {0, -1}, {384, 0}, {0, 192}, {-381, -189}}) {
    graph_layer_set(layer_, c, r, 0);
    EXPECT_EQ(graph_layer_get(layer_, c, r), 255) << c << "," << r;
  }
  EXPECT_EQ(drawn(layer_), (Pixels{{1, 0}}));
  // Nothing before the block or in the next layer was touched.
  EXPECT_EQ(drawn(graph_shade_layer(layer_)), Pixels{});
}

TEST_F(LayerTest, PlotClipsToTheAreaAndItsFlags) {
  struct Case {
    int column, row;
    uint32_t flags;
    Pixels screen;
  } cases[] = {
      {382, 50, 0, {}},
      {50, 190, 0, {}},
      {3, 3, 0, {{3, 3}}},
      {381, 189, 0, {{381, 189}}},
      {2, 50, 0, {}},
      {190, 50, 0x80, {}},
      {189, 50, 0x80, {{189, 50}}},
      {3, 50, 0xC0, {{195, 50}}},  // the right-hand graph
      {45, 50, 0x10, {}},
      {44, 50, 0x10, {{44, 50}}},
      {338, 50, 0x18, {}},
      {339, 50, 0x18, {{339, 50}}},
      {50, 50, 0x20, {}},  // layers only: the screen stays white
  };
  for (const Case& c : cases) {
    SetUp();
    graph_plot_point(layer_, c.column, c.row, 0, c.flags, 1);
    EXPECT_EQ(shown(), c.screen) << c.column << "," << c.row << " flags " << c.flags;
  }
}

TEST_F(LayerTest, ErasingToEmptyLeavesTheScreenPixel) {
  graph_plot_point(layer_, 10, 10, 0, 0, 1);
  graph_plot_point(layer_, 10, 10, GPLOT_SHADE, 0, 4);
  EXPECT_EQ(disp_get_pixel(10 + kWorkTop, 10), palette_colour(1));  // the drawing layer wins
  graph_plot_point(layer_, 10, 10, GPLOT_ERASE | GPLOT_ERASE_LAYER, 0, 0);
  EXPECT_EQ(disp_get_pixel(10 + kWorkTop, 10), palette_colour(4));  // the shading shows through
  graph_plot_point(layer_, 10, 10, GPLOT_ERASE | GPLOT_SHADE, 0, 0);
  EXPECT_EQ(graph_layer_get(layer_, 10, 10), kLayerEmpty);
  EXPECT_EQ(disp_get_pixel(10 + kWorkTop, 10), palette_colour(4));  // 15 is not drawn
}

TEST_F(LayerTest, CounterAndDashes) {
  graph_pen_dot(layer_, 50, 50, 19, 0, 1);
  EXPECT_EQ(graph_pen_counter, 1u);
  EXPECT_EQ(drawn(layer_), Pixels{});
  graph_line_pixels(layer_, 60, 60, 60, 60, 2, 0, 1);
  EXPECT_EQ(graph_pen_counter, 1u);  // a line to its own start draws nothing
  graph_draw_segment(layer_, 60, 60, 60, 60, 2, 0, 1);
  EXPECT_EQ(graph_pen_counter, 2u);
  EXPECT_EQ(drawn(layer_).size(), 9u);

  SetUp();
  // Style 5 after a reset: blocks at steps 0-3 and 9-12 of 18 pixels.
  graph_draw_segment(layer_, 100, 100, 117, 100, 5, 0, 1);
  Pixels want;
  for (int step : {0, 1, 2, 3, 9, 10, 11, 12})
    for (int dc = -1; dc <= 1; ++dc)
      for (int dr = -1; dr <= 1; ++dr) want.insert({100 + step + dc, 100 + dr});
  EXPECT_EQ(drawn(layer_), want);
}

TEST_F(LayerTest, OverlapShadingMixesTheSecondInequality) {
  graph_overlap_planes_clear();
  uint8_t* shade = graph_shade_layer(layer_);
  for (int c = 10; c < 14; ++c)
    for (int r = 10; r < 14; ++r) graph_pen_dot(layer_, c, r, 13, 0, 4);
  for (int c = 10; c < 14; ++c)
    for (int r = 10; r < 14; ++r) EXPECT_EQ(graph_layer_get(shade, c, r), (c + r) % 2 ? 4 : kLayerEmpty);
  for (int c = 10; c < 14; ++c)
    for (int r = 10; r < 14; ++r) graph_pen_dot(layer_, c, r, 14, 0, 1);
  // The second region fills the even pixels with its colour and keeps the first's checker.
  for (int c = 10; c < 14; ++c)
    for (int r = 10; r < 14; ++r) EXPECT_EQ(graph_layer_get(shade, c, r), (c + r) % 2 ? 4 : 1) << c << "," << r;
  EXPECT_EQ(drawn(layer_), Pixels{});
}

// An application start frees every block: the pens and PxlTest( must not
// reach the layers of the screen before it through a slot that now names a
// smaller block.
TEST_F(LayerTest, LayersOfAnEarlierHeapAreNotReached) {
  ASSERT_NE(graph_overlap_plane(1), nullptr);
  host_heap_free_all();
  void* small = host_heap_alloc(16);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(graph_current_layer(), nullptr);
  EXPECT_EQ(graph_overlap_plane(1), nullptr);
  graph_overlap_planes_clear();  // nothing to clear, nothing written
  screen_.layer_block = 0;
  layer_ = graph_layers_take(&screen_);
  ASSERT_NE(layer_, nullptr);
  EXPECT_EQ(graph_current_layer(), layer_);
  EXPECT_NE(graph_overlap_plane(1), nullptr);
}

TEST_F(LayerTest, StripFlagKeepsALineToItsColumns) {
  graph_line_pixels(layer_, 3, 100, 381, 100, 0, 0x10, 1);
  for (auto [c, r] : drawn(layer_)) EXPECT_TRUE(c >= 3 && c <= 44) << c;
  EXPECT_EQ(drawn(layer_).size(), 41u);  // columns 4..44: the start is not drawn
}

TEST_F(LayerTest, DirectLinesMatchTheLayerLines) {
  struct Case {
    int c1, r1, c2, r2, style;
  } cases[] = {{10, 10, 200, 47, 2}, {300, 180, 20, 5, 5},    {50, 20, 61, 150, 8},
               {381, 3, 3, 189, 0},  {100, 100, 100, 100, 3}, {0, 100, 390, 110, 2}};
  for (const Case& c : cases) {
    SetUp();
    graph_draw_line_direct(c.c1, c.r1, c.c2, c.r2, c.style, 0, 1);
    const Pixels direct = shown();
    SetUp();
    graph_draw_segment(layer_, c.c1, c.r1, c.c2, c.r2, c.style, 0, 1);
    EXPECT_EQ(direct, drawn(layer_)) << c.c1 << "," << c.r1 << " to " << c.c2 << "," << c.r2;
  }
}

TEST_F(LayerTest, FlagTestsAndListColours) {
  EXPECT_EQ(graph_flag_same(0x100, 0x100), 1);
  EXPECT_EQ(graph_flag_same(0x300, 0x300), 0);
  EXPECT_EQ(graph_flag_same(0, 0x1000), 0);
  EXPECT_EQ(graph_flag_not_opposite(0x100, 0x200), 0);
  EXPECT_EQ(graph_flag_not_opposite(0x400, 0x800), 0);
  EXPECT_EQ(graph_flag_not_opposite(0x100, 0x400), 1);
  EXPECT_EQ(graph_flag_not_opposite(0x1000, 0x200), 1);
  const int starts[][3] = {{0, 1, 4}, {1, 7, 0}, {2, 1, 2}, {4, 1, 1}, {5, 1, 3},
                           {3, 1, 0}, {6, 5, 4}, {3, 7, 1}, {7, 1, 0}};
  for (auto [colour, n, want] : starts) EXPECT_EQ(graph_list_colour_start(colour, n), want) << colour << " " << n;
}
}  // namespace
