// The box-and-whisker figure of a slot on its row of the graph area, and
// the marks of its outliers.
#include <algorithm>
#include <initializer_list>

#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/box/sgraph_box.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/storage/lists/lists.h"

namespace {
// With 18 rows either side of the centre, slot 1's box covers rows 27 to 63 and slot 2's starts at
// 72, so figures on the 45-row step stay apart. The median's 17 stops it one row short of the
// box's top and bottom edges.
constexpr int kBoxHalf = 18, kMedianHalf = 17, kCapHalf = 9;
constexpr int kFillStyle = 20;  // bit 0 pattern, bit 1 two colours
constexpr uint8_t kLeftColour = 1, kRightColour = 6;
constexpr int kOutlierMark = 2;
constexpr int kCantPlace = 3;
// The visible layer; fills stop at its edges.
constexpr int32_t kFirstColumn = 0, kLastColumn = 383;

// A column of the figure with where it lies on the wide range.
struct End {
  // Still used for drawing when side is not 0: lines run towards the clamped column, while caps,
  // box sides and the median need inside().
  int32_t column;
  int side;  // 0 inside, -1 left, 1 right
  bool inside() const { return side == 0; }
};

// An undefined position is the one failure. A value off the screen range still succeeds, with its
// side recorded.
bool place(GraphScreen* screen, const BcdReal& x, End* end) {
  const uint16_t f = sgraph_x_to_col_clamped(screen, &x, &end->column);
  if (f & kPlotOutXUndefined) return false;
  end->side = (f & kPlotOutLeft) ? -1 : (f & kPlotOutRight) ? 1 : 0;
  return true;
}

// Each colour byte holds two colours of four bits: 0x52 gives the box 2 and the whiskers 5.
// Without an extended record every colour is 0.
uint8_t box_colour(const uint8_t* ex) { return ex ? ex[kCondExBoxColours] & 0x0F : 0; }
uint8_t whisker_colour(const uint8_t* ex) { return ex ? ex[kCondExBoxColours] >> 4 : 0; }
uint8_t inside_colour(const uint8_t* ex) { return ex ? ex[kCondExOutlierColours] >> 4 : 0; }
uint8_t outlier_colour(const uint8_t* ex) { return ex ? ex[kCondExOutlierColours] & 0x0F : 0; }

// Two ends off the same side have nothing visible between them. Ends off opposite sides still
// draw, since the line crosses the whole area.
void draw_whisker(const End& a, const End& b, int32_t row, uint8_t colour, GraphScreen* screen) {
  if (!a.inside() && a.side == b.side) return;
  sgraph_draw_line(screen, a.column, row, b.column, row, colour);
}

void fill_column(int32_t column, int32_t y0, bool pattern, uint8_t colour, GraphScreen* screen) {
  if (column < kFirstColumn || column > kLastColumn) return;
  if (!pattern) {
    sgraph_draw_line(screen, column, y0 - kBoxHalf, column, y0 + kBoxHalf, colour);
    return;
  }
  // The pattern is a checkerboard: a dot is set where column and row are both even or both odd.
  // With y0 45, column 10 gets rows 28, 30 to 62 and column 11 gets rows 27, 29 to 63.
  for (int32_t row = y0 - kBoxHalf; row <= y0 + kBoxHalf; ++row)
    if (((column ^ row) & 1) == 0) sgraph_draw_dot(screen, column, row, colour);
}

// The quartiles come by value because a reversed axis swaps them: from there on q1 is the left
// edge on the screen, whichever quartile it is.
int draw_box_body(End q1, const End& median, End q3, int32_t y0, const uint8_t* ex, GraphScreen* screen) {
  uint8_t left_colour = kLeftColour, right_colour = kRightColour;
  if (sgraph_screen_flags(screen) & kScreenXReversed) {
    std::swap(q1, q3);
    // The colours swap with the ends, so the half between the first quartile and the median keeps
    // colour 1 in either axis direction.
    std::swap(left_colour, right_colour);
  }
  // A left edge beyond the right side, or both edges beyond the left, leaves nothing of the box to
  // draw; that is not a failure.
  if (q1.side == 1 || (q1.side == -1 && q3.side == -1)) return 0;
  const uint8_t style = ex ? ex[kFillStyle] : 0;
  const bool pattern = style & 1, two = style & 2;
  const int32_t from = std::max(q1.column, kFirstColumn), to = std::min(q3.column, kLastColumn);
  for (int32_t column = from; column <= to; ++column) {
    uint8_t colour = inside_colour(ex);
    if (two) {
      // A median off the left means that the visible part belongs wholly to the right half, and
      // the reverse for one off the right.
      if (median.side == -1) {
        colour = right_colour;
      } else if (median.side == 1) {
        colour = left_colour;
      } else if (column == median.column) {
        // The median's own column stays unfilled in two-colour style; the caller draws the median
        // line there.
        continue;
      } else {
        colour = column < median.column ? left_colour : right_colour;
      }
    }
    fill_column(column, y0, pattern, colour, screen);
  }
  // The outline comes after the fill so that it lies on top. A side is left out when its quartile
  // is off the range, which leaves the box open there.
  const uint8_t edge = box_colour(ex);
  sgraph_draw_line(screen, q1.column, y0 - kBoxHalf, q3.column, y0 - kBoxHalf, edge);
  sgraph_draw_line(screen, q1.column, y0 + kBoxHalf, q3.column, y0 + kBoxHalf, edge);
  for (const End& end : {q1, q3})
    if (end.inside()) sgraph_draw_line(screen, end.column, y0 - kBoxHalf, end.column, y0 + kBoxHalf, edge);
  return 0;
}

// Reads five neighbouring elements from position first: 1 for the five-value list, 2 for the
// seven-value one, whose elements 2 to 6 are the whisker ends around the quartiles and median.
int read_values(int slot, int first, BcdReal values[5]) {
  for (int k = 0; k < 5; ++k)
    if (int c = sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 0), static_cast<uint32_t>(first + k), &values[k]))
      return c;
  return 0;
}

