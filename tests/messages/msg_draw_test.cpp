// The message drawers: where they draw, the clipped drawer's cut and
// clearing, and the empty fetcher slots after every one of them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "firmware/screen/draw_rect.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"

namespace {
class MsgDraw : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calc_memory_create());
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    font_clear_fetchers();
    msg_set_language(0);
  }
  // Work-area pixel.
  static uint16_t at(int x, int y) { return video_read(x, y + kWorkTop); }
  // Ink (not white) in work-area columns x1..x2, rows y1..y2.
  static int ink(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += at(x, y) != kWhite;
    return n;
  }
  static MsgText text(uint16_t cp, const char* s) {
    MsgText t{cp, {}};
    std::strncpy(t.text, s, kMsgTextMax);
    return t;
  }
};

// Every drawer installs the code page of its message and empties both slots
// afterwards, even when the slots held another fetcher before.
TEST_F(MsgDraw, FetcherSlotsEmptyAfterEveryDrawer) {
  MsgText cn = text(936, "\xb0\xa1" "AB");
  msg_set_language(5);  // message 0 is "Chinese" in code page 936
  std::function<void()> drawers[] = {
      [] { msg_text_width(0, 0x100); },
      [] { msg_print_popup(4, 1, 1, 0); },
      [] { msg_print_popup_clear(4, 1, 1, 0); },
      [&] { msg_print_popup_list(4, 2, 1, 0, 0, 1, 19, &cn); },
      [&] { msg_print_popup_text(&cn, 1, 3); },
      [&] { msg_draw_text_xy(&cn, 0, 0); },
      [&] { msg_draw_text_cell(&cn, 2, 2); },
      [&] { msg_draw_text_row_mid(&cn, 3); },
      [&] { msg_draw_text_right_row5(&cn, 20); },
      [&] { msg_draw_text_clipped(0, 100, 30, &cn, 0, 0, -1); },
      [&] { msg_draw_text_cell_clipped(10, 1, 6, &cn, 1); },
      [&] { msg_draw_text_cell_band(10, 1, 7, &cn, 2); },
      [] { msg_print_xy(10, 0, 0, 0, 0, 0); },
      [] { msg_print_cell(2, 1, 0); },
      [] { msg_print_cell_mode(3, 1, 0, 1); },
      [] { msg_print_right(4, 21, 0); },
      [] { msg_print_cell_clipped(0, 1, 5, 3, 0); },
      [] { msg_print_cell_width(0, 1, 5, 12); },
      [] { msg_print_cell_band(0, 1, 6, 12, 3); },
      [&] { msg_draw_text_medium(&cn, 0, 150, 0, 0, 7); },
      [&] { msg_draw_text_medium_box(&cn, 0, 150, 0, 0); },
      [] { msg_print_medium(0, 0, 150, 0, 7); },
      [] { msg_print_medium_mode(0, 0, 150, 2, 0, 7); },
      [] { msg_print_medium_limited(0, 0, 150, 100); },
  };
  int i = 0;
  for (auto& draw : drawers) {
    font_install_sjis_fetchers();
    draw();
    EXPECT_EQ(font_fetcher24_kind(), 0) << "drawer " << i;
    EXPECT_EQ(font_fetcher16_kind(), 0) << "drawer " << i;
    ++i;
  }
  EXPECT_GT(ink(0, 0, 383, 191), 0);
}

// A Chinese text is drawn through the code-page font: wider than the same
// number of calculator characters.
TEST_F(MsgDraw, CodePageTextUsesItsFont) {
  MsgText cn = text(936, "\xb0\xa1" "A");
  EXPECT_EQ(msg_draw_text_xy(&cn, 0, 0), 24 + 18);
  MsgText plain = text(0, "AB");
  EXPECT_EQ(msg_draw_text_xy(&plain, 0, 30), 36);
  EXPECT_GT(ink(18, 0, 23, 23), 0);  // the ideograph reaches past the first 18 columns
}

