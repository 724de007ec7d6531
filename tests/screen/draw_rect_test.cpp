/*
 * Exercises the rectangle, row and single-pixel drawing functions against the fixture's white 384
 * x 216 video memory and its recording host. Each test draws, then reads the result back, or
 * inspects the notices that reached the sink. Two vertical scales are in play: video_read takes
 * screen rows, while at takes work-area rows, which start 24 rows lower, below the status bar.
 * Colours also come in two forms, 16-bit pixels for some functions and codes 0 to 7 for others.
 */
#include "firmware/screen/draw_rect.h"

#include "screen_fixture.h"

namespace {
using RectTest = ScreenTest;

TEST_F(RectTest, FillReachingOutsideTheScreenDrawsNothing) {
  // Each case has one corner a single step outside, and the whole rectangle is dropped rather than
  // clipped.
  FillRectDesc cases[] = {{0, 0, 384, 10, 1}, {-1, 0, 5, 5, 1}, {0, -1, 5, 5, 1}, {0, 0, 5, 216, 1}};
  for (const auto& r : cases) disp_fill_rect(&r, FILL_VIDEO, 0);
  EXPECT_EQ(inked(), 0);
  // Corners are inclusive, so 383,215 down to 0,0 covers all 384 x 216 pixels.
  FillRectDesc whole{383, 215, 0, 0, 1};
  disp_fill_rect(&whole, FILL_VIDEO, 0);
  EXPECT_EQ(inked(), kScreenWidth * kScreenHeight);
}

TEST_F(RectTest, SwappedCornersFillTheSame) {
  FillRectDesc sorted{10, 30, 40, 60, 2};
  disp_fill_rect(&sorted, FILL_VIDEO, 0xF800);
  auto a = snapshot();
  // Style 2 leaves half the pixels as they were, so both fills must start from the same white
  // memory to compare equal.
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  FillRectDesc swapped{40, 60, 10, 30, 2};
  disp_fill_rect(&swapped, FILL_VIDEO, 0xF800);
  EXPECT_EQ(snapshot(), a);
}

TEST_F(RectTest, StylesPlainCheckerboardAndOthersWhite) {
  for (int x = 0; x < 4; ++x) video_write(x, 0, 0x1111);
  // Style 2 writes where x + y is even. At (1, 0) the 0x1111 survives, and (0, 1) keeps the
  // fixture's white.
  FillRectDesc check{0, 0, 3, 1, 2};
  disp_fill_rect(&check, FILL_VIDEO, 0x0000);
  EXPECT_EQ(video_read(0, 0), 0x0000);
  EXPECT_EQ(video_read(1, 0), 0x1111);  // untouched
  EXPECT_EQ(video_read(1, 1), 0x0000);
  EXPECT_EQ(video_read(0, 1), kWhite);
  FillRectDesc other{0, 0, 3, 0, 3};
  disp_fill_rect(&other, FILL_VIDEO, 0x0000);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(video_read(x, 0), kWhite);
  FillRectDesc plain{0, 0, 3, 0, 1};
  disp_fill_rect(&plain, FILL_VIDEO, 0x07E0);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(video_read(x, 0), 0x07E0);
}

TEST_F(RectTest, Style4CopiesTheInvertedPixel24RowsBelowAndBlackBeyondTheScreen) {
  video_write(5, 124, 0x1234);
  FillRectDesc r{5, 100, 5, 100, 4};
  disp_fill_rect(&r, FILL_VIDEO | FILL_HOST, 0);
  EXPECT_EQ(video_read(5, 100), static_cast<uint16_t>(~0x1234));
  FillRectDesc low{0, 191, 0, 215, 4};
  // The source is 24 rows further down, so row 191 reads row 215 and rows 192 to 215 read past the
  // screen. Rows must go top down: had row 215 turned black first, row 191 would invert it to
  // white.
  disp_fill_rect(&low, FILL_VIDEO | FILL_HOST, 0);
  EXPECT_EQ(video_read(0, 191), 0x0000);  // source row 215: white, inverted
  EXPECT_EQ(video_read(0, 215), 0x0000);  // source beyond the screen
  // One notice for the first pixel plus 25 for rows 191 to 215.
  ASSERT_EQ(sink.notices.size(), 26u);
  EXPECT_EQ(sink.notices.back().row, 215);
  EXPECT_EQ(sink.notices.back().colour, 0x0000);
}

TEST_F(RectTest, HostTargetOnlySendsRowByRowWithoutTouchingVideo) {
  FillRectDesc r{1, 2, 2, 3, 1};
  disp_fill_rect(&r, FILL_HOST, 0xABCD);
  EXPECT_EQ(inked(), 0);
  ASSERT_EQ(sink.notices.size(), 4u);
  int expect[4][2] = {{1, 2}, {2, 2}, {1, 3}, {2, 3}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(sink.notices[i].x, expect[i][0]);
    EXPECT_EQ(sink.notices[i].row, expect[i][1]);
  }
}

TEST_F(RectTest, WorkAreaHelpers) {
  disp_fill_rect_area(0, 0, 1, 1, 1, 4);
  EXPECT_EQ(at(1, 1), 0xF800);
  EXPECT_EQ(video_read(0, 23), kWhite);
  disp_clear_rect(0, 0, 0, 0);
  EXPECT_EQ(at(0, 0), kWhite);
  disp_fill_rect_area(0, 0, 383, 191, 1, 0);
  // The corners are scaled by 3 and stay inclusive, so 1 to 2 becomes 3 to 6 and pixel 7 stays
  // black.
  disp_clear_rect_x3(1, 1, 2, 2);
  EXPECT_EQ(at(3, 3), kWhite);
  EXPECT_EQ(at(6, 6), kWhite);
  EXPECT_EQ(at(7, 6), 0);
  EXPECT_EQ(at(2, 3), 0);
  // 64 x 3 + 24 reaches below the screen: nothing.
  disp_clear_rect_x3(0, 0, 0, 64);
  EXPECT_EQ(at(0, 0), 0);
}

TEST_F(RectTest, InvertSkipsOutsideTheWorkArea) {
  disp_invert_rect(380, 190, 400, -30);
  int n = 0;
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 384; ++x) n += at(x, y) == 0;
  // Here the rectangle is cut pixel by pixel: x 380 to 383 gives 4 columns and y 0 to 190 gives
  // 191 rows.
  EXPECT_EQ(n, 4 * 191);
  for (int r = 0; r < 24; ++r) EXPECT_EQ(video_read(383, r), kWhite);
}

