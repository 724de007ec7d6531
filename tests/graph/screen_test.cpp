// The graph screen's preparation: the grid guard, the axes and their marks
// by where the origin lies, and the scale-number rules (fit, end labels,
// clashes) with the automatic scale.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/graph/axes/graph_axes.h"
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/scalelabels/scale_labels.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"
#include "host/core/key_queue.h"
#include "tests/graph/graph_fixture.h"

namespace {
constexpr uint8_t kGridOff = 1;

class ScreenTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    ASSERT_TRUE(calc_memory_create());
    app("@GRAPH");
  }
  static void app(const char* folder) { std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "%s", folder); }
  // The INITIAL window with some values replaced (index, text).
  void window(std::vector<std::pair<int, const char*>> values) {
    ASSERT_EQ(vwin_reset_initial(1), 0);
    uint8_t w[kViewWindowSize];
    ASSERT_EQ(vwin_read(w), 0);
    for (auto [k, text] : values) std::memcpy(w + 12 * k, real(text).data(), 12);
    ASSERT_EQ(vwin_write(w), 0);
  }
  uint8_t* prepare() {
    EXPECT_EQ(vwin_setup(&screen_, 1), 0);
    graph_load_display_options(&screen_);
    EXPECT_EQ(graph_draw_screen(&screen_), 0);
    return graph_screen_layer(&screen_);
  }
  static int count(const uint8_t* layer, int nibble) {
    int n = 0;
    for (int r = 0; r < kLayerRows; ++r)
      for (int c = 0; c < kLayerColumns; ++c) n += graph_layer_get(layer, c, r) == nibble;
    return n;
  }
  int row_of(const char* y) {
    int32_t row = 0;
    const BcdReal v = num_real_from_text(y);
    EXPECT_EQ(graph_y_to_row(&v, &screen_.plot_window, &row), 0);
    return row;
  }
  GraphScreen screen_{};
};

TEST_F(ScreenTest, GridGuardAllowsInitialButNotStandardWindow) {
  const uint8_t* layer = prepare();
  EXPECT_GT(count(layer, 3), 0) << "INITIAL: 12.6 and 6.2 divisions";
  ASSERT_EQ(vwin_load_std(1), 0);
  layer = prepare();
  EXPECT_EQ(count(layer, 3), 0) << "STD: 20 Y divisions";
}

TEST_F(ScreenTest, OriginLeftOfTheAreaMarksColumnThreeOnward) {
  g_setup_record[SETUP_GRID] = kGridOff;
  window({{0, "1"}, {1, "13.6"}});
  const uint8_t* layer = prepare();
  const int r = row_of("1");
  for (int c = 3; c <= 5; ++c) EXPECT_EQ(graph_layer_get(layer, c, r), 0) << "mark at column " << c;
  EXPECT_EQ(graph_layer_get(layer, 6, r), kLayerEmpty);
  // No Y axis: column 3 between two marks stays empty.
  EXPECT_EQ(graph_layer_get(layer, 3, r + 5), kLayerEmpty);
}

TEST_F(ScreenTest, FinanceAxesAreThreePixelsThick) {
  g_setup_record[SETUP_GRID] = kGridOff;
  struct Case {
    const char* app;
    bool thick;
  } cases[] = {{"@GRAPH", false}, {"@FINANCE", true}};
  for (const Case& c : cases) {
    app(c.app);
    const uint8_t* layer = prepare();
    const int r0 = row_of("0");
    EXPECT_EQ(graph_layer_get(layer, 100, r0), 0) << c.app;
    EXPECT_EQ(graph_layer_get(layer, 100, r0 + 1) == 0, c.thick) << c.app;
    EXPECT_EQ(graph_layer_get(layer, 100, r0 - 1) == 0, c.thick) << c.app;
  }
}

