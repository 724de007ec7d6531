// The graph cursor's sprite and guide lines, the graph-screen rules, the
// zoom window arithmetic and the V-Window memories, on a fresh memory.
#include <cstring>
#include <vector>

#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/eval/graph_points.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/zoom/graph_zoom.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "host/core/calc_ram.h"
#include "registry/key_codes.h"
#include "tests/graph/graph_fixture.h"

namespace {
// Checks the graph cursor, its guide lines, the rules for what a graph screen allows, and the
// zooms and stored windows. The fixture makes fresh memory, names the running application, takes
// the drawing blocks anew, stores the initial window and loads it into a screen record; each step
// builds on the ones before. Sprite tests compare video memory byte for byte, guide and circle
// tests read the drawing layer, and zoom tests write a window, apply a zoom and read the stored
// result back. The rules depend on folder, arrangement, flags and group mode, which a test sets
// directly.
class CursorTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    ASSERT_TRUE(calc_memory_create());
    app("@GRAPH");
    // The heap was emptied: the drawing's blocks are taken anew.
    graph_work_block_forget();
    graph_layers_forget();
    ASSERT_EQ(graph_work_block_take(), 0);
    ASSERT_EQ(vwin_reset_initial(1), 0);
    ASSERT_EQ(vwin_setup(&screen_, 1), 0);
  }
  static void app(const char* folder) { std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "%s", folder); }
  // A screen of distinct pixels, so that a restore shows every mistake.
  static void pattern() {
    // Steps of 7 along a row and 401 down a column make neighbours differ, so a pixel put back one
    // place off is noticed. The cast keeps the low 16 bits: row 200 starts at 80200, stored as
    // 14664.
    for (int row = 0; row < kScreenHeight; ++row)
      for (int x = 0; x < kScreenWidth; ++x) video_write(x, row, static_cast<uint16_t>(row * 401 + x * 7));
  }
  static std::vector<uint8_t> screen_bytes() { return {g_video_memory, g_video_memory + kVideoMemorySize}; }
  std::vector<uint8_t> window_of(const char* item) {
    return item[4] == 'R' ? GraphTest::item("main", "VWINR") : GraphTest::item("main", "VWIN");
  }
  GraphScreen screen_ = {};
};

TEST_F(CursorTest, SpriteEraseRestoresExactlyAtEveryEdge) {
  struct Case {
    int x, y;
    uint32_t command;
  };
  // The corner cases put the cursor on the limits of the graph area, where part of the sprite must
  // be cut off; the centre case draws it whole. The KEY_PAN cases cover the other drawing mode, in
  // the open and in a corner.
  for (const Case c : {Case{3, 3, 0}, Case{381, 189, 0}, Case{3, 189, 0}, Case{381, 3, 0}, Case{192, 96, 0},
                       Case{375, 180, KEY_PAN}, Case{3, 3, KEY_PAN}}) {
    pattern();
    const std::vector<uint8_t> before = screen_bytes();
    GraphCursor cursor = {};
    cursor.x = static_cast<int16_t>(c.x), cursor.y = static_cast<int16_t>(c.y);
    gscr_draw_cursor(&cursor, c.command, 1);
    // While panning, the cursor is painted but not recorded as shown.
    EXPECT_EQ(g_graph_cursor.shown, c.command == KEY_PAN ? 0 : 1);
    // Nothing painted outside the graph area.
    const std::vector<uint8_t> painted = screen_bytes();
    for (int row = 0; row < kScreenHeight; ++row)
      for (int x = 0; x < kScreenWidth; ++x) {
        const int y = row - kWorkTop;
        // Only columns 3 to 381 and rows 3 to 189 of the work area may change. All other pixels,
        // including the rows above the work area, must keep their value.
        if (x >= 3 && x <= 381 && y >= 3 && y <= 189) continue;
        const size_t at = (row * kScreenWidth + x) * 2u;
        ASSERT_EQ(painted[at] << 8 | painted[at + 1], before[at] << 8 | before[at + 1]) << c.x << "," << c.y;
      }
    // Something must have been painted, or the erase check below would pass without testing
    // anything.
    EXPECT_NE(painted, before) << c.x << "," << c.y;
    gscr_erase_cursor(&cursor, c.command);
    EXPECT_EQ(screen_bytes(), before) << c.x << "," << c.y;
    EXPECT_EQ(g_graph_cursor.shown, 0);
  }
}

