// Kept points (markers, the pixels saved under them, label places, marker
// kinds), the pixel test, the picture memory numbers and the value table's
// columns, headings, brackets and cells.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/eval/graph_points.h"
#include "firmware/graph/glue/graph_pixel_test.h"
#include "firmware/graph/gsolv/kept_points.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/picture/pict_memory.h"
#include "firmware/graph/scalelabels/scale_labels.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/tangent/graph_tangent.h"
#include "firmware/graph/valuetable/value_table.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/matrices/matrices.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "tests/graph/graph_fixture.h"
#include "tests/graph/placed_text_sink.h"

namespace {
constexpr uint16_t kRed = 0xF800;

class KeptPointsTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    ASSERT_TRUE(calc_memory_create());
    std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "%s", "@GRAPH");
    graph_work_block_forget();
    graph_layers_forget();
    ASSERT_EQ(graph_work_block_take(), 0);
    ASSERT_EQ(vwin_reset_initial(1), 0);
    ASSERT_EQ(vwin_setup(&screen_, 1), 0);
    ASSERT_NE(graph_layers_take(&screen_), nullptr);
    // The table lives in the firmware heap, where handles reach it.
    table_ = graph_func_table_take(&screen_);
    ASSERT_NE(table_, nullptr);
    host_set_sink(&sink_);
  }
  void TearDown() override { host_set_sink(nullptr); }

  static void pattern() {
    for (int row = 0; row < kScreenHeight; ++row)
      for (int x = 0; x < kScreenWidth; ++x) video_write(x, row, static_cast<uint16_t>(row * 401 + x * 7 + 1));
  }
  static std::vector<uint8_t> screen_bytes() { return {g_video_memory, g_video_memory + kVideoMemorySize}; }
  static uint16_t px(int x, int y) { return video_read(x, y + kWorkTop); }
  uint8_t* drawing() { return graph_screen_layer(&screen_); }
  // Entries of the table: kind, number, type, colour; the end after them.
  void entries(const std::vector<GraphFuncTableEntry>& list) {
    std::memset(table_, 0, kGraphTableSlots * sizeof(GraphFuncTableEntry));
    for (size_t i = 0; i < list.size(); ++i) table_[i] = list[i];
  }
  static GraphFuncTableEntry entry(uint8_t kind, int32_t number, uint32_t type = 0x108, uint8_t colour = 1) {
    GraphFuncTableEntry e = {};
    e.kind = kind, e.number = number, e.type = type, e.colour = colour, e.style = 2;
    return e;
  }
  bool drew(const std::string& line) const { return sink_.drew(line); }
  std::string all() const { return sink_.all(); }

  GraphScreen screen_ = {};
  GraphFuncTableEntry* table_ = nullptr;
  PlacedTextSink sink_;
};

TEST_F(KeptPointsTest, MarkersDrawRedAndTheSavedPixelsComeBack) {
  for (int kind : {0, 1}) {
    pattern();
    const std::vector<uint8_t> before = screen_bytes();
    gscr_save_under_marker(100, 50);
    gscr_draw_marker(nullptr, 100, 50, kind);
    EXPECT_EQ(px(100 - 4, 50), kRed);              // the disc's left edge
    EXPECT_NE(px(100 - 4, 50 - 4), kRed);          // a cut corner
    EXPECT_NE(px(100 - 3, 50 - 4), kRed);          // its neighbour along the edge
    EXPECT_EQ(px(100 - 2, 50 - 4), kRed);          // the top edge's first red pixel
    EXPECT_EQ(px(100, 50), kind ? kRed : kWhite);  // the centre
    EXPECT_EQ(px(100 - 2, 50), kind ? kRed : kWhite);
    EXPECT_EQ(px(100 - 2, 50 - 2), kRed);  // row 3, column 3: red in both
    EXPECT_EQ(g_kept_marker.shown, 1);
    gscr_restore_under_marker();
    EXPECT_EQ(screen_bytes(), before) << kind;
    EXPECT_EQ(g_kept_marker.shown, 0);
  }
  // Off the screen the save holds 0, off the layer 255; nothing is drawn
  // outside the graph area.
  pattern();
  const std::vector<uint8_t> before = screen_bytes();
  gscr_save_under_marker(1, 1);
  gscr_layer_under_marker(drawing(), 1, 1);
  EXPECT_EQ(g_kept_marker.screen[0], 0);
  EXPECT_EQ(g_kept_marker.layer[0], 255);
  EXPECT_EQ(g_kept_marker.layer[4 * kMarkerSize + 4], kLayerEmpty);
  const uint16_t outside = px(2, 3);
  gscr_draw_marker(nullptr, 1, 1, 1);
  EXPECT_EQ(px(2, 3), outside);
  EXPECT_EQ(px(3, 3), kRed);
  gscr_restore_under_marker();
  EXPECT_EQ(screen_bytes(), before);
}