TEST_F(ScreenTest, AutoScaleSetsBothScalesAndTheStoredWindow) {
  window({{0, "-20"}, {1, "30"}, {4, "0"}, {5, "1080"}, {7, "1.5"}});
  ASSERT_EQ(vwin_setup(&screen_, 1), 0);
  screen_.auto_scale = 1;
  ASSERT_EQ(graph_draw_axes(&screen_, 0, 0, 0), 0);
  EXPECT_TRUE(is(screen_.plot_window.xscl.bytes, "10"));
  EXPECT_TRUE(is(screen_.plot_window.yscl.bytes, "100"));
  uint8_t w[kViewWindowSize];
  ASSERT_EQ(vwin_read(w), 0);
  EXPECT_TRUE(is(w + 12 * 2, "10") && is(w + 12 * 6, "100"));
  EXPECT_TRUE(is(w + 12 * 4, "0") && is(w + 12 * 5, "1080") && is(w + 12 * 7, "1.5"));  // Tθmin kept
}

TEST_F(ScreenTest, NoBackgroundSettingResetsThePictureState) {
  g_setup_record[SETUP_BACKGROUND] = 0;
  g_graph_background.flags = GPICT_SHOWN | GPICT_CURRENT;
  prepare();
  EXPECT_EQ(g_graph_background.flags, 0u);
}

TEST_F(ScreenTest, AutoTrackingWidensFromTheFirstPoint) {
  // The run marks the extremes untracked with the error value of code 3.
  for (BcdReal& z : screen_.zoom) z = BcdReal{{0xF0, 3}};
  struct Point {
    const char* x;
    const char* y;
    uint32_t flags;
  } points[] = {{"1", "2", 0}, {"-3", "5", 0}, {"7", "-9", 0x2000}, {"2", "1E99", 0}};
  for (const Point& p : points) {
    const BcdReal x = num_real_from_text(p.x), y = num_real_from_text(p.y);
    graph_auto_track_point(&x, &y, p.flags, &screen_);
  }
  EXPECT_TRUE(is(screen_.zoom[0].bytes, "-3"));
  EXPECT_TRUE(is(screen_.zoom[1].bytes, "2"));
  EXPECT_TRUE(is(screen_.zoom[2].bytes, "-9"));
  EXPECT_TRUE(is(screen_.zoom[3].bytes, "5"));  // 1E99 fails the window check
}

TEST_F(ScreenTest, RunPutsTheStylesBack) {
  // Y > 2, shaded only, in the intersection form and the Plot draw type.
  g_setup_record[93] = 0;
  g_setup_record[SETUP_DRAW_TYPE] = 1;
  auto text = tokens("2");
  ASSERT_EQ(graph_func_set_text(text.data(), 1), 0);
  ASSERT_EQ(graph_func_set_type(1, 408), 0);
  ASSERT_EQ(graph_func_set_style(1, 8, 1), 0);
  ASSERT_EQ(graph_func_change_flags(1, 1, 128), 0);
  ASSERT_EQ(vwin_setup(&screen_, 1), 0);
  graph_load_display_options(&screen_);
  ASSERT_EQ(graph_build_func_table(&screen_, 128), 1);
  ASSERT_EQ(graph_draw_screen(&screen_), 0);
  EXPECT_EQ(graph_draw_run(&screen_), 0);
  EXPECT_EQ(graph_func_table(&screen_)[0].style, 8);
  EXPECT_EQ(graph_func_read_style(1), 8);
  EXPECT_EQ(screen_.point_records, 0u) << "the per-graph records go back";
}

TEST_F(ScreenTest, VWindowScreenWithoutChangeKeepsTheState) {
  key_push_code(KEY_EXIT, 2);  // the V-Window screen left at once
  EXPECT_EQ(graph_vwin_screen_command(0), 0);
  key_push_code(KEY_EXIT, 2);  // the SET UP screen left without a change
  EXPECT_EQ(graph_setup_command(), 0);
}

TEST(NiceScale, OneTwoOrFiveTimesAPowerOfTen) {
  struct Case {
    const char* width;
    const char* scale;
  } cases[] = {{"12.6", "1"},   {"20", "5"},     {"19.9", "2"},       {"50", "10"},
               {"1080", "100"}, {"0.37", "0.1"}, {"2E-5", "0.000005"}};
  for (const Case& c : cases) {
    const BcdReal s = graph_nice_scale(num_real_from_text(c.width));
    const BcdReal want = num_real_from_text(c.scale);
    EXPECT_EQ(std::memcmp(s.bytes, want.bytes, 12), 0) << c.width;
  }
}

