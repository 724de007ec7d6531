/*
 * Checks how the host keeps its screen copy and turns it into what the window shows. Pixels reach
 * the copy from video memory through a refresh or repaint, or singly through pixel notices, and
 * the paint and update calls then convert the copy to 32-bit colours. The cursor is drawn into the
 * copy alone, and erasing it brings the pixels back from video memory. Blink flags, the copy and
 * the buffer of shown colours carry over from call to call, so the order of steps within a test
 * matters.
 */
#include "host/core/screen_painter.h"

#include <string>

#include "screen_fixture.h"

namespace {
class PainterTest : public ScreenTest {
 protected:
  // g_cursor is global and the base fixture leaves it alone, so without this a test would inherit
  // the previous one's cursor. The blink member needs no reset because each test gets a new
  // fixture object.
  void SetUp() override {
    ScreenTest::SetUp();
    g_cursor.on = 0;
    g_cursor.pixel_mode = 0;
    g_cursor.kind = 0;
    g_cursor.column = 0;
    g_cursor.row = 0;
    g_cursor.colour = 0;
    g_cursor.background = 7;
    g_cursor.px_top = 0;
    g_cursor.px_height = 22;
  }
  ScreenCopy& copy() { return *g_screen_copy; }
  // '#' black, '.' white, 'o' other, for columns x0.. of screen row `row`.
  std::string copy_row(int row, int x0, int n) {
    std::string s;
    for (int x = x0; x < x0 + n; ++x) {
      uint16_t v = copy_at(x, row);
      s += v == 0 ? '#' : v == kWhite ? '.' : 'o';
    }
    return s;
  }
  CursorBlink blink;
};

TEST_F(PainterTest, RefreshCopiesAndReversesUnlessTheDisplayIsOff) {
  video_write(3, 4, 0x1234);
  screen_copy_refresh(copy(), g_video_memory);
  EXPECT_EQ(copy_at(3, 4), 0x1234);
  g_colour_reverse = 1;
  screen_copy_refresh(copy(), g_video_memory);
  EXPECT_EQ(copy_at(3, 4), static_cast<uint16_t>(~0x1234));
  EXPECT_EQ(copy_at(0, 0), 0x0000);  // the status bar too
  // With reversal still on, copying this black pixel would give 0xFFFF. The copy has to keep
  // 0xEDCB, the complement of 0x1234, for as long as the display is off.
  video_write(3, 4, 0x0000);
  copy().display_off = 1;
  screen_copy_refresh(copy(), g_video_memory);
  screen_copy_refresh(copy(), g_video_memory);
  EXPECT_EQ(copy_at(3, 4), static_cast<uint16_t>(~0x1234));
}

TEST_F(PainterTest, RepaintHandlersReturnWhatToShow) {
  video_write(0, 100, 0x0000);
  PaintRect all = screen_on_repaint(copy(), g_video_memory);
  EXPECT_EQ(all.width, 384);
  EXPECT_EQ(all.height, 216);
  EXPECT_EQ(copy_at(0, 100), 0x0000);

  // Both ends of a row range are inclusive. 200 to 500 is cut at row 215, which leaves 16 rows,
  // while a reversed range or one starting at row 216 paints nothing.
  struct Case { uint32_t first, last; int row, height; } cases[] = {
      {24, 215, 24, 192}, {0, 0, 0, 1}, {200, 500, 200, 16}, {10, 5, 0, 0}, {216, 300, 0, 0},
  };
  for (const auto& c : cases) {
    video_write(1, 1, 0x0001);
    HostRowRange r{c.first, c.last};
    PaintRect p = screen_on_repaint_rows(copy(), g_video_memory, &r);
    EXPECT_EQ(copy_at(1, 1), 0x0001) << c.first;  // refreshed even when nothing is painted
    EXPECT_EQ(p.height, c.height) << c.first;
    if (c.height) {
      EXPECT_EQ(p.row, c.row);
      EXPECT_EQ(p.width, 384);
    }
    // Whitens the copy so that the next case's 0x0001 can only come from a new refresh.
    std::memset(copy().pixels, 0xFF, kVideoMemorySize);
  }

  HostPixelNotice n{383, 215, 0x0F0F};
  PaintRect one = screen_on_pixel(copy(), &n);
  EXPECT_EQ(copy_at(383, 215), 0x0F0F);
  EXPECT_EQ(one.x, 383);
  EXPECT_EQ(one.width, 1);
  // Each notice lies one step beyond a different edge.
  HostPixelNotice outside[] = {{384, 0, 0}, {-1, 0, 0}, {0, 216, 0}, {0, -1, 0}};
  for (auto& o : outside) EXPECT_TRUE(screen_on_pixel(copy(), &o).empty());
  EXPECT_TRUE(screen_on_repaint_rows(copy(), g_video_memory, nullptr).empty());
}

TEST_F(PainterTest, DisplayOffStoresPixelsButNeitherCopiesNorPaints) {
  copy().display_off = 1;
  video_write(0, 0, 0x0000);
  EXPECT_TRUE(screen_on_repaint(copy(), g_video_memory).empty());
  HostRowRange r{0, 10};
  EXPECT_TRUE(screen_on_repaint_rows(copy(), g_video_memory, &r).empty());
  EXPECT_EQ(copy_at(0, 0), kWhite);
  HostPixelNotice n{5, 5, 0x1234};
  EXPECT_TRUE(screen_on_pixel(copy(), &n).empty());
  EXPECT_EQ(copy_at(5, 5), 0x1234);
  // The blink flag must not flip while nothing is drawn, or it would no longer match the copy.
  g_cursor.on = 1;
  EXPECT_FALSE(screen_on_blink_timer(copy(), g_video_memory, blink));
  EXPECT_FALSE(blink.text_drawn);
  // The filler value 7 shows whether the paint call wrote to the buffer.
  std::vector<uint32_t> xrgb(384 * 216, 7);
  EXPECT_FALSE(screen_paint_xrgb(copy(), kWholeScreen, xrgb.data()));
  EXPECT_EQ(xrgb[0], 7u);
}

TEST_F(PainterTest, PaintedColoursInFullAndEightColourMode) {
  // In mode 1 a channel is scaled up by its missing bits: in 0x8410 red is 16 x 8 = 128 and green
  // 32 x 4 = 128. Full red stops at 31 x 8 = 248, yet white comes out as 255 in every channel. In
  // mode 0 the top bit of each channel alone selects 0 or 255, so 0x8410 turns white and 0x7BEF,
  // just below it in every channel, turns black.
  struct Case { uint16_t pixel; int mode; uint8_t r, g, b; } cases[] = {
      {0xFFFF, 1, 255, 255, 255}, {0x8410, 1, 128, 128, 128}, {0xF800, 1, 248, 0, 0},
      {0x8410, 0, 255, 255, 255}, {0x7BEF, 0, 0, 0, 0},       {0x07E0, 0, 0, 255, 0},
  };
  std::vector<uint32_t> xrgb(384 * 216);
  for (const auto& c : cases) {
    g_display_colour_mode = c.mode;
    HostPixelNotice n{2, 3, c.pixel};
    screen_on_pixel(copy(), &n);
    ASSERT_TRUE(screen_paint_xrgb(copy(), {2, 3, 1, 1}, xrgb.data()));
    const uint32_t want = 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
    // The buffer is laid out as the whole screen, so even a 1 x 1 area lands at row x 384 + x and
    // not at index 0.
    EXPECT_EQ(xrgb[3 * 384 + 2], want) << std::hex << c.pixel << " " << c.mode;
  }
}

// The window sends the display only what changed of a repainted area: the
// bounding rectangle of the pixels whose colour differs from what it shows.
TEST_F(PainterTest, UpdateReportsTheChangedPartOfAnArea) {
  std::vector<uint32_t> shown(384 * 216);
  ASSERT_TRUE(screen_paint_xrgb(copy(), kWholeScreen, shown.data()));
  struct Case {
    const char* what;
    std::vector<HostPixelNotice> pixels;
    PaintRect area, want;
  } cases[] = {
      {"nothing changed", {}, kWholeScreen, {}},
      {"one pixel", {{10, 20, 0x0000}}, kWholeScreen, {10, 20, 1, 1}},
      {"two far apart", {{383, 0, 0x0000}, {0, 215, 0x0000}}, kWholeScreen, {0, 0, 384, 216}},
      {"outside the area", {{5, 5, 0x0000}, {100, 100, 0x0000}}, {0, 50, 384, 100}, {100, 100, 1, 1}},
      {"the change left outside before", {{100, 100, 0x0000}}, kWholeScreen, {5, 5, 1, 1}},
  };
  // The cases build on each other. The fourth blackens (5, 5) outside its area, so that pixel
  // stays out of date in the shown buffer until the fifth case reports it. Blackening (100, 100)
  // again in the fifth changes nothing and adds nothing to the rectangle.
  for (const Case& c : cases) {
    for (HostPixelNotice n : c.pixels) screen_on_pixel(copy(), &n);
    const PaintRect r = screen_update_xrgb(copy(), c.area, shown.data());
    EXPECT_EQ(r.x, c.want.x) << c.what;
    EXPECT_EQ(r.row, c.want.row) << c.what;
    EXPECT_EQ(r.width, c.want.width) << c.what;
    EXPECT_EQ(r.height, c.want.height) << c.what;
  }
  // Afterwards `shown` is the whole copy converted.
  std::vector<uint32_t> all(384 * 216);
  ASSERT_TRUE(screen_paint_xrgb(copy(), kWholeScreen, all.data()));
  // Equality here proves that the update call also writes the changed colours into the buffer,
  // besides reporting where they are.
  EXPECT_EQ(shown, all);
  // A new colour mode changes pixels the copy keeps as they were.
  HostPixelNotice grey{7, 8, 0x8410};
  screen_on_pixel(copy(), &grey);
  screen_update_xrgb(copy(), kWholeScreen, shown.data());
  // Black and white convert alike in both modes, so the grey pixel, 128 per channel before and 255
  // now, is the only difference found.
  g_display_colour_mode = 0;
  const PaintRect mode = screen_update_xrgb(copy(), kWholeScreen, shown.data());
  EXPECT_EQ(mode.x, 7);
  EXPECT_EQ(mode.row, 8);
  EXPECT_EQ(mode.width, 1);
  // Display off: nothing to send, and what the window shows stays.
  copy().display_off = 1;
  HostPixelNotice black{1, 1, 0x0000};
  screen_on_pixel(copy(), &black);
  EXPECT_TRUE(screen_update_xrgb(copy(), kWholeScreen, shown.data()).empty());
  EXPECT_EQ(shown[1 * 384 + 1], 0xFFFFFFFFu);
}

TEST_F(PainterTest, CursorShapes) {
  g_cursor.colour = 1;
  // The y passed in is a work-area row, so 24 lands on screen row 48. The bar covers columns 18 to
  // 20 and rows 48 to 69.
  screen_draw_cursor(copy(), g_video_memory, 1, 0, 18, 24);  // 3 x 22 bar
  EXPECT_EQ(copy_at(18, 48), 0x001F);
  EXPECT_EQ(copy_at(20, 69), 0x001F);
  EXPECT_EQ(copy_at(21, 48), kWhite);
  EXPECT_EQ(copy_at(18, 70), kWhite);
  screen_draw_cursor(copy(), g_video_memory, 1, 8, 100, 0);  // 24 rows
  EXPECT_EQ(copy_at(100, 47), 0x001F);
  EXPECT_EQ(copy_at(100, 48), kWhite);

  // The block starts one column inside its cell, at 201, and is 16 wide. It shows as black
  // although the cursor colour is 1: blue would read as 'o' here. The arrow below is black in the
  // same way.
  screen_draw_cursor(copy(), g_video_memory, 1, 16, 200, 0);  // block
  EXPECT_EQ(copy_row(24, 200, 18), ".################.");
  EXPECT_EQ(copy_row(45, 200, 18), ".################.");
  EXPECT_EQ(copy_at(201, 46), kWhite);

  screen_draw_cursor(copy(), g_video_memory, 1, 64, 0, 0);  // the arrow
  const char* arrow[22] = {
      ".####.............", ".####.............", ".####.............", ".####.............",
      ".####.....#.......", ".####.....##......", ".####.....###.....", ".####.....####....",
      ".####.....#####...", ".###############..", ".################.", ".################.",
      ".###############..", ".####.....#####...", ".####.....####....", ".####.....###.....",
      ".####.....##......", ".####.....#.......", ".####.............", ".####.............",
      ".####.............", ".####.............",
  };
  for (int j = 0; j < 22; ++j) EXPECT_EQ(copy_row(24 + j, 0, 18), arrow[j]) << j;
  EXPECT_EQ(copy_row(46, 0, 18), "..................");

  screen_draw_cursor(copy(), g_video_memory, 1, 5, 300, 0);  // any other kind: white
  EXPECT_EQ(copy_at(300, 24), kWhite);
}

TEST_F(PainterTest, SmallArrowAndPixelCursorHeights) {
  g_cursor.pixel_mode = 1;
  g_cursor.px_top = 10;
  g_cursor.px_height = 16;
  // Any background other than white makes the painted cell visible: 'o' marks background the arrow
  // wrote, '.' marks pixels it never touched.
  g_cursor.background = 6;  // yellow behind the arrow
  screen_draw_cursor(copy(), g_video_memory, 1, 64, 50, 100);  // kind 64 takes y, not the top
  const char* small[16] = {
      "o##ooooooooo", "o##ooooooooo", "o##ooooooooo", "o##ooo#ooooo", "o##ooo##oooo", "o##ooo###ooo",
      "o##ooo####oo", "o##########o", "o##########o", "o##ooo####oo", "o##ooo###ooo", "o##ooo##oooo",
      "o##ooo#ooooo", "o##ooooooooo", "o##ooooooooo", "o##ooooooooo",
  };
  for (int j = 0; j < 16; ++j) EXPECT_EQ(copy_row(124 + j, 50, 12), small[j]) << j;
  EXPECT_EQ(copy_row(140, 50, 12), "............");
  // Bar kinds in pixel mode use the pixel cursor's top; 16 rows give width 2.
  screen_draw_cursor(copy(), g_video_memory, 1, 0, 5, 100);
  EXPECT_EQ(copy_row(34, 4, 4), ".##.");
  EXPECT_EQ(copy_row(49, 4, 4), ".##.");
  EXPECT_EQ(copy_row(50, 4, 4), "....");
}

TEST_F(PainterTest, EraseRestoresVideoAndEdgesAreClipped) {
  video_write(383, 215, 0x1234);
  // The block would span columns 381 to 396 from row 214 down; only what lies on the screen is
  // written.
  screen_draw_cursor(copy(), g_video_memory, 1, 16, 380, 190);
  EXPECT_EQ(copy_at(383, 215), 0x0000);
  // An erase takes the same kind and position as the draw, and finds the 0x1234 in video memory
  // because the cursor was never written there.
  screen_draw_cursor(copy(), g_video_memory, 0, 16, 380, 190);
  EXPECT_EQ(copy_at(383, 215), 0x1234);
  EXPECT_EQ(copy_at(381, 214), kWhite);
}

TEST_F(PainterTest, BlinkTogglesAndSurvivesARefresh) {
  g_cursor.on = 1;
  g_cursor.kind = 0;
  // A text cell is 18 pixels wide and 24 high: column 2 gives x 36, and row 1 gives work-area y
  // 24, which is screen row 48.
  g_cursor.column = 2;
  g_cursor.row = 1;
  EXPECT_TRUE(screen_on_blink_timer(copy(), g_video_memory, blink));
  EXPECT_TRUE(blink.text_drawn);
  EXPECT_EQ(copy_at(36, 48), 0x0000);
  // The firmware moves the cursor: the erase happens where it was drawn.
  g_cursor.column = 5;
  screen_on_blink_timer(copy(), g_video_memory, blink);
  EXPECT_FALSE(blink.text_drawn);
  EXPECT_EQ(copy_at(36, 48), kWhite);
  screen_on_blink_timer(copy(), g_video_memory, blink);
  EXPECT_EQ(copy_at(90, 48), 0x0000);
  // A refresh wipes the drawn cursor but not the flag: one more erase, then a draw.
  screen_on_repaint(copy(), g_video_memory);
  EXPECT_EQ(copy_at(90, 48), kWhite);
  screen_on_blink_timer(copy(), g_video_memory, blink);
  EXPECT_EQ(copy_at(90, 48), kWhite);
  EXPECT_FALSE(blink.text_drawn);
  screen_on_blink_timer(copy(), g_video_memory, blink);
  EXPECT_EQ(copy_at(90, 48), 0x0000);
  // Cursor off: the flag is cleared and nothing is painted.
  g_cursor.on = 0;
  EXPECT_FALSE(screen_on_blink_timer(copy(), g_video_memory, blink));
  EXPECT_FALSE(blink.text_drawn);
}

// The window paints only what a blink changed: the bar's 3 x 22 pixels where
// it is drawn, then where it was drawn when the firmware has moved it.
TEST_F(PainterTest, BlinkReportsOnlyTheCursorCellAsChanged) {
  g_cursor.on = 1;
  g_cursor.kind = 0;
  g_cursor.column = 2;
  g_cursor.row = 1;
  struct Step {
    int column;
    PaintRect want;
  };
  // The second step is an erase: the cursor has already moved to column 5, but the reported area
  // is still the old one at x 36. Only the third step draws at 5 x 18 = 90.
  const Step steps[] = {{2, {36, 48, 3, 22}}, {5, {36, 48, 3, 22}}, {5, {90, 48, 3, 22}}};
  for (const Step& s : steps) {
    g_cursor.column = s.column;
    // Starts as a non-empty rectangle, so a call that left it unset would fail the checks.
    PaintRect changed{1, 1, 1, 1};
    EXPECT_TRUE(screen_on_blink_timer(copy(), g_video_memory, blink, &changed));
    EXPECT_EQ(changed.x, s.want.x);
    EXPECT_EQ(changed.row, s.want.row);
    EXPECT_EQ(changed.width, s.want.width);
    EXPECT_EQ(changed.height, s.want.height);
  }
  // Cut at the screen's edge; nothing at all while the cursor is off.
  PaintRect changed;
  // The reported area starts at the cell's edge, x 380, including the blank column before the
  // block, hence 384 - 380 = 4.
  EXPECT_EQ(screen_draw_cursor(copy(), g_video_memory, 1, 16, 380, 190).width, 4);
  g_cursor.on = 0;
  EXPECT_FALSE(screen_on_blink_timer(copy(), g_video_memory, blink, &changed));
  EXPECT_TRUE(changed.empty());
}

TEST_F(PainterTest, PixelCursorBlinksAndRecordsItsPosition) {
  g_cursor.on = 1;
  g_cursor.pixel_mode = 1;
  g_cursor.kind = 0;
  // In pixel mode the column is a pixel position and is not multiplied by the cell width. A top of
  // 7 with height 10 covers screen rows 31 to 40.
  g_cursor.column = 40;
  g_cursor.row = 7;
  g_cursor.px_top = 7;
  g_cursor.px_height = 10;
  blink.text_drawn = true;
  EXPECT_TRUE(view_blink_cursors(copy(), g_video_memory, blink));
  EXPECT_TRUE(blink.pixel_drawn);
  EXPECT_TRUE(blink.text_drawn);  // the text cursor is left alone in pixel mode
  EXPECT_EQ(copy().cursor_x.load(), 40u);
  EXPECT_EQ(copy().cursor_y.load(), 7u);
  EXPECT_EQ(copy_at(40, 31), 0x0000);
  EXPECT_EQ(copy_at(41, 40), 0x0000);
  EXPECT_EQ(copy_at(40, 41), kWhite);
  view_blink_cursors(copy(), g_video_memory, blink);
  EXPECT_FALSE(blink.pixel_drawn);
  EXPECT_EQ(copy_at(40, 31), kWhite);
  g_cursor.pixel_mode = 0;
  // A drawn flag left over from pixel mode must be cleared once the mode is off, or the next pixel
  // cursor would begin with an erase.
  blink.pixel_drawn = true;
  view_blink_cursors(copy(), g_video_memory, blink);
  EXPECT_FALSE(blink.pixel_drawn);
}
}  // namespace