TEST_F(KeptPointsTest, LabelGoesWhereItHidesLeast) {
  uint8_t record[kGscrCoordRecord] = {};
  const char* text = "(1,2)";
  const int w = graph_label_width(text);
  // The Y axis (X = 0) is at column 192: the place right beside the point
  // at y - 5 on the axis's side (candidate 0 for a point on or left of it)
  // is never taken.
  EXPECT_EQ(gsolv_place_label(&screen_, 192, 96, record, text, 0), 1);
  EXPECT_EQ(record[KEPT_PLACE], 1);
  // Ink in the drawing layer over candidate 1, and in the shading layer over
  // candidate 2: the larger of the two layers' counts decides.
  for (int c = 0; c < w; ++c) graph_layer_set(drawing(), 200 + c, 85, 0);
  EXPECT_EQ(gsolv_place_label(&screen_, 192, 96, record, text, 0), 2);
  for (int c = 0; c < w; ++c) graph_layer_set(graph_shade_layer(drawing()), 200 + c, 98, 4);
  EXPECT_EQ(gsolv_place_label(&screen_, 192, 96, record, text, 0), 3);
  // Right of the Y axis the left place at y - 5 is the excluded one.
  EXPECT_EQ(gsolv_place_label(&screen_, 300, 96, record, text, 0), 0);
  // A label too wide for any place: right of the point at y - 5.
  const std::string wide(60, '8');
  EXPECT_EQ(gsolv_place_label(&screen_, 192, 96, record, wide.c_str(), 0), 0);
  EXPECT_EQ(record[KEPT_PLACE], 0);
  // The redraw takes the stored place whatever the layers now hold.
  record[KEPT_PLACE] = 4;
  sink_.lines.clear();
  EXPECT_EQ(gsolv_place_label(&screen_, 192, 96, record, text, 1), 4);
  EXPECT_TRUE(drew(std::to_string(192 - w - 8) + "," + std::to_string(96 - 11 + kWorkTop) + " (1,2)")) << all();
}

TEST_F(KeptPointsTest, LabelCostRefusesBoxesLeavingTheArea) {
  struct Case {
    int32_t x, y;
    uint32_t flags;
    bool allowed;
  };
  for (const Case c : {Case{3, 3, 0, true}, Case{2, 3, 0, false}, Case{3, 2, 0, false}, Case{3, 179, 0, true},
                       Case{3, 180, 0, false}, Case{371, 50, 0, true}, Case{372, 50, 0, false},
                       Case{179, 50, GSCR_HALF_WIDTH, true}, Case{180, 50, GSCR_HALF_WIDTH, false}}) {
    screen_.flags = c.flags;
    EXPECT_EQ(gscr_label_cost(drawing(), c.x, c.y, 10, &screen_) != kLabelForbidden, c.allowed) << c.x << "," << c.y;
  }
}

TEST_F(KeptPointsTest, MarkerKindByInequality) {
  constexpr uint32_t kIntersect = 30244;
  const GraphFuncTableEntry strict = entry(1, 1, 0x188), loose = entry(1, 2, 0x1A8), plain = entry(1, 3, 0x108);
  entries({strict, loose, plain});
  struct Case {
    int entry, other;
    uint32_t command;
    uint8_t inequality_type;
    int kind;
  };
  for (const Case c : {Case{0, -1, 30210, 0, 0}, Case{1, -1, 30210, 0, 1}, Case{2, -1, 30210, 0, 1},
                       // Intersection drawing: hollow when either is strict.
                       Case{1, 0, kIntersect, 0, 0}, Case{2, 1, kIntersect, 0, 1},
                       // Union drawing: solid when either is not strict.
                       Case{0, 1, kIntersect, 1, 1}, Case{0, 0, kIntersect, 1, 0},
                       // Another command ignores the other graph.
                       Case{1, 0, 30210, 0, 1}}) {
    g_setup_record[93] = c.inequality_type;
    EXPECT_EQ(gscr_point_marker_kind(&screen_, c.entry, c.other, c.command), c.kind)
        << c.entry << " " << c.other << " " << c.command;
  }
}

