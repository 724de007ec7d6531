// Glyph drawers: mode bits, padding rows, clipping and code images.
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/glyph_draw.h"
#include "tests/text/text_fixture.h"

namespace {
// Two large glyphs: ink in the left half, ink on a checkerboard.
struct LargePair {
  uint8_t half[72] = {}, checker[72] = {};
  LargePair() {
    for (int r = 0; r < 24; ++r)
      for (int c = 0; c < 18; ++c) {
        if (c < 9) half[r * 3 + c / 8] |= 0x80 >> (c % 8);
        if ((r + c) % 2 == 0) checker[r * 3 + c / 8] |= 0x80 >> (c % 8);
      }
  }
};

TEST_F(TextTest, LargeDrawerModeCombinations) {
  constexpr uint16_t F = 0x001F, NF = 0xFFE0, B = 0xF800, U = 0x07E0;
  struct Case { int mode; uint16_t ink, paper; } cases[] = {
      {0, F, B},  {1, B, F},  {2, NF, B},  {3, B, NF},
      {32, F, U}, {33, U, B}, {34, NF, U}, {35, U, B},
  };
  LargePair g;
  for (const auto& c : cases) {
    fill(U);
    disp_draw_glyph(c.mode, 0, 0, g.half, F, B);
    disp_draw_glyph(c.mode, 18, 0, g.checker, F, B);
    EXPECT_EQ(at(0, 0), c.ink) << c.mode;
    EXPECT_EQ(at(17, 23), c.paper) << c.mode;
    EXPECT_EQ(at(18, 0), c.ink) << c.mode;    // checker (0,0) is ink
    EXPECT_EQ(at(19, 0), c.paper) << c.mode;  // (1,0) paper
    EXPECT_EQ(at(36, 0), U) << c.mode;        // nothing beyond the two cells
  }
}

TEST_F(TextTest, LargeDrawerClipsToTheWorkAreaOrTheScreen) {
  LargePair g;
  disp_draw_glyph(0, 0, 180, g.half, 0, kWhite);       // rows 180..191 only
  EXPECT_EQ(video_read(0, 24 + 191), 0);
  disp_draw_glyph(0, 0, -10, g.half, 0, kWhite);       // work rows 0..13, never the status bar
  EXPECT_EQ(video_read(0, 23), kWhite);
  EXPECT_EQ(at(0, 13), 0);
  disp_draw_glyph(64, 375, 200, g.half, 0, kWhite);    // screen rows: down to 215, right edge clipped
  EXPECT_EQ(video_read(375, 215), 0);
  disp_draw_glyph(64, -5, 0, g.half, 0, kWhite);       // status bar reachable with 64
  EXPECT_EQ(video_read(0, 0), 0);
  disp_draw_glyph(0, 2147483600, 2147483600, g.half, 0, kWhite);  // far away: nothing, no overflow
  disp_draw_glyph(64, -2147483647, -2147483647, g.half, 0, kWhite);
}

// Every pixel of a large glyph as the rules say, one at a time: ink and
// paper by mode, nothing outside the work area (the screen with 64).
std::vector<uint8_t> large_reference(int mode, int x, int y, const uint8_t* glyph, uint16_t fg, uint16_t bg) {
  std::vector<uint8_t> screen = TextTest::snapshot();
  if (mode & DRAW_INVERT_FG) fg = static_cast<uint16_t>(~fg);
  const bool reverse = mode & DRAW_REVERSE, transparent = mode & DRAW_TRANSPARENT;
  for (int r = 0; r < 24; ++r)
    for (int c = 0; c < 18; ++c) {
      const int64_t px = int64_t{x} + c, row = int64_t{y} + r + ((mode & DRAW_SCREEN_ROWS) ? 0 : kWorkTop);
      const int64_t top = (mode & DRAW_SCREEN_ROWS) ? 0 : kWorkTop;
      if (px < 0 || px >= kScreenWidth || row < top || row >= kScreenHeight) continue;
      const bool bit = (glyph[r * 3 + c / 8] >> (7 - c % 8)) & 1;
      if (transparent && bit == reverse) continue;
      // Opaque: ink and paper swap with reverse; transparent: the drawn side
      // takes the background colour with reverse.
      const uint16_t v = transparent ? (reverse ? bg : fg) : (bit != reverse ? fg : bg);
      screen[(row * kScreenWidth + px) * 2] = static_cast<uint8_t>(v >> 8);
      screen[(row * kScreenWidth + px) * 2 + 1] = static_cast<uint8_t>(v);
    }
  return screen;
}

TEST_F(TextTest, LargeDrawerMatchesThePixelRulesWhereverItIsClipped) {
  uint8_t mixed[72];
  for (int i = 0; i < 72; ++i) mixed[i] = static_cast<uint8_t>(i * 37 + 11);  // every column and row different
  struct Place {
    int x, y;
  };
  const Place places[] = {{0, 0},    {100, 50}, {366, 168}, {-5, 10},  {-17, 10}, {375, 10},
                          {383, 10}, {50, -10}, {50, 180},  {-3, 200}, {200, -23}};
  for (int mode : {0, 1, 2, 3, 32, 33, 35, 64, 65, 96, 97}) {
    for (const Place& p : places) {
      fill(0x07E0);
      const std::vector<uint8_t> want = large_reference(mode, p.x, p.y, mixed, 0x001F, 0xF800);
      disp_draw_glyph(mode, p.x, p.y, mixed, 0x001F, 0xF800);
      EXPECT_TRUE(snapshot() == want) << "mode " << mode << " at " << p.x << "," << p.y;
    }
  }
}

TEST_F(TextTest, MediumDrawerPadsRowsAboveByModeGroup) {
  int w = 0;
  const uint8_t* a = font_glyph_medium('A', &w);
  ASSERT_NE(a, nullptr);
  struct Case { int mode, pad; } cases[] = {{0, 0}, {2, 0}, {16, 3}, {19, 3}, {32, 6}, {35, 6}, {80, 3}};
  for (const auto& c : cases) {
    fill(kWhite);
    font_draw_glyph_medium(50, c.mode, 10, a, w, 0x001F, 0xF800, nullptr);
    int top = 50 - c.pad;
    bool transparent = c.mode & GLYPH_TRANSPARENT, reverse = c.mode & GLYPH_REVERSE;
    // The rows above the glyph are paper: the background, the foreground when
    // reversed, untouched when transparent without reverse.
    uint16_t paper = reverse ? 0x001F : transparent ? kWhite : 0xF800;
    if (c.mode & 64) {
      EXPECT_EQ(video_read(10, top), paper) << c.mode;
      continue;
    }
    EXPECT_EQ(at(10, top), paper) << c.mode;
    EXPECT_EQ(at(10, top - 1), kWhite) << c.mode;
    EXPECT_EQ(at(10, 50 + 18), kWhite) << c.mode;
  }
}

TEST_F(TextTest, CodeImageTakesThePixelsInsteadOfTheVideoMemory) {
  std::vector<uint8_t> image(kCodeImageBytes, 0x77);
  int w = 0;
  const uint8_t* a = font_glyph_medium('A', &w);
  auto before = snapshot();
  font_draw_glyph_medium(0, 0, 1, a, w, 0x001F, 0xF800, image.data());  // blue ink on red
  EXPECT_EQ(snapshot(), before);
  int blue = 0, red = 0;
  for (int y = 0; y < 18; ++y)
    for (int x = 1; x < 1 + w; ++x) {
      uint8_t b = image[(y * 384 + x) / 2];
      int code = (x & 1) ? (b & 15) : (b >> 4);
      blue += code == 1, red += code == 4;
    }
  EXPECT_GT(blue, 0);
  EXPECT_EQ(blue + red, 18 * w);
  EXPECT_EQ(image[0] >> 4, 7);  // x 0 untouched
  // Work rows outside the image are dropped.
  font_draw_glyph_medium(185, 0, 0, a, w, 0, 0, image.data());
  font_put_code_pixel(0, -1, 0, 0, image.data());
  font_put_code_pixel(0, 5, 384, 0, image.data());
}

TEST_F(TextTest, SmallAndLabelDrawers) {
  int w = 0;
  const uint8_t* s = font_glyph_small('A', &w);
  ASSERT_NE(s, nullptr);
  font_draw_glyph_small(0, 0, 0, s, w, 0, 0xF800, nullptr);
  EXPECT_EQ(ink(0, 0, w - 1, 9), 10 * w);  // 10 rows, every pixel ink or paper
  EXPECT_EQ(ink(0, 10, w - 1, 12), 0);
  fill(kWhite);
  const uint8_t* l = font_glyph_label('A', &w);
  font_draw_label_glyph(0, 0, l, w, 0x001F);
  int blue = ink(0, 0, w - 1, 15);
  EXPECT_GT(blue, 0);
  EXPECT_EQ(ink(0, 0, 383, 191), blue);  // ink only, no paper
}

TEST_F(TextTest, ModeTranslations) {
  struct Case { int medium, drawer; } map[] = {
      {0, 0}, {1, 2}, {2, 1}, {3, 3}, {16, 16}, {17, 18}, {18, 17}, {19, 19},
      {32, 32}, {33, 34}, {34, 33}, {35, 35}, {4, 16}, {20, 16}, {48, 16}, {-1, 16}, {0x8001, 2},
  };
  for (const auto& c : map) EXPECT_EQ(font_map_mode(c.medium), c.drawer) << c.medium;
  struct Small { int mode, out; } small[] = {{16, 0}, {17, 2}, {18, 1}, {19, 3}, {20, 4}, {33, 2}, {5, 0}};
  for (const auto& c : small) EXPECT_EQ(font_small_print_mode(c.mode), c.out) << c.mode;
  EXPECT_EQ(draw_mode_to_codepage(1 | 2 | 32 | 64), 1 | 4 | 2 | 64);
  EXPECT_EQ(draw_mode_to_codepage(2), 4);
  EXPECT_EQ(draw_mode_to_codepage(32), 2);
}
}  // namespace
