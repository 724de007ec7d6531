/*
 * Checks how bitmaps reach the screen: each test builds a descriptor, blits it, then reads single
 * pixels back from video memory or from what the host was sent. The tests go from how each source
 * format is unpacked, through source offsets and clipping, to ops, alpha, transparency and
 * effects, and end with the icon helpers and the blend arithmetic. Expected values rest on a white
 * screen at the start of a test, so a pixel still white was either skipped or drawn white. Blits
 * within a test add up on the same screen unless it is refilled.
 */
#include "firmware/screen/bitmap_blit.h"

#include <algorithm>

#include "bitmap/draw_blend.h"
#include "screen_fixture.h"

namespace {
class BitmapTest : public ScreenTest {
 protected:
  // Starts as an opaque copy from source (0, 0) with no transparent colour, so a test sets just
  // the fields it exercises. In the bit format a set bit then comes out black and a clear one
  // white.
  static BitmapDesc desc(int x, int y, int w, int h, uint8_t format, const uint8_t* data) {
    return {x, y, 0, 0, w, h, format, data, 0, 7, kNoTransparency, 0, 1, 0};
  }
};

TEST_F(BitmapTest, BitFormatRowsArePaddedToWholeBytes) {
  // Ten pixels need two bytes a row, highest bit first. 0xFF 0xC0 sets all ten; 0x80 0x40 sets
  // pixel 0 and, as the second bit of the second byte, pixel 9. That makes 10 + 2 = 12 inked
  // pixels.
  const uint8_t data[] = {0xFF, 0xC0, 0x80, 0x40};
  BitmapDesc d = desc(20, 30, 10, 2, BITMAP_BITS, data);
  disp_blit_bitmap(&d, BLIT_VIDEO);
  for (int x = 0; x < 10; ++x) {
    EXPECT_EQ(video_read(20 + x, 30), 0x0000) << x;
    EXPECT_EQ(video_read(20 + x, 31), (x == 0 || x == 9) ? 0x0000 : kWhite) << x;
  }
  EXPECT_EQ(inked(), 12);
}

TEST_F(BitmapTest, NibbleFormatWithTransparentIndexLeavesTheBackground) {
  // 3 x 2, rows padded to 4 pixels: colours 4 7 1 | 7 2 7
  const uint8_t data[] = {0x47, 0x10, 0x72, 0x70};
  // A marker that is not white is needed here: index 7 draws white, so on the white background a
  // skipped pixel and a drawn one look alike.
  video_write(1, 0, 0x1234);
  BitmapDesc d = desc(0, 0, 3, 2, BITMAP_NIBBLES, data);
  d.transparent = 7;
  disp_blit_bitmap(&d, BLIT_VIDEO);
  EXPECT_EQ(video_read(0, 0), 0xF800);
  EXPECT_EQ(video_read(1, 0), 0x1234);
  EXPECT_EQ(video_read(2, 0), 0x001F);
  EXPECT_EQ(video_read(1, 1), 0x07E0);
  EXPECT_EQ(video_read(0, 1), kWhite);
}

TEST_F(BitmapTest, SourcePositionClippingAndRejectedStarts) {
  // RGB565 2 x 2: A B / C D; drawn from source (1, 1) only D is drawn.
  const uint8_t data[] = {0x00, 0x0A, 0x00, 0x0B, 0x00, 0x0C, 0x00, 0x0D};
  BitmapDesc d = desc(10, 10, 2, 2, BITMAP_RGB565, data);
  d.source_x = d.source_y = 1;
  disp_blit_bitmap(&d, BLIT_VIDEO);
  EXPECT_EQ(video_read(10, 10), 0x000D);
  EXPECT_EQ(inked(), 1);
  // A source outside the bitmap counts as (0, 0).
  d.x = 20, d.source_x = 2, d.source_y = 0;
  disp_blit_bitmap(&d, BLIT_VIDEO);
  EXPECT_EQ(video_read(20, 10), 0x000A);
  EXPECT_EQ(video_read(21, 11), 0x000D);
  // Clipped at the right and bottom edges.
  d.x = 383, d.y = 215, d.source_x = 0;
  disp_blit_bitmap(&d, BLIT_VIDEO);
  EXPECT_EQ(video_read(383, 215), 0x000A);
  // The count is cumulative: 1 pixel from the first blit, 4 from the second and 1 from the corner,
  // where the other three fall off the screen.
  EXPECT_EQ(inked(), 6);
  // Starting off the screen, or empty: nothing.
  BitmapDesc bad[] = {desc(-1, 0, 2, 2, BITMAP_RGB565, data), desc(384, 0, 2, 2, BITMAP_RGB565, data),
                      desc(0, 216, 2, 2, BITMAP_RGB565, data), desc(0, 0, 0, 2, BITMAP_RGB565, data),
                      desc(0, 0, 2, -1, BITMAP_RGB565, data), desc(0, 0, 2, 2, BITMAP_RGB565, nullptr)};
  for (const auto& b : bad) disp_blit_bitmap(&b, BLIT_VIDEO);
  EXPECT_EQ(inked(), 6);
}

// Rows drawn from an odd source column and row, cut at the screen's right
// edge, give each format's pixels as disp_bitmap_pixel reads them.
TEST_F(BitmapTest, SourceOffsetsInEveryFormatMatchThePixelReader) {
  uint8_t data[5 * 16];
  for (size_t i = 0; i < sizeof data; ++i) data[i] = static_cast<uint8_t>(0x5B * i + 0x17);
  struct Case {
    uint8_t format;
    int32_t x, source_x, source_y;
  } cases[] = {{BITMAP_NIBBLES, 40, 3, 1}, {BITMAP_NIBBLES, 380, 1, 2}, {BITMAP_BITS, 50, 5, 1},
               {BITMAP_BITS, 379, 9, 0},   {BITMAP_RGB565, 60, 1, 3},   {BITMAP_RGB565, 381, 2, 1}};
  for (const Case& c : cases) {
    // Back to white, so that pixels of the previous case cannot pass for this one's.
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    BitmapDesc d = desc(c.x, 100, 11, 4, c.format, data);
    d.source_x = c.source_x, d.source_y = c.source_y;
    disp_blit_bitmap(&d, BLIT_VIDEO);
    // Both ends are exclusive. For x 380 and source (1, 2), 380 + 11 - 1 = 390 is cut to 384, and
    // the rows end at 100 + 4 - 2 = 102. The loops also visit a border one pixel wide, as far as
    // the screen has one, to catch drawing outside the rectangle.
    const int last_row = 100 + 4 - c.source_y, end_x = std::min(kScreenWidth, c.x + 11 - c.source_x);
    for (int row = 99; row <= last_row; ++row)
      for (int x = c.x - 1; x <= end_x && x < kScreenWidth; ++x) {
        const bool inside = row >= 100 && row < last_row && x >= c.x && x < end_x;
        const uint16_t want = inside ? disp_bitmap_pixel(&d, x - c.x + c.source_x, row - 100 + c.source_y) : kWhite;
        ASSERT_EQ(video_read(x, row), want) << int(c.format) << " at " << x << "," << row;
      }
  }
}

TEST_F(BitmapTest, UnknownFormatGivesPixelZero) {
  const uint8_t data[] = {0xFF, 0xFF};
  BitmapDesc d = desc(0, 0, 1, 1, 9, data);
  EXPECT_EQ(disp_bitmap_pixel(&d, 0, 0), 0);
  EXPECT_EQ(disp_bitmap_pixel(&d, 1, 0), 0);
  // An unknown format is still drawn, as black, not skipped.
  disp_blit_bitmap(&d, BLIT_VIDEO);
  EXPECT_EQ(video_read(0, 0), 0x0000);
}

TEST_F(BitmapTest, OpsWithAlpha) {
  const uint8_t data[] = {0x0F, 0x0F};  // RGB565 0x0F0F
  // With 0x00FF underneath, op 2 is OR, 3 is AND, 4 is XOR, and 1 and 7 copy. Alpha is the share
  // of the background in percent: 100 or more leaves it as it was, and a negative value counts as
  // 0.
  struct Case { uint8_t op; int32_t alpha; uint16_t expect; } cases[] = {
      {1, 0, 0x0F0F},   {2, 0, 0x0FFF},   {3, 0, 0x000F},   {4, 0, 0x0FF0},   {7, 0, 0x0F0F},
      {1, 100, 0x00FF}, {2, 100, 0x00FF}, {4, 100, 0x00FF}, {1, 150, 0x00FF}, {1, -5, 0x0F0F},
  };
  for (const auto& c : cases) {
    video_write(0, 0, 0x00FF);
    BitmapDesc d = desc(0, 0, 1, 1, BITMAP_RGB565, data);
    d.op = c.op, d.alpha = c.alpha;
    disp_blit_bitmap(&d, BLIT_VIDEO);
    EXPECT_EQ(video_read(0, 0), c.expect) << int(c.op) << " " << c.alpha;
  }
  for (uint8_t op = 1; op <= 4; ++op) {
    video_write(0, 0, 0x00FF);
    BitmapDesc d = desc(0, 0, 1, 1, BITMAP_RGB565, data);
    d.op = op, d.alpha = 50;
    uint16_t combined = op == 1 ? 0x0F0F : op == 2 ? 0x0FFF : op == 3 ? 0x000F : 0x0FF0;
    disp_blit_bitmap(&d, BLIT_VIDEO);
    // The op is applied first and its result is then blended with the old pixel, not the source
    // colour alone.
    EXPECT_EQ(video_read(0, 0), disp_blend(0x00FF, combined, 50)) << int(op);
  }
}

TEST_F(BitmapTest, TransparencyBeforeEffectAndHalftoneTakesTheKey) {
  const uint8_t data[] = {0x00, 0x00, 0xF8, 0x00, 0x00, 0x00};  // black, red, black
  BitmapDesc d = desc(0, 0, 3, 1, BITMAP_RGB565, data);
  // The transparent colour is a palette index even for RGB565 data; it is matched against the
  // source pixel before the effect changes it.
  d.transparent = 4;  // red
  d.effect = EFFECT_INVERT;
  disp_blit_bitmap(&d, BLIT_VIDEO);
  EXPECT_EQ(video_read(0, 0), kWhite);  // black inverted
  EXPECT_EQ(video_read(1, 0), kWhite);  // red skipped, not inverted
  // On black, the skipped red pixel at (1, 0) stays black; had halftone come first, that odd
  // position would have turned red.
  std::memset(g_video_memory, 0, kVideoMemorySize);
  d.effect = EFFECT_HALFTONE;
  disp_blit_bitmap(&d, BLIT_VIDEO);
  EXPECT_EQ(video_read(0, 0), 0x0000);
  EXPECT_EQ(video_read(1, 0), 0x0000);  // skipped
  EXPECT_EQ(video_read(2, 0), 0x0000);
  d.y = 1;
  disp_blit_bitmap(&d, BLIT_VIDEO);
  EXPECT_EQ(video_read(0, 1), 0xF800);  // odd x + y takes the transparent colour
  d.transparent = kNoTransparency;
  d.y = 2;
  disp_blit_bitmap(&d, BLIT_VIDEO);
  // Without a transparent colour, halftone puts white on the odd positions; the memory here was
  // black, so the white was really drawn.
  EXPECT_EQ(video_read(1, 2), kWhite);
}

TEST_F(BitmapTest, HostTargetsSendInOrderAndTarget2ReadsNothingUnderneath) {
  const uint8_t data[] = {0x0F, 0x0F, 0x0F, 0x0F};
  video_write(0, 0, 0x00F0);
  BitmapDesc d = desc(0, 0, 2, 1, BITMAP_RGB565, data);
  d.op = 2;
  disp_blit_bitmap(&d, BLIT_HOST);
  EXPECT_EQ(video_read(0, 0), 0x00F0);
  ASSERT_EQ(sink.notices.size(), 2u);
  EXPECT_EQ(sink.notices[0].x, 0);
  // OR with the 0x00F0 in video memory would give 0x0FFF; 0x0F0F shows that the host path combines
  // with 0 instead.
  EXPECT_EQ(sink.notices[0].colour, 0x0F0F);  // OR with 0
  EXPECT_EQ(sink.notices[1].x, 1);
  disp_blit_bitmap(&d, 7);  // any other target goes to the host too
  EXPECT_EQ(sink.notices.size(), 4u);
  EXPECT_EQ(copy_at(1, 0), 0x0F0F);
}

TEST_F(BitmapTest, AreaIconAndExamIcon) {
  const uint8_t bits[] = {0x80};
  BitmapDesc d = desc(0, 0, 1, 1, BITMAP_BITS, bits);
  disp_blit_bitmap_area(&d);
  // The area variant draws 24 rows lower, and the caller's descriptor keeps its own y.
  EXPECT_EQ(video_read(0, 24), 0x0000);
  EXPECT_EQ(d.y, 0);

  // Icons hold two pixels a byte, high nibble first, and nibble 15 is the transparent one, not 7.
  const uint8_t icon[] = {0xF0, 0x4F};  // 2 x 2: transparent, black | red, transparent
  video_write(100, 100, 0x1234);
  disp_draw_icon(icon, 100, 100, 2, 2);
  EXPECT_EQ(video_read(100, 100), 0x1234);
  EXPECT_EQ(video_read(101, 100), 0x0000);
  EXPECT_EQ(video_read(100, 101), 0xF800);
  disp_draw_icon(nullptr, 0, 0, 2, 2);

  std::vector<uint8_t> exam(16 * 22 * 2, 0x00);
  disp_draw_exam_icon_host(exam.data(), BITMAP_RGB565);
  EXPECT_EQ(sink.notices.size(), 16u * 22u);
  // The icon covers x 343 to 358 and y 0 to 21, sent to the host one notice per pixel.
  EXPECT_EQ(sink.notices.front().x, 343);
  EXPECT_EQ(copy_at(358, 21), 0x0000);
  sink.notices.clear();
  // Without image data the place is wiped white, one column and one row larger than the icon: 17 x
  // 23, up to (359, 22).
  disp_draw_exam_icon_host(nullptr, BITMAP_RGB565);
  EXPECT_EQ(sink.notices.size(), 17u * 23u);
  EXPECT_EQ(copy_at(359, 22), kWhite);
  EXPECT_EQ(copy_at(343, 0), kWhite);
  EXPECT_EQ(video_read(343, 0), kWhite);
}

// Each channel is (under * p + colour * (100 - p)) / 100, rounded down. For 0xF800 under 0x001F at
// 25, red is 775 / 100 = 7 and blue 2325 / 100 = 23, which packs to 0x3817. A p of 0 or less gives
// the colour, 100 or more the pixel underneath.
TEST(Blend, MixesChannelsWithIntegerDivision) {
  struct Case { uint16_t under, colour; int p; uint16_t expect; } cases[] = {
      {0x0000, 0xFFFF, 50, 0x7BEF}, {0xFFFF, 0x0000, 50, 0x7BEF}, {0x1234, 0xABCD, 0, 0xABCD},
      {0x1234, 0xABCD, -1, 0xABCD}, {0x1234, 0xABCD, 100, 0x1234}, {0x1234, 0xABCD, 101, 0x1234},
      {0x0000, 0xFFFF, 1, 0xF7DE},  {0xF800, 0x001F, 25, 0x3817},
  };
  for (const auto& c : cases) EXPECT_EQ(disp_blend(c.under, c.colour, c.p), c.expect) << c.p;
}
}  // namespace
