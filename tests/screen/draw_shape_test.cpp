#include "firmware/screen/draw_shape.h"

#include <string>

#include "screen_fixture.h"

namespace {
class ShapeTest : public ScreenTest {
 protected:
  ShapeDesc desc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t kind, uint32_t dash = 0, uint32_t gap = 0,
                 uint8_t pattern = 1, uint8_t op = 1) {
    return {x1, y1, x2, y2, 2, kind, pattern, op, dash, gap};
  }
  // 'x' for a black pixel, '.' for white, along work-area row y from x0.
  std::string row_pattern(int y, int x0, int n) {
    std::string s;
    for (int x = x0; x < x0 + n; ++x) s += at(x, y) == 0 ? 'x' : at(x, y) == kWhite ? '.' : '?';
    return s;
  }
  ShapePen pen{1, 0, 0, 0};
};

TEST_F(ShapeTest, LineOfOnePointDrawsTheFinalDotOnly) {
  disp_draw_line(10, 10, 10, 10, 0);
  EXPECT_EQ(inked(), 1);
  EXPECT_EQ(at(10, 10), 0x0000);
}

TEST_F(ShapeTest, LinesHaveMajorPlusOneDotsAndBothEnds) {
  struct Case { int x1, y1, x2, y2, dots; } cases[] = {
      {0, 0, 9, 0, 10}, {9, 0, 0, 0, 10}, {5, 5, 5, 20, 16}, {0, 0, 10, 4, 11}, {10, 40, 0, 0, 41}, {3, 3, 8, 8, 6},
  };
  for (const auto& c : cases) {
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    disp_draw_line(c.x1, c.y1, c.x2, c.y2, 0);
    EXPECT_EQ(inked(), c.dots) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_EQ(at(c.x1, c.y1), 0);
    EXPECT_EQ(at(c.x2, c.y2), 0);
  }
}

TEST_F(ShapeTest, DashCountersStartWithDashOrGap) {
  ShapeDesc d3 = desc(0, 0, 9, 0, SHAPE_DASH_FIRST, 2, 1);
  disp_draw_shape(&pen, &d3, 0, 1, 0, 0);
  EXPECT_EQ(row_pattern(0, 0, 10), "xx.xx.xx.x");
  EXPECT_EQ(pen.dot_counter, 10u);
  ShapeDesc d4 = desc(0, 2, 9, 2, SHAPE_GAP_FIRST, 2, 1);
  disp_draw_shape(&pen, &d4, 0, 1, 0, 0);
  EXPECT_EQ(row_pattern(2, 0, 10), ".xx.xx.xx.");
}

TEST_F(ShapeTest, DashWithNoPeriodDoesNotDivideByZero) {
  ShapeDesc d3 = desc(0, 0, 3, 0, SHAPE_DASH_FIRST, 0, 0);
  disp_draw_shape(&pen, &d3, 0, 1, 0, 0);
  EXPECT_EQ(row_pattern(0, 0, 4), "....");
  ShapeDesc d4 = desc(0, 1, 3, 1, SHAPE_GAP_FIRST, 0, 0);
  disp_draw_shape(&pen, &d4, 0, 1, 0, 0);
  EXPECT_EQ(row_pattern(1, 0, 4), "xxxx");
}

TEST_F(ShapeTest, OutlineSidesKeepTheTopEdgesCounterAndBottomRestarts) {
  // Dash 2, gap 1: the top edge of 5 dots ends with counter 5 (a dash dot),
  // so every side dot is drawn; a top edge of 6 dots ends on a gap.
  ShapeDesc d = desc(0, 0, 4, 4, SHAPE_DASH_FIRST, 2, 1);
  disp_draw_frame_shape(&pen, &d, 0, 1, 0, 0);
  EXPECT_EQ(row_pattern(0, 0, 5), "xx.xx");
  for (int y = 1; y <= 3; ++y) EXPECT_EQ(row_pattern(y, 0, 5), "x...x") << y;
  EXPECT_EQ(row_pattern(4, 0, 5), "xx.xx");
  EXPECT_EQ(d.y2, 4);  // the descriptor is unchanged

  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  ShapeDesc e = desc(0, 0, 5, 3, SHAPE_DASH_FIRST, 2, 1);
  disp_draw_frame_shape(&pen, &e, 0, 1, 0, 0);
  EXPECT_EQ(row_pattern(0, 0, 6), "xx.xx.");
  EXPECT_EQ(row_pattern(1, 0, 6), "......");
  EXPECT_EQ(row_pattern(2, 0, 6), "......");
  EXPECT_EQ(row_pattern(3, 0, 6), "xx.xx.");
}