// A list of labels from (position, text) pairs.
std::vector<AxisLabel> labels(std::vector<std::pair<int, const char*>> items, size_t capacity) {
  std::vector<AxisLabel> list(capacity + 1);
  for (auto [p, t] : items) graph_labels_append(list.data(), static_cast<int>(list.size()), p, t);
  return list;
}
std::vector<int> positions(const std::vector<AxisLabel>& list) {
  std::vector<int> out;
  for (size_t k = 0; k < list.size() && list[k].position != 0; ++k) out.push_back(list[k].position);
  return out;
}

TEST(ScaleLabels, FitNeedsTheWidthAndFivePixels) {
  const int w = graph_label_width("10");
  EXPECT_TRUE(graph_label_fits("10", 100, 0));
  EXPECT_TRUE(graph_label_fits("10", 100 + w + 5, 100));
  EXPECT_FALSE(graph_label_fits("10", 100 + w + 4, 100));
}

TEST(ScaleLabels, EndLabelsOfCrowdedLists) {
  // X: all labels right of the axis keep only the last fitting one.
  auto x = labels({{200, "1"}, {210, "2"}, {220, "3"}}, kAxisLabelsX);
  graph_x_labels_ends(x.data(), 0, 150, 0);
  EXPECT_EQ(positions(x), (std::vector<int>{220}));
  // Labels on both sides keep one of each.
  x = labels({{20, "-3"}, {40, "-2"}, {200, "2"}, {370, "9"}}, kAxisLabelsX);
  graph_x_labels_ends(x.data(), 0, 150, 0);
  EXPECT_EQ(positions(x), (std::vector<int>{20, 370}));
  // Y, crowded rows from the bottom up around an axis at row 96; a label
  // reaching above row 3 does not count.
  auto y = labels({{180, "-8"}, {170, "-7"}, {110, "-1"}, {86, "1"}, {20, "7"}, {6, "8"}}, kAxisLabelsY);
  graph_y_labels_ends(y.data(), 191, 96, 0, 0);
  EXPECT_EQ(positions(y), (std::vector<int>{180, 20}));
}

TEST(ScaleLabels, DrawingRules) {
  std::vector<uint8_t> layer(kGraphLayerSize, 0xFF);
  // Left graph of a split screen: a label reaching past column 189 is left out.
  auto x = labels({{190, "5"}}, kAxisLabelsX);
  graph_draw_x_labels(layer.data(), x.data(), 100, 0, 0x80, 100, 0);
  EXPECT_EQ(std::count(layer.begin(), layer.end(), 0xFF), static_cast<long>(layer.size()));
  // A Y label within four rows of the X axis is never drawn.
  auto y = labels({{100, "3"}}, kAxisLabelsY);
  graph_draw_y_labels(layer.data(), y.data(), 191, 0, 96, 0, 0x400, 0);
  EXPECT_EQ(std::count(layer.begin(), layer.end(), 0xFF), static_cast<long>(layer.size()));
  y = labels({{60, "3"}}, kAxisLabelsY);
  graph_draw_y_labels(layer.data(), y.data(), 191, 0, 96, 0, 0x400, 0);
  EXPECT_LT(std::count(layer.begin(), layer.end(), 0xFF), static_cast<long>(layer.size()));
}

TEST(ScaleLabels, ClashNearTheOriginDropsBothLabels) {
  auto x = labels({{180, "-1"}, {100, "-3"}, {250, "2"}}, kAxisLabelsX);
  auto y = labels({{105, "-1"}, {150, "-2"}}, kAxisLabelsY);
  graph_resolve_label_clash(y.data(), x.data(), 191, 99, 96);
  EXPECT_EQ(positions(x), (std::vector<int>{100, 250}));
  EXPECT_EQ(positions(y), (std::vector<int>{150}));
}
}  // namespace