TEST_F(MsgDraw, ClippedCutsAndClears) {
  // Message 36 "MAIN MEMORY" (11 characters) in 4 columns: MAIN fits.
  EXPECT_EQ(msg_print_cell_clipped(36, 1, 1, 4, 0), 0);
  EXPECT_GT(ink(0, 0, 71, 23), 0);
  EXPECT_EQ(ink(72, 0, 383, 23), 0);
  // A text that fits clears the rest of its line to the right edge.
  disp_fill_rect_area(0, 24, 383, 47, 1, 0);
  MsgText ab = text(0, "AB");
  EXPECT_EQ(msg_draw_text_cell_clipped(10, 1, 2, &ab, 0), 36);
  EXPECT_EQ(ink(36, 24, 179, 47), 0);
  EXPECT_EQ(at(180, 30), 0x0000);  // beyond the edge: untouched
  // With a band: the band over x..right, the text white, nothing cleared.
  EXPECT_EQ(msg_draw_text_cell_band(10, 1, 4, &ab, 2), 36);
  EXPECT_EQ(at(170, 80), palette_colour(2));
  EXPECT_EQ(at(181, 80), kWhite);
  // Mode 32 without a band clears nothing.
  disp_fill_rect_area(0, 120, 383, 143, 1, 0);
  EXPECT_EQ(msg_draw_text_clipped(0, 120, 179, &ab, 32, 7, -1), 36);
  EXPECT_EQ(at(100, 130), 0x0000);
  // A code-page text is cut by its own glyph widths.
  MsgText cn = text(936, "\xb0\xa1\xb0\xa1\xb0\xa1");
  EXPECT_EQ(msg_draw_text_clipped(0, 150, 50, &cn, 0, 0, -1), 0);
  EXPECT_GT(ink(24, 150, 47, 173), 0);
  EXPECT_EQ(ink(48, 150, 383, 173), 0);
}

TEST_F(MsgDraw, Placement) {
  struct {
    int size, top_y;
  } popups[] = {{1, 72}, {3, 48}, {4, 24}};
  for (const auto& p : popups) {
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    msg_print_popup(p.size, 1, 2, 36);  // row 2
    int y = p.top_y + 24;
    EXPECT_GT(ink(36, y, 36 + 11 * 18 - 1, y + 23), 0) << p.size;
    EXPECT_EQ(ink(0, 0, 35, 191), 0) << p.size;
    EXPECT_EQ(ink(0, 0, 383, y - 1), 0) << p.size;
  }
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  msg_print_right(1, 21, 36);  // ends at x = 18 * 21 - 18 = 360
  EXPECT_GT(ink(342, 0, 359, 23), 0);
  EXPECT_EQ(ink(360, 0, 383, 23), 0);
  EXPECT_EQ(ink(0, 0, 161, 23), 0);
  EXPECT_EQ(msg_print_xy(-1, 48, 25, 0, 0, 5), 5);  // no text: nothing, x back
  EXPECT_EQ(ink(0, 48, 383, 71), 0);
}

TEST_F(MsgDraw, PopupClearWhitensTheLine) {
  disp_fill_rect_area(0, 24, 383, 47, 1, 0);
  msg_print_popup_clear(4, 1, 1, 3);  // "   Yes:[F1]      " at y 24
  EXPECT_EQ(ink(36 + 17 * 18, 24, 341, 47), 0);
  EXPECT_EQ(at(342, 30), 0x0000);
}

TEST_F(MsgDraw, Widths) {
  EXPECT_EQ(msg_text_width(36, 0x100), 11 * 18);
  EXPECT_GT(msg_text_width(36, 0x200), 0);
  EXPECT_LT(msg_text_width(36, 0x200), 11 * 18);
  EXPECT_EQ(msg_text_width(36, 0x300), 0);
  EXPECT_EQ(msg_text_width(25, 0x100), 0);
  msg_set_language(5);
  EXPECT_EQ(msg_text_width(1, 0x100), 48);  // two ideographs of the 24-row font
}
}  // namespace