TEST_F(CursorTest, SpriteSavesZeroBeyondTheScreen) {
  pattern();
  GraphCursor cursor = {};
  // The saved rectangle starts nine pixels left of and above the cursor, at (372, 180), and is
  // stored row by row, 19 values to a row. Index 18 is thus column 390, and index 18 * 19 is row
  // 198.
  cursor.x = 381, cursor.y = 189;
  gscr_cursor_save_under(&cursor, 0);
  // Columns 384.. and rows 192.. of the 19 x 19 rectangle lie off the screen.
  EXPECT_EQ(cursor.saved[18], 0);
  EXPECT_EQ(cursor.saved[18 * 19], 0);
  EXPECT_EQ(cursor.saved[0], video_read(372, 180 + kWorkTop));
}

TEST_F(CursorTest, GuideRangesByWhereThePointAndTheAxisLie) {
  // Side 0 runs between the point and the axis, side 1 from the point to the far edge and side -1
  // from the near edge to the point. A few pixels around the point stay free for the cursor: point
  // 100 with axis 192 gives 105 to 191, and point 250 gives 193 to 246.
  struct Case {
    int point, axis, side;
    bool drawn;
    int first, last;
  };
  // A point beyond the edge needs no gap. From 400, side -1 fills 3 to 381 and side 1 has nothing
  // left to draw; from -5 it is the other way round.
  const Case cases[] = {
      {100, 192, 0, true, 105, 191}, {250, 192, 0, true, 193, 246}, {100, 0, 1, true, 104, 381},
      {100, 0, -1, true, 3, 96},     {400, 192, 0, true, 193, 381}, {400, 0, 1, false, 0, 0},
      {400, 0, -1, true, 3, 381},    {-5, 192, 0, true, 3, 191},    {-5, 0, 1, true, 3, 381},
      {-5, 0, -1, false, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t first = 0, last = 0;
    ASSERT_EQ(gscr_guide_range(c.point, c.axis, c.side, 381, &first, &last), c.drawn) << c.point << " " << c.side;
    // The range is compared only when a line is drawn; the zeros in the other rows are filler.
    if (c.drawn) {
      EXPECT_EQ(std::make_pair(first, last), std::make_pair(c.first, c.last)) << c.point;
    }
  }
}

TEST_F(CursorTest, GuideLinesAreDottedOnMultiplesOfThree) {
  uint8_t* layer = graph_layers_take(&screen_);
  ASSERT_NE(layer, nullptr);
  gscr_draw_guides(&screen_, 100, 50, layer);  // axes at column 192, row 96
  // Guide pixels have the value 0. The range 105 to 191 with the multiple-of-three rule leaves
  // columns 105, 108 and so on to 189.
  for (int x = 3; x <= 381; ++x) EXPECT_EQ(graph_layer_get(layer, x, 50) == 0, x >= 105 && x < 191 && x % 3 == 0) << x;
  // Down the column the range starts at row 55, which is no multiple of three, so the dots run
  // from 57 to 93.
  for (int y = 3; y <= 189; ++y) EXPECT_EQ(graph_layer_get(layer, 100, y) == 0, y >= 55 && y < 95 && y % 3 == 0) << y;
}

TEST_F(CursorTest, RulesByApplicationArrangementAndMode) {
  g_gscr_guides_on = 1;
  EXPECT_EQ(gscr_guides_allowed(0, &screen_), 1);
  // The kind of arrangement is stored from bit 2 upward, hence the shift. Kind 2 refuses guides
  // even when the first argument is 1.
  screen_.arrangement = 2 << 2;
  EXPECT_EQ(gscr_guides_allowed(1, &screen_), 0);
  EXPECT_EQ(gscr_title_allowed(30224, &screen_), 0);
  EXPECT_EQ(gscr_title_allowed(30200, &screen_), 1);
  int flag = 0;
  EXPECT_EQ(gscr_hint_allowed(30241, &flag, 0, &screen_), 1);
  EXPECT_EQ(flag, 1);
  screen_.arrangement = 1 << 2;
  EXPECT_EQ(gscr_hint_allowed(KEY_TRACE, &flag, 0, &screen_), 0);
  screen_.arrangement = 0;
  // With the guide setting off, a first argument of 1 still allows guides on a single graph, while
  // 0 follows the setting.
  g_gscr_guides_on = 0;
  EXPECT_EQ(gscr_guides_allowed(0, &screen_), 0);
  EXPECT_EQ(gscr_guides_allowed(1, &screen_), 1);
  g_gscr_guides_on = 1;
  app("@PROG");
  // In @PROG the answer also depends on the stored group mode: 9 refuses guides and 24 allows
  // them, with the setting unchanged.
  ASSERT_EQ(gscr_grpmode_write(9), 0);
  EXPECT_EQ(gscr_guides_allowed(0, &screen_), 0);
  ASSERT_EQ(gscr_grpmode_write(24), 0);
  EXPECT_EQ(gscr_guides_allowed(0, &screen_), 1);
  EXPECT_EQ(gscr_hint_allowed(30224, &flag, 0, &screen_), 0);
  EXPECT_EQ(gscr_hint_allowed(30200, &flag, 0, &screen_), 1);
  // @STAT refuses guides although the setting is still on, and refuses to store trace coordinates
  // as well.
  app("@STAT");
  EXPECT_EQ(gscr_guides_allowed(0, &screen_), 0);
  EXPECT_EQ(gscr_coord_store_allowed(KEY_TRACE, &screen_), 0);
  app("@GRAPH");
  // At half width the answer depends on the command: trace may not store coordinates, but 30224
  // may.
  screen_.flags = GSCR_HALF_WIDTH;
  EXPECT_EQ(gscr_coord_store_allowed(KEY_TRACE, &screen_), 0);
  EXPECT_EQ(gscr_coord_store_allowed(30224, &screen_), 1);
  EXPECT_EQ(gscr_is_tangent_normal(357), 1);
  EXPECT_EQ(gscr_is_tangent_normal(30223), 0);
}

// Digits stand for points laid out as on the keypad, with 5 in the centre. A vertical line needs
// only a column, so 7 gives column 72 with the centre row 96; a horizontal one needs only a row,
// so 3 gives row 156 with the centre column 192. The digit 0 has no grid point and returns 0.
TEST_F(CursorTest, DigitKeysPutTheCursorOnGridPoints) {
  GraphCursor c = {};
  EXPECT_EQ(gscr_grid_point('5', 30224, &c, 0), 1);
  EXPECT_EQ(std::make_pair(int{c.x}, int{c.y}), std::make_pair(192, 96));
  EXPECT_EQ(gscr_grid_point('5', 30224, &c, GSCR_HALF_WIDTH), 1);
  EXPECT_EQ(c.x, 96);
  EXPECT_EQ(gscr_grid_point('7', KEY_SKETCH_VERTICAL, &c, 0), 1);
  EXPECT_EQ(std::make_pair(int{c.x}, int{c.y}), std::make_pair(72, 96));
  EXPECT_EQ(gscr_grid_point('3', KEY_SKETCH_HORIZONTAL, &c, 0), 1);
  EXPECT_EQ(std::make_pair(int{c.x}, int{c.y}), std::make_pair(192, 156));
  EXPECT_EQ(gscr_grid_point('0', 30224, &c, 0), 0);
}

TEST_F(CursorTest, RangeCheckRefusesTheBoundsThemselves) {
  uint8_t w[kViewWindowSize];
  ASSERT_EQ(vwin_read(w), 0);
  EXPECT_EQ(vwin_check_range(w), 0);
  for (const char* bad : {"1e98", "-1e98"}) {
    uint8_t v[kViewWindowSize];
    std::memcpy(v, w, sizeof v);
    // Window values are 12 bytes each, and number 5 is the upper Y bound. Each try starts from a
    // copy of the valid window, so the refusal has a single cause.
    std::memcpy(v + 12 * 5, real(bad).data(), 12);
    EXPECT_EQ(vwin_check_range(v), 28) << bad;
  }
  uint8_t v[kViewWindowSize];
  std::memcpy(v, w, sizeof v);
  // Value 9 must not be zero; a zero there is refused with the same code as a bound out of range.
  std::memcpy(v + 12 * 9, real("0").data(), 12);
  EXPECT_EQ(vwin_check_range(v), 28);
}

TEST_F(CursorTest, RoundWithAZeroDotStoresNothing) {
  uint8_t w[kViewWindowSize];
  ASSERT_EQ(vwin_read(w), 0);
  // Value 3 is the dot width. 1e-99 is not zero itself but rounds to zero, so the zoom has to stop
  // with 28.
  std::memcpy(w + 12 * 3, real("1e-99").data(), 12);
  ASSERT_EQ(vwin_write(w), 0);
  const std::vector<uint8_t> before = item("main", "VWIN");
  EXPECT_EQ(graph_zoom_apply(KEY_ZOOM_ROUND, &screen_), 28);
  EXPECT_EQ(item("main", "VWIN"), before);
  // The refusal must come before the old window is backed up, so no PREVWIN item may exist either.
  EXPECT_FALSE(exists("@APLWORK", "PREVWIN"));
}

TEST_F(CursorTest, RoundKeepsThreeDigitDots) {
  uint8_t w[kViewWindowSize];
  ASSERT_EQ(vwin_read(w), 0);
  std::memcpy(w + 12 * 0, real("-6.3333333").data(), 12);
  ASSERT_EQ(vwin_write(w), 0);
  ASSERT_EQ(graph_zoom_apply(KEY_ZOOM_ROUND, &screen_), 0);
  ASSERT_EQ(vwin_read(w), 0);
  EXPECT_TRUE(is(w, "-6.33333"));
  EXPECT_TRUE(is(w + 12 * 3, "0.0333"));
  // Xmax is worked out again from the rounded values: -6.33333 + 378 * 0.0333 = 6.25407. It
  // therefore no longer mirrors Xmin.
  EXPECT_TRUE(is(w + 12 * 1, "6.25407"));
}

TEST_F(CursorTest, AutoOverAConstantCentresTheHeight) {
  ASSERT_EQ(graph_func_set_text(tokens("3").data(), 1), 0);
  ASSERT_EQ(graph_func_set_type(1, 264), 0);
  ASSERT_EQ(graph_func_change_flags(1, 1, GFUNC_SEL_GRAPH), 0);
  graph_load_display_options(&screen_);
  graph_build_func_table(&screen_, GFUNC_SEL_GRAPH);
  ASSERT_EQ(graph_draw_screen(&screen_), 0);
  ASSERT_EQ(graph_zoom_apply(KEY_ZOOM_AUTO, &screen_), 0);
  uint8_t w[kViewWindowSize];
  ASSERT_EQ(vwin_read(w), 0);
  // The old height of 6.2 is kept and centred on the constant: 3 - 3.1 = -0.1 and 3 + 3.1 = 6.1.
  // The X range stays as it was.
  EXPECT_TRUE(is(w + 12 * 4, "-0.1"));
  EXPECT_TRUE(is(w + 12 * 5, "6.1"));
  EXPECT_TRUE(is(w, "-6.3"));
}

TEST_F(CursorTest, SquareByArrangement) {
  // Graph beside graph: the right-hand window is made square, the left stays.
  uint8_t w[kViewWindowSize];
  vwin_make_initial(w, false);
  std::memcpy(w + 12 * 5, real("6.2").data(), 12);  // Y from -3.1 to 6.2: 0.05 a pixel
  ASSERT_EQ(vwin_write_right(w), 0);
  const std::vector<uint8_t> left = item("main", "VWIN");
  screen_.arrangement = 1 << 2;
  ASSERT_EQ(graph_zoom_apply(KEY_ZOOM_SQUARE, &screen_), 0);
  EXPECT_EQ(item("main", "VWIN"), left);
  ASSERT_EQ(vwin_read_right(w), 0);
  // The right-hand graph is 186 dots wide, and 186 * 0.05 = 9.3, so X runs 4.65 to each side of
  // the centre.
  EXPECT_TRUE(is(w, "-4.65"));
  EXPECT_TRUE(is(w + 12, "4.65"));
  // One graph: the whole width at the same pixel size.
  std::memcpy(w + 12 * 4, real("-3.1").data(), 12);
  ASSERT_EQ(vwin_write(w), 0);
  screen_.arrangement = 0;
  ASSERT_EQ(graph_zoom_apply(KEY_ZOOM_SQUARE, &screen_), 0);
  ASSERT_EQ(vwin_read(w), 0);
  // At full width there are 378 dots, and 378 * 0.05 = 18.9, which gives 9.45 to each side.
  EXPECT_TRUE(is(w, "-9.45"));
  EXPECT_TRUE(is(w + 12, "9.45"));
}

TEST_F(CursorTest, ViewWindowMemoriesStoreAndRecall) {
  // Recall goes into a second buffer, so the comparison cannot pass merely because the first one
  // was left alone.
  uint8_t w[kViewWindowSize], back[kViewWindowSize];
  ASSERT_EQ(vwin_read(w), 0);
  EXPECT_NE(var_vmem_read(3, back), 0);  // never stored
  ASSERT_EQ(var_vmem_store(3, w), 0);
  ASSERT_EQ(var_vmem_read(3, back), 0);
  EXPECT_EQ(std::memcmp(w, back, sizeof w), 0);
}

TEST_F(CursorTest, SketchCircleDrawsInRadiansAndKeepsTheSettings) {
  g_setup_record[19] = 0;   // Deg
  screen_.arrangement = 0;  // angle bits: Deg
  graph_load_display_options(&screen_);
  // Arrangement and window are copied after the display options are loaded, so the comparisons
  // below show only what the circle changes.
  const uint8_t arrangement = screen_.arrangement;
  const PlotWindow window = screen_.plot_window;
  ASSERT_EQ(graph_draw_screen(&screen_), 0);
  screen_.zoom[0] = num_real_from_text("0");
  screen_.zoom[2] = num_real_from_text("0");
  // This is the one non-zero value of the four, and it supplies the radius; the centre is the
  // origin.
  screen_.zoom[1] = num_real_from_text("2");
  screen_.zoom[3] = num_real_from_text("0");
  const uint32_t table = screen_.function_table;
  ASSERT_EQ(gscr_draw_circle(&screen_, 0, 2, 1), 0);
  // The curve is drawn in radians, so the degree setting, the arrangement, the function table and
  // the window must all be back in place afterwards.
  EXPECT_EQ(g_setup_record[19], 0);
  EXPECT_EQ(screen_.arrangement, arrangement);
  EXPECT_EQ(screen_.function_table, table);
  EXPECT_EQ(std::memcmp(&screen_.plot_window, &window, sizeof window), 0);
  // A radius of 2 is 60 pixels: the circle passes (252, 96) and (192, 36).
  const uint8_t* layer = graph_screen_layer(&screen_);
  EXPECT_EQ(graph_layer_get(layer, 252, 96), 1);
  EXPECT_EQ(graph_layer_get(layer, 192, 36), 1);
  // This pixel is 18 columns and 16 rows from the centre, well within the radius of 60. It must
  // stay empty, as only the outline is drawn.
  EXPECT_EQ(graph_layer_get(layer, 210, 80), kLayerEmpty);  // inside, off the axes
}
}  // namespace