TEST_F(KeptPointsTest, KeepingStoresRecordsAndRedrawsEveryMarker) {
  entries({entry(1, 1)});
  BcdReal x = num_real_from_text("1"), y = num_real_from_text("2"), zero = {};
  GscrTraceRecord rec = {};
  rec.x = &x, rec.y = &y, rec.r = &zero, rec.param = &zero, rec.kind = 1, rec.command = 30210;
  GraphCursor at = {};
  at.x = 222, at.y = 76;
  ASSERT_EQ(gsolv_keep_point(&screen_, &rec, &at, 0), 0);
  ASSERT_EQ(gsolv_keep_point(&screen_, &rec, &at, 0), 0);
  EXPECT_EQ(px(222, 76), kRed);
  const std::vector<uint8_t> kept = item("@APLWORK", "COORDVAL");
  ASSERT_EQ(kept.size(), 120u);
  for (int i = 0; i < 2; ++i) {
    const uint8_t* r = kept.data() + 60 * i;
    EXPECT_TRUE(is(r + KEPT_X, "1"));
    EXPECT_TRUE(is(r + KEPT_Y, "2"));
    EXPECT_EQ(r[KEPT_FLAGS], 1);
    EXPECT_EQ(r[KEPT_KIND], 1);
    EXPECT_EQ(r[KEPT_MARKER], 1);
  }
  // Right of the Y axis, on empty layers: right of the point at y - 5.
  EXPECT_TRUE(drew(std::to_string(222 + 8) + "," + std::to_string(76 - 5 + kWorkTop) + " (1,2)")) << all();
  // A point off the area is not kept.
  at.out = 0x100;
  ASSERT_EQ(gsolv_keep_point(&screen_, &rec, &at, 0), 0);
  EXPECT_EQ(gscr_coordval_count(), 2);
  // The refresh's redraw: both markers where X and Y convert.
  pattern();
  gsolv_redraw_kept_points(&screen_);
  int32_t column = 0, row = 0;
  graph_x_to_col(&x, &screen_.plot_window, &column, screen_.flags);
  graph_y_to_row(&y, &screen_.plot_window, &row);
  EXPECT_EQ(px(column, row), kRed);
  // A record hidden (flags bit 0 clear) is not drawn.
  std::vector<uint8_t> hidden = kept;
  hidden[KEPT_FLAGS] = hidden[60 + KEPT_FLAGS] = 0;
  put_bytes("@APLWORK", "COORDVAL", 0, hidden.data(), static_cast<uint32_t>(hidden.size()));
  pattern();
  gsolv_redraw_kept_points(&screen_);
  EXPECT_NE(px(column, row), kRed);
}

TEST_F(KeptPointsTest, LabelTextLeavesOutErrorValues) {
  char text[64];
  BcdReal x = num_real_from_text("-1.5"), y = num_real_from_text("2"), bad = {};
  bad.bytes[0] = 0xF0, bad.bytes[1] = 3;
  EXPECT_EQ(gsolv_point_label_text(&x, &y, text), 1);
  EXPECT_STREQ(text,
               "(\x87"
               "1.5,2)");  // the calculator's minus sign
  EXPECT_EQ(gsolv_point_label_text(&bad, &y, text), 0);
  EXPECT_EQ(gsolv_point_label_text(&x, &bad, text), 0);
}

