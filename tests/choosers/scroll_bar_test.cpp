// The scroll bar's thumb placement and the title band.
#include "firmware/screen/scrollbar/scroll_bar.h"
#include "firmware/screen/scrollbar/title_band.h"
#include "tests/choosers/chooser_fixture.h"

namespace {
constexpr uint16_t kBlack = 0x0000, kBlue = 0x001F, kCyan = 0x07FF;

class ScrollBar : public ChooserTest {
 protected:
  // First and last row whose column x + 1 is not cyan inside the trough
  // (rows y + 1 .. y + h - 2): the thumb, or -1, -1 when there is none.
  static void thumb_rows(int x, int y, int h, int* first, int* last) {
    *first = *last = -1;
    for (int r = y + 1; r <= y + h - 2; ++r) {
      if (at(x + 1, r) != kCyan) {
        if (*first < 0) *first = r;
        *last = r;
      }
    }
  }
};

TEST_F(ScrollBar, ThumbPlacement) {
  struct {
    int32_t start, end, visible, position;
    int result;
    int first, last;  // thumb rows seen inside the trough (-1: none)
  } cases[] = {
      {0, 10, 5, 0, 1, 1, 49},     // rows 0..49: row 0 is the trough's outline too
      {0, 10, 5, 5, 1, 49, 98},    // 49..99 reaches the bottom
      {0, 100, 1, 50, 1, 49, 51},  // two rows made three, downwards
      {0, 100, 1, 98, 1, 96, 98},  // near the bottom: upwards
      {0, 10, 5, 11, 0, -1, -1},   // beyond the range: trough only
      {0, 10, 20, 0, 0, 1, 98},    // more visible than the range: cut to the bottom
      {0, 0, 5, 0, 0, -1, -1},     // empty range: trough only
      {5, 3, 1, 4, 0, -1, -1},     // end before start
      {0, 10, 5, -10, 0, -1, -1},  // before the range
  };
  for (const auto& c : cases) {
    SetUp();
    ScrollBarDesc d{c.start, c.end, c.visible, c.position, 0, 0, 0, 100, 16};
    EXPECT_EQ(disp_draw_scrollbar(&d), c.result) << c.position << " " << c.visible;
    int first, last;
    thumb_rows(0, 0, 100, &first, &last);
    EXPECT_EQ(first, c.first) << c.position << " " << c.visible;
    EXPECT_EQ(last, c.last) << c.position << " " << c.visible;
    EXPECT_EQ(at(0, 0), kBlack);    // the trough's outline
    EXPECT_EQ(at(0, 99), kBlack);
    EXPECT_EQ(at(15, 50), kBlack);  // 16 columns: no white column
  }
}

TEST_F(ScrollBar, ThumbColoursAndEdges) {
  ScrollBarDesc d{0, 10, 5, 0, 0, 10, 20, 100, 16};
  ASSERT_EQ(disp_draw_scrollbar(&d), 1);
  EXPECT_EQ(at(11, 30), kBlue);
  EXPECT_EQ(at(11, 69), kBlack);  // the thumb's bottom outline (row 20 + 49)
  EXPECT_EQ(at(11, 70), kCyan);
  EXPECT_EQ(at(9, 50), 0xFFFF);   // nothing left of the bar
  EXPECT_EQ(at(26, 50), 0xFFFF);
}

TEST_F(ScrollBar, NothingForEmptyBars) {
  for (int16_t w : {0, -3}) {
    ScrollBarDesc d{0, 10, 5, 0, 0, 0, 0, 100, w};
    EXPECT_EQ(disp_draw_scrollbar(&d), 0);
  }
  ScrollBarDesc flat{0, 10, 5, 0, 0, 0, 0, 0, 16};
  EXPECT_EQ(disp_draw_scrollbar(&flat), 0);
  EXPECT_EQ(count_not(0xFFFF, 0, 0, 383, 191), 0);
  EXPECT_EQ(disp_draw_scrollbar(nullptr), 0);
}

TEST_F(ScrollBar, WideTroughKeepsAWhiteColumn) {
  disp_draw_scroll_trough(0, 100, 120, 50);
  EXPECT_EQ(at(120, 25), 0xFFFF);
  EXPECT_EQ(at(119, 25), kBlack);
  EXPECT_EQ(at(110, 25), kCyan);
}

TEST_F(ScrollBar, BarPastTheScreenEdgeIsClipped) {
  ScrollBarDesc d{0, 10, 5, 0, 0, 375, 150, 100, 16};
  disp_draw_scrollbar(&d);
  EXPECT_EQ(at(375, 150), kBlack);
  EXPECT_EQ(at(383, 191), kBlue);  // the thumb's lower part, cut at the last row
}

TEST_F(ScrollBar, TitleBand) {
  disp_draw_title_stripes(10, 1, 118);
  for (int row = 0; row < 24; ++row) {
    bool stripe = row >= 3 && row <= 19 && row % 3 == 0;
    EXPECT_EQ(at(50, 10 + row) != 0xFFFF, stripe) << row;
  }
  SetUp();
  TitleRect r{0, 0, 383, 23};
  disp_draw_title_centred(&r, 0, "AB");  // 36 wide: x 174..209
  EXPECT_GT(count_not(0xFFFF, 174, 0, 209, 23), 0);
  EXPECT_EQ(count_not(0xFFFF, 119, 0, 173, 23), 0);
  EXPECT_EQ(count_not(0xFFFF, 210, 0, 264, 23), 0);
  EXPECT_NE(at(265, 3), 0xFFFF);
  EXPECT_NE(at(1, 18), 0xFFFF);
}
}  // namespace