TEST_F(ShapeTest, OutlineUpwardsAndWithBigDots) {
  ShapeDesc d = desc(0, 10, 6, 0, SHAPE_FRAME);
  disp_draw_shape(&pen, &d, 0, 2, 0, 0);
  // Top edge at y 10 and bottom edge at y 0, sides every 2 rows between.
  EXPECT_EQ(row_pattern(10, 0, 8), "xxxxxxxx");
  EXPECT_EQ(row_pattern(0, 0, 8), "xxxxxxxx");
  for (int y = 2; y <= 9; ++y) EXPECT_EQ(row_pattern(y, 0, 8), "xx....xx") << y;
}

TEST_F(ShapeTest, DotsAreSkippedByTheirTopLeftAndClippedPixelByPixel) {
  ShapeDesc d = desc(382, 190, 0, 0, SHAPE_DOT);
  disp_draw_shape(&pen, &d, 0, 3, 0, 0);
  EXPECT_EQ(inked(), 4);
  for (int x = 382; x <= 383; ++x)
    for (int y = 190; y <= 191; ++y) EXPECT_EQ(at(x, y), 0);
  ShapeDesc off = desc(-1, 5, 0, 0, SHAPE_DOT);
  disp_draw_shape(&pen, &off, 0, 3, 0, 0);
  EXPECT_EQ(inked(), 4);
  // A dot never reaches the status bar.
  ShapeDesc top = desc(0, -1, 0, 0, SHAPE_DOT);
  disp_draw_shape(&pen, &top, 0, 3, 0, 0);
  EXPECT_EQ(inked(), 4);
}

TEST_F(ShapeTest, CirclesOfRadiusZeroAndBelow) {
  ShapeDesc none = desc(50, 50, -1, 0, SHAPE_CIRCLE);
  disp_draw_shape(&pen, &none, 0, 1, 0, 0);
  EXPECT_EQ(inked(), 0);
  ShapeDesc one = desc(50, 50, 0, 0, SHAPE_CIRCLE);
  disp_draw_shape(&pen, &one, 0, 1, 0, 0);
  EXPECT_EQ(inked(), 1);
  EXPECT_EQ(at(50, 50), 0);
}

TEST_F(ShapeTest, CircleIsSymmetricAndReachesItsRadius) {
  ShapeDesc d = desc(100, 100, 10, 0, SHAPE_CIRCLE);
  disp_draw_shape(&pen, &d, 0, 1, 0, 0);
  for (int dx = -10; dx <= 10; ++dx)
    for (int dy = -10; dy <= 10; ++dy) {
      EXPECT_EQ(at(100 + dx, 100 + dy), at(100 - dx, 100 + dy));
      EXPECT_EQ(at(100 + dx, 100 + dy), at(100 + dx, 100 - dy));
    }
  EXPECT_EQ(at(110, 100), 0);
  EXPECT_EQ(at(100, 90), 0);
  EXPECT_EQ(at(100, 100), kWhite);
  EXPECT_EQ(at(111, 100), kWhite);
}

TEST_F(ShapeTest, PatternsOpsAndOnOffFlag) {
  // Half-tone: pixels with odd x + y white, for every kind.
  ShapeDesc half = desc(0, 0, 7, 0, SHAPE_LINE, 0, 0, PATTERN_HALFTONE);
  disp_draw_shape(&pen, &half, 0, 1, 0, 0);
  EXPECT_EQ(row_pattern(0, 0, 8), "x.x.x.x.");
  // Erase draws white whatever the colour.
  ShapeDesc erase = desc(0, 0, 7, 0, SHAPE_LINE, 0, 0, PATTERN_ERASE);
  disp_draw_shape(&pen, &erase, 0, 1, 0, 0);
  EXPECT_EQ(row_pattern(0, 0, 8), "........");

  video_write(0, 30, 0x00F0);
  struct Case { uint8_t op; int on_off; uint16_t colour, expect; } cases[] = {
      {SHAPE_OP_OR, 0, 0x0F00, 0x0FF0},  {SHAPE_OP_AND, 0, 0x0FF0, 0x00F0}, {SHAPE_OP_XOR, 0, 0x00FF, 0x000F},
      {9, 0, 0x1234, 0x1234},            {SHAPE_OP_AND, 1, 0x1234, 0x1234}, {SHAPE_OP_XOR, 1, 0x1234, kWhite},
  };
  for (const auto& c : cases) {
    video_write(0, 30, 0x00F0);
    ShapeDesc d = desc(0, 6, 0, 0, SHAPE_DOT, 0, 0, PATTERN_PLAIN, c.op);
    disp_draw_shape(&pen, &d, c.colour, 1, c.on_off, 0);
    EXPECT_EQ(video_read(0, 30), c.expect) << int(c.op) << " " << c.on_off;
  }
  // With the flag, OR over a white pixel of a white colour stays white.
  ShapeDesc d = desc(1, 6, 0, 0, SHAPE_DOT, 0, 0, PATTERN_PLAIN, SHAPE_OP_OR);
  disp_draw_shape(&pen, &d, kWhite, 1, 1, 0);
  EXPECT_EQ(video_read(1, 30), kWhite);
}