TEST_F(KeptPointsTest, PixelColourMapsEveryPaletteIndex) {
  gscr_grpmode_delete();
  EXPECT_EQ(graph_pixel_colour(10, 10), -1);
  EXPECT_EQ(graph_pixel_test(10, 10), -1);
  ASSERT_EQ(gscr_grpmode_write(1), 0);
  EXPECT_EQ(graph_pixel_colour(10, 10), 0);
  const int codes[8] = {1, 2, 5, 6, 3, 4, 7, 0};
  for (int index = 0; index < 8; ++index) {
    graph_layer_set(drawing(), 12, 12, index);
    EXPECT_EQ(graph_pixel_colour(10, 10), codes[index]) << index;
    EXPECT_EQ(graph_pixel_test(10, 10), codes[index] ? 1 : 0) << index;
  }
  // Red drawn over a blue shading counts red; blue shading alone counts blue.
  graph_layer_set(graph_shade_layer(drawing()), 12, 12, 1);
  graph_layer_set(drawing(), 12, 12, 4);
  EXPECT_EQ(graph_pixel_colour(10, 10), 3);
  graph_layer_set(drawing(), 12, 12, kLayerEmpty);
  EXPECT_EQ(graph_pixel_colour(10, 10), 2);
}

TEST_F(KeptPointsTest, PictureNumbersOutsideTheMemoriesAreRefused) {
  EXPECT_EQ(gscr_pict_store(0, &screen_), 16);
  EXPECT_EQ(gscr_pict_store(21, &screen_), 16);
  StorageUnit path[kBackgroundPathUnits];
  EXPECT_FALSE(graph_pict_memory_path(0, path));
  ASSERT_TRUE(graph_pict_memory_path(7, path));
  std::string narrow;
  for (int i = 0; path[i]; ++i) narrow += static_cast<char>(path[i]);
  EXPECT_EQ(narrow, "\\\\fls0\\Pict\\Pict07.g3p");
}
}  // namespace

namespace {
class TangentLineTest : public KeptPointsTest {};

TEST_F(TangentLineTest, RangeTakesEitherOrderOfBounds) {
  const BcdReal a = num_real_from_text("1"), b = num_real_from_text("3"), in = num_real_from_text("2"),
                out = num_real_from_text("4");
  EXPECT_EQ(gsolv_in_range(&in, &a, &b), 1);
  EXPECT_EQ(gsolv_in_range(&in, &b, &a), 1);
  EXPECT_EQ(gsolv_in_range(&a, &b, &a), 1);
  EXPECT_EQ(gsolv_in_range(&out, &a, &b), 0);
}

TEST_F(TangentLineTest, LineAcrossTheWindowOrNothingAtACorner) {
  screen_.line_style = 2;
  const PlotWindow& w = screen_.plot_window;
  const BcdReal minus_one = num_real_from_text("-1"), one = num_real_from_text("1"), zero = {};
  // Through the top right corner with slope -1: both crossings are that
  // corner's pixel.
  pattern();
  std::vector<uint8_t> before = screen_bytes();
  gsolv_line_across_window(30221, &minus_one, &w.xmax, &w.ymax, &screen_, 4);
  EXPECT_EQ(screen_bytes(), before);
  // Through the origin with slope 1: drawn, the screen only.
  gsolv_line_across_window(30221, &one, &zero, &zero, &screen_, 4);
  EXPECT_NE(screen_bytes(), before);
  EXPECT_EQ(graph_layer_get(drawing(), 192, 96), kLayerEmpty);
  // Normal where the slope is 0: the vertical line through the point.
  pattern();
  before = screen_bytes();
  gsolv_line_across_window(30222, &zero, &one, &zero, &screen_, 4);
  int32_t column = 0;
  graph_x_to_col(&one, &w, &column, 0);
  EXPECT_EQ(px(column, 50), kRed);
  EXPECT_EQ(px(column, 150), kRed);
  // Other commands draw nothing.
  pattern();
  gsolv_line_across_window(30210, &one, &zero, &zero, &screen_, 4);
  EXPECT_EQ(screen_bytes(), before);
}
}  // namespace

namespace {
TEST(InverseType, FunctionsOfYWithTheInverseBit) {
  struct Case {
    uint32_t type, inverse;
  };
  for (const Case c :
       {Case{0x108, 0x20A}, Case{0x188, 0x28A & 0x20A}, Case{0x808, 0x20A}, Case{0x1108, 0x120A}, Case{0x10C, 0x20E}}) {
    EXPECT_EQ(gsolv_inverse_type(c.type), c.inverse) << std::hex << c.type;
  }
}
}  // namespace