// Marks the extreme then every value of one outlier list: false when a
// break or an unreadable value ended the walk.
bool mark_side(int slot, uint32_t extreme, uint8_t list, const uint8_t* ex, GraphScreen* screen) {
  const int32_t row = kBoxRowStep * slot;
  auto mark = [&](const BcdReal& x) {
    // A value without a plain position on the screen is skipped, and the walk goes on.
    int32_t column = 0;
    if (sgraph_x_to_col(screen, &x, &column) == 0)
      sgraph_draw_mark(screen, column, row, kOutlierMark, kMarkModeScatter, outlier_colour(ex));
  };
  BcdReal x;
  if (sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 0), extreme, &x)) return false;
  mark(x);
  reg_arm_break();
  // The count is 0 when the extreme is the sole outlier on its side, as that value is not kept in
  // the list.
  const uint32_t n = var_list_dim(kStatListFileStat, list);
  for (uint32_t i = 1; i <= n; ++i) {
    sbar_busy_tick();
    if (reg_poll() || sgraph_read_real(kStatListFileStat, list, i, &x)) return false;
    mark(x);
  }
  return true;
}
}  // namespace

int sgraph_draw_box_whisker(const BcdReal values[5], int slot, const uint8_t* extended, GraphScreen* screen) {
  // All five positions are found before the first line is drawn, so a failure leaves the screen
  // untouched.
  End e[5];
  for (int k = 0; k < 5; ++k)
    if (!place(screen, values[k], &e[k])) return kCantPlace;
  const int32_t y0 = kBoxRowStep * slot;
  const uint8_t whisker = whisker_colour(extended);
  draw_whisker(e[0], e[1], y0, whisker, screen);
  draw_whisker(e[3], e[4], y0, whisker, screen);
  for (const End& end : {e[0], e[4]})
    if (end.inside()) sgraph_draw_line(screen, end.column, y0 - kCapHalf, end.column, y0 + kCapHalf, whisker);
  if (draw_box_body(e[1], e[2], e[3], y0, extended, screen) == 0 && e[2].inside())
    sgraph_draw_line(screen, e[2].column, y0 - kMedianHalf, e[2].column, y0 + kMedianHalf, box_colour(extended));
  return 0;
}

void sgraph_draw_outliers(int slot, const uint8_t* extended, GraphScreen* screen) {
  // A break or read failure on the lower side also skips the upper side.
  if (sgraph_box_has_outliers(slot, 0) && !mark_side(slot, 1, sgraph_stat(slot, 1), extended, screen)) return;
  // Element 7 is the maximum, as element 1 is the minimum.
  if (sgraph_box_has_outliers(slot, 1)) mark_side(slot, 7, sgraph_stat(slot, 2), extended, screen);
}

int sgraph_plot_medbox(int slot, const uint8_t*, const uint8_t* extended, GraphScreen* screen) {
  BcdReal v[5];
  if (int c = read_values(slot, 1, v)) return c;
  return sgraph_draw_box_whisker(v, slot, extended, screen);
}

int sgraph_plot_medbox_outliers(int slot, const uint8_t*, const uint8_t* extended, GraphScreen* screen) {
  BcdReal v[5];
  if (int c = read_values(slot, 2, v)) return c;
  sgraph_draw_box_whisker(v, slot, extended, screen);
  sgraph_draw_outliers(slot, extended, screen);
  return 0;
}