TEST_F(ShapeTest, FaintLineMixesHalfWithWhatIsUnder) {
  disp_draw_line_faint(0, 0, 3, 0, 0);
  EXPECT_EQ(at(0, 0), 0x7BEF);
  EXPECT_EQ(at(3, 0), 0x7BEF);
}

TEST_F(ShapeTest, HostPenSendsEveryPixelInOrderAndLeavesVideoAlone) {
  ShapePen host_pen{0, 0, 0, 0};
  ShapeDesc d = desc(5, 5, 7, 5, SHAPE_LINE);
  disp_draw_shape(&host_pen, &d, 0x1234, 2, 0, 0);
  EXPECT_EQ(inked(), 0);
  ASSERT_EQ(sink.notices.size(), 8u);  // 2 dots (major 1) of 2 x 2
  int expect[8][2] = {{5, 29}, {6, 29}, {5, 30}, {6, 30}, {7, 29}, {8, 29}, {7, 30}, {8, 30}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(sink.notices[i].x, expect[i][0]);
    EXPECT_EQ(sink.notices[i].row, expect[i][1]);
    EXPECT_EQ(sink.notices[i].colour, 0x1234);
  }
  EXPECT_EQ(copy_at(8, 30), 0x1234);
}

TEST_F(ShapeTest, UnknownKindsAndDotSizesBelowOneDrawNothing) {
  ShapeDesc d = desc(0, 0, 5, 5, 7);
  disp_draw_shape(&pen, &d, 0, 1, 0, 0);
  ShapeDesc l = desc(0, 0, 5, 5, SHAPE_LINE);
  disp_draw_shape(&pen, &l, 0, 0, 0, 0);
  EXPECT_EQ(inked(), 0);
}

TEST_F(ShapeTest, CentreGuideIsMagentaWithDotsOfTwo) {
  disp_draw_centre_guide();
  EXPECT_EQ(at(191, 0), 0xF81F);
  EXPECT_EQ(at(192, 191), 0xF81F);
  EXPECT_EQ(at(190, 100), kWhite);
  EXPECT_EQ(inked(), 2 * 192);
}

TEST_F(ShapeTest, ExtremeCoordinatesStayInsideTheScreen) {
  disp_draw_line(INT32_MIN, 5, INT32_MIN + 3, 5, 0);
  ShapeDesc c = desc(INT32_MAX, INT32_MAX, 3, 0, SHAPE_CIRCLE);
  disp_draw_shape(&pen, &c, 0, 1, 0, 0);
  disp_set_pixel(0, INT32_MAX, 0);
  disp_set_pixel(0, -25, 0);
  EXPECT_EQ(inked(), 0);
}
// Walks reach only as far as the screen: each of these finishes at once.
TEST_F(ShapeTest, HugeDotsRadiiAndLinesAreWalkedOnlyOnTheScreen) {
  ShapeDesc dot = desc(0, 0, 0, 0, SHAPE_DOT);
  disp_draw_shape(&pen, &dot, 0, INT32_MAX, 0, 0);
  EXPECT_EQ(inked(), 384 * 192);  // the dot covers the whole work area

  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  ShapeDesc ring = desc(100, 100, INT32_MAX, 0, SHAPE_CIRCLE);
  disp_draw_shape(&pen, &ring, 0, 1, 0, 0);
  EXPECT_EQ(inked(), 0);  // the ring runs far outside

  // From far left to far right, rising 5 rows: the part on the screen is drawn.
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  ShapeDesc line = desc(INT32_MIN, 0, INT32_MAX, 5, SHAPE_DASH_FIRST, 3, 1);
  disp_draw_shape(&pen, &line, 0, 1, 0, 0);
  EXPECT_EQ(pen.x, INT32_MAX);
  EXPECT_EQ(pen.dot_counter, 0u);  // 2^32 dots: the 32-bit counter of the last one wraps
  EXPECT_GT(inked(), 0);
  EXPECT_LT(inked(), 384);

  // A frame whose sides span the whole 32-bit range.
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  ShapeDesc frame = desc(10, INT32_MIN, 20, INT32_MAX, SHAPE_FRAME);
  disp_draw_shape(&pen, &frame, 0, 1, 0, 0);
  EXPECT_EQ(at(10, 100), 0);
  EXPECT_EQ(at(20, 0), 0);
}
}  // namespace
