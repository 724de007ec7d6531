// The saved-area stack, frames and cursor records.
#include <algorithm>

#include "firmware/screen/print/text_cursor.h"
#include "host/core/host_screen.h"
#include "tests/popup/popup_fixture.h"

namespace {
TEST_F(PopupTest, FivePopupsNestAndGiveBackTheExactScreen) {
  pattern();
  auto before = snapshot();
  for (int size = 1; size <= 5; ++size) EXPECT_EQ(popup_open(size), 1);
  // With all five levels open the low five bits of the lock mask are set; after the last close
  // they must be clear again.
  EXPECT_EQ(fkey_lock_get() & 0x1F, 0x1F);
  auto full = snapshot();
  EXPECT_EQ(popup_open(6), 0);  // a sixth draws nothing
  EXPECT_EQ(snapshot(), full);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(popup_close(), 1);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(fkey_lock_get() & 0x1F, 0);
  auto after = snapshot();
  EXPECT_EQ(popup_close(), 0);  // empty: nothing changes
  EXPECT_EQ(snapshot(), after);
}

TEST_F(PopupTest, ThreeLevelsComeBackInEightColours) {
  pattern();
  auto before = snapshot();
  ASSERT_EQ(popup_open(6), 1);  // level 0, rows 9..177
  // Drawn before popup 1 opens, so this grey is part of the packed copy and comes back, but only
  // as the nearest of eight colours.
  for (int x = 40; x < 60; ++x) video_write(x, 50 + kWorkTop, 0x8410);  // grey into popup 0
  ASSERT_EQ(popup_open(1), 1);  // level 1, rows 57..105: popup 0 saved packed
  // Drawn after the copy of popup 0 was made, so closing popup 2 wipes it out.
  for (int x = 40; x < 60; ++x) video_write(x, 150 + kWorkTop, 0x001F);  // into popup 0, after popup 1 opened
  ASSERT_EQ(popup_open(2), 1);  // level 2
  ASSERT_EQ(popup_close(), 1);
  // Reads a pixel from the snapshot: two bytes each, high byte first, 384 pixels to a row.
  auto word = [&](int x, int y) {
    size_t i = ((y + kWorkTop) * 384 + x) * 2;
    return static_cast<uint16_t>(before[i] << 8 | before[i + 1]);
  };
  EXPECT_EQ(at(5, 5), word(5, 5));     // outside every popup: exact
  EXPECT_EQ(at(45, 50), 0xFFFF);       // 0x8410 in eight colours is white
  EXPECT_EQ(at(45, 150), 0xFFFF);      // lost: drawn after popup 1 opened
  // Counts pixels in popup 0's area that are not exactly one of the eight colours: turning a
  // colour into its code and back must leave it unchanged.
  int off_palette = 0;
  for (int y = 9; y <= 177; ++y)
    for (int x = 27; x <= 357; ++x) off_palette += at(x, y) != palette_colour(colour_code(at(x, y)));
  EXPECT_EQ(off_palette, 0);
  ASSERT_EQ(popup_close(), 1);
  ASSERT_EQ(popup_close(), 1);
  // The screen under the first popup is kept in full colour, so the last close returns it exactly,
  // whatever was lost between the popups.
  EXPECT_EQ(snapshot(), before);
}

TEST_F(PopupTest, ClearTextAreaAndFrames) {
  pattern();
  popup_clear_text_area(4);
  // The text area of size 4 runs from 35,17 to 349,121 inclusive. The probes take two opposite
  // corners and the pixel just outside each of the four sides.
  struct Probe { int x, y; bool white; } probes[] = {
      {35, 17, true}, {349, 121, true}, {34, 17, false}, {35, 16, false}, {350, 121, false}, {349, 122, false},
  };
  for (const auto& p : probes) EXPECT_EQ(at(p.x, p.y) == 0xFFFF, p.white) << p.x << "," << p.y;
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  popup_draw_frame(27, 9, 357, 129);
  EXPECT_EQ(at(27, 9), 0x0000);
  EXPECT_EQ(at(356, 50), 0x0000);   // shadow
  EXPECT_EQ(at(29, 50), 0x001F);    // blue band
  EXPECT_EQ(at(32, 50), 0x001F);
  EXPECT_EQ(at(33, 50), 0x0000);    // inner box, two wide on the left
  EXPECT_EQ(at(34, 50), 0x0000);
  EXPECT_EQ(at(35, 50), 0xFFFF);
}

TEST_F(PopupTest, BoxesReachingOffTheWorkAreaAreClippedPixelByPixel) {
  struct Box {
    int32_t x1, y1, x2, y2;
  };
  // The boxes cross each side of the work area, fill it exactly, or miss it. The last one is wider
  // than a 32-bit integer can count: 4294967294 columns.
  const Box boxes[] = {
      {-5, -3, 390, 200},
      {370, 100, 500, 120},
      {-40, 150, 3, 191},
      {10, 190, 20, 300},
      {0, 0, 383, 191},
      {100, -50, 120, -1},
      {-2147483647, 5, 2147483646, 9},
  };
  for (const auto& b : boxes) {
    pattern();
    std::vector<uint8_t> want = snapshot();
    // The model works in 64 bits and clips only the loop, not the box. A side that lies outside is
    // therefore not drawn at the border: -5,-3 to 390,200 gives plain white without an edge, and
    // 100,-50 to 120,-1 gives no pixels at all.
    for (int64_t y = std::max(b.y1, 0); y <= std::min(b.y2, kWorkHeight - 1); ++y)
      for (int64_t x = std::max(b.x1, 0); x <= std::min(b.x2, kScreenWidth - 1); ++x) {
        const bool edge = x == b.x1 || x == b.x2 || y == b.y1 || y == b.y2;
        const uint16_t v = edge ? palette_colour(1) : 0xFFFF;
        want[((y + kWorkTop) * kScreenWidth + x) * 2] = static_cast<uint8_t>(v >> 8);
        want[((y + kWorkTop) * kScreenWidth + x) * 2 + 1] = static_cast<uint8_t>(v);
      }
    popup_draw_box(b.x1, b.y1, b.x2, b.y2, 1);
    EXPECT_TRUE(snapshot() == want) << b.x1 << "," << b.y1 << " " << b.x2 << "," << b.y2;
  }
}

TEST_F(PopupTest, CursorRecordsInTextAndPixelMode) {
  disp_set_cursor(4, 3);
  disp_set_cursor_kind(7);  // kind 17
  CursorState s;
  popup_save_cursor(&s);
  EXPECT_EQ(s.kind_code, 7);
  EXPECT_EQ(s.column, 5u);
  // Records count from 1 while the cursor counts from 0, so column 4 and row 3 are saved as 5 and
  // 4. Restoring takes the 1 off again.
  EXPECT_EQ(s.row, 4u);
  EXPECT_EQ(s.pixel_mode, 0u);
  popup_open(4);
  disp_set_cursor(0, 0);
  g_cursor.on = 0;
  popup_close();  // keeps the cursor as it stands
  EXPECT_EQ(disp_cursor_column(), 0);
  disp_restore_cursor(&s);
  EXPECT_EQ(disp_cursor_column(), 4);
  EXPECT_EQ(disp_cursor_row(), 3);
  EXPECT_EQ(g_cursor.kind, 17u);
  EXPECT_EQ(g_cursor.on, 1u);

  g_cursor.on = 0;  // off before: off after
  popup_save_cursor(&s);
  // -1 records a cursor that was off, and restoring it must switch the cursor off whatever kind
  // was set in between.
  EXPECT_EQ(s.kind_code, -1);
  disp_set_cursor_kind(12);
  disp_restore_cursor(&s);
  EXPECT_EQ(g_cursor.on, 0u);

  // The arguments are column, top, row and height, as the checks below show: 100 and 50 are saved
  // as 101 and 51, while top 30 and height 12 are kept unchanged.
  host_set_cursor_px(100, 30, 50, 12);  // placed in pixels
  popup_save_cursor(&s);
  EXPECT_EQ(s.pixel_mode, 1u);
  EXPECT_EQ(s.column, 101u);
  EXPECT_EQ(s.row, 51u);
  EXPECT_EQ(s.px_top, 30u);
  EXPECT_EQ(s.px_height, 12u);
  // Every field is changed, and pixel mode switched off, so that each check after the restore can
  // fail on its own.
  host_set_cursor_px(0, 0, 0, 22);
  g_cursor.pixel_mode = 0;
  disp_restore_cursor(&s);
  EXPECT_EQ(g_cursor.pixel_mode, 1u);
  EXPECT_EQ(g_cursor.column, 100);
  EXPECT_EQ(g_cursor.row, 50);
  EXPECT_EQ(g_cursor.px_top, 30);
  EXPECT_EQ(g_cursor.px_height, 12);
}

TEST_F(PopupTest, RestoreRectIsClippedToTheSavedArea) {
  std::vector<uint8_t> packed(kPackedBytes, 0x00);  // all black
  // The request reaches far past the saved area and must be cut to columns 11 to 372 and rows 9 to
  // 177; the pixels just outside stay white.
  popup_restore_rect(packed.data(), -100, -100, 1000, 1000);
  EXPECT_EQ(at(11, 9), 0x0000);
  EXPECT_EQ(at(372, 177), 0x0000);
  EXPECT_EQ(at(10, 9), 0xFFFF);
  EXPECT_EQ(at(373, 177), 0xFFFF);
  EXPECT_EQ(at(11, 178), 0xFFFF);
  // An even left edge starts in a byte's low nibble.
  std::vector<uint8_t> p2(kPackedBytes, 0x47);  // red, white, red, white ...
  // The area starts at column 11, which takes the high nibble of its byte, so 12 takes the low one
  // (7, white) and 13 the high nibble of the next byte (4, red).
  popup_restore_rect(p2.data(), 12, 20, 13, 20);
  EXPECT_EQ(at(12, 20), 0xFFFF);
  EXPECT_EQ(at(13, 20), 0xF800);
}
}  // namespace