TEST_F(RectTest, RecolourByCodeFirstMatchWinsAndNothingWhenUnsorted) {
  video_write(0, 24, 0xF800);  // code 4
  video_write(1, 24, 0x8000);  // code 4 too (top bit of red)
  video_write(2, 24, 0x001F);  // code 1
  uint8_t codes[] = {4, 4, 1};
  uint8_t colours[] = {2, 3, 0};
  // The last two coordinates are the x range. 2 to 0 is refused, while 0 to 500 below is accepted
  // and works as far as the screen goes.
  disp_recolor_rect(0, 0, 2, 0, codes, colours, 3);
  EXPECT_EQ(at(0, 0), 0xF800);  // x1 > x2: nothing
  disp_recolor_rect(0, 0, 0, 500, codes, colours, 3);
  EXPECT_EQ(at(0, 0), 0x07E0);
  EXPECT_EQ(at(1, 0), 0x07E0);
  EXPECT_EQ(at(2, 0), 0x0000);
  EXPECT_EQ(at(3, 0), kWhite);
}

TEST_F(RectTest, FillRowsAreasAndColours) {
  struct Case { int area, first, last; } cases[] = {{0, 24, 215}, {1, 24, 190}, {2, 0, 215}, {3, 0, 215}};
  for (const auto& c : cases) {
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    disp_fill_rows(c.area, 0x1234);
    for (int r = 0; r < kScreenHeight; ++r)
      EXPECT_EQ(video_read(100, r), (r >= c.first && r <= c.last) ? 0x1234 : kWhite) << c.area << " " << r;
  }
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  // Area numbers outside 0 to 3 draw nothing.
  disp_fill_rows(4, 0);
  disp_fill_rows(-1, 0);
  EXPECT_EQ(inked(), 0);
  disp_fill_rows(0, 0x2121);
  EXPECT_EQ(video_read(383, 215), 0x2121);
  disp_clear_work_area(4);
  EXPECT_EQ(video_read(0, 24), 0xF800);
  EXPECT_EQ(video_read(0, 23), kWhite);
}

TEST_F(RectTest, SinglePixelsOffTheScreen) {
  disp_set_pixel(384, 0, 0);
  disp_set_pixel(0, 192, 0);
  disp_set_pixel(-1, 0, 0);
  disp_set_pixel_notify(0, 192, 0);
  disp_send_pixel(0, 216, 0);
  EXPECT_EQ(inked(), 0);
  EXPECT_TRUE(sink.notices.empty());
  // The readers take the vertical position first: a screen row here, a work-area y in
  // disp_get_pixel_code, where -25 means row -1. Off the screen both answer white.
  EXPECT_EQ(disp_get_pixel(216, 0), kWhite);
  EXPECT_EQ(disp_get_pixel_code(-25, 0), 7);
  disp_set_pixel(0, -24, 4);  // the status bar's top row is on the screen
  EXPECT_EQ(disp_get_pixel(0, 0), 0xF800);
  EXPECT_EQ(disp_get_pixel_code(-24, 0), 4);
  disp_set_pixel_notify(5, 0, 1);
  ASSERT_EQ(sink.notices.size(), 1u);
  EXPECT_EQ(sink.notices[0].row, 24);
  EXPECT_EQ(sink.notices[0].colour, 0x001F);
}
}  // namespace
