// The Pie chart's sectors with their swatches, then borders and labels,
// and the circle around them.
#include <cstdio>

#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/pie/sgraph_pie.h"
#include "firmware/statgraph/pie/sgraph_pie_fill.h"
#include "firmware/statgraph/pie/sgraph_pie_geometry.h"
#include "firmware/statgraph/pie/sgraph_pie_parts.h"
#include "firmware/statgraph/pie/sgraph_sheet_pie.h"
#include "firmware/statgraph/plot/sgraph_layer_text.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr int kBlack = 0, kWhite = 7;
constexpr int32_t kLabelLeft = 289, kLabelTop = 96;
constexpr size_t kLabelRoom = 64;

// Sector i's label: its letter, or the sheet's label cell.
void label_text(const uint8_t* ex, int slot, uint32_t i, char* out) {
  if (ex[kPieSource] == 1) {
    sgraph_sheet_label_text(slot, i, out, kLabelRoom);
  } else {
    // Sector numbers start at 1, so i = 1 gives "A" and i = 3 gives "C".
    out[0] = static_cast<char>('A' + i - 1), out[1] = 0;
  }
}

// The running angles: the end of sector i from the sum of 1..i. 0, or the
// read code of a percentage.
struct Angles {
  BcdReal sum = reg::integer(0), start = reg::integer(0), end = reg::integer(0);
  // Call it with i = 1, 2, 3 and so on, once each, because every successful call adds to sum.
  // Percentages 25, 25, 50 give ends of 90, 180 and 360. start takes over the previous end
  // unchanged, so neighbouring sectors share one edge.
  int next(uint32_t i) {
    BcdReal p;
    if (int c = sgraph_pie_percent(i, &p)) return c;
    start = end;
    sum = reg::fx(reg::kFnTrim, reg::add(sum, p));
    end = sgraph_pie_angle(sum);
    return 0;
  }
};

int report(int code) {
  sgraph_report_error(code);
  return code;
}

// First pass: fills only. A failed read is reported here before it is returned, while a break
// returns kSgBreak without a report.
int draw_sectors(const uint8_t* ex, int slot, uint32_t n, GraphScreen* screen) {
  Angles a;
  for (uint32_t i = 1; i <= n; ++i) {
    if (int c = a.next(i)) return report(c);
    PieLook look{};
    if (int c = sgraph_pie_look(ex, slot, i, &look)) return report(c);
    // A 0% sector has equal angles and no area to fill, yet its swatch is still drawn.
    if (reg::holds(a.start, reg::kRelLt, a.end))
      sgraph_pie_fill(sgraph_pie_polygon(a.start, a.end), look.colour, look.paint, screen);
    sgraph_pie_swatch(i - 1, look, ex, false, screen);
    if (reg_poll()) return kSgBreak;
  }
  return 0;
}

// Second pass, with its own Angles starting again from 0. It has to follow all the fills, since a
// neighbour's fill drawn later would cover a border line or a label.
int draw_borders_and_labels(const uint8_t* ex, int slot, uint32_t n, GraphScreen* screen) {
  Angles a;
  const bool clear = sgraph_pie_clear(ex);
  for (uint32_t i = 1; i <= n; ++i) {
    if (int c = a.next(i)) return report(c);
    if (!clear) {
      const PiePoint p = sgraph_pie_point(a.end, kPieRadius);
      sgraph_draw_line(screen, kPieCentreColumn, kPieCentreRow, p.column, p.row, sgraph_pie_border(ex));
    }
    char text[kLabelRoom], cut[kLabelRoom];
    label_text(ex, slot, i, text);
    int32_t x = 0, y = 0, width = 0;
    // An empty label is skipped, and so is one whose sector is too narrow for it; the border and
    // the swatch do not depend on this.
    if (text[0] && sgraph_pie_label_spot(a.start, a.end, &x, &y, &width)) {
      sgraph_text_fit_medium(text, width, cut, sizeof cut);
      const int32_t w = font_width_medium(cut);
      // x and y are offsets from the pie's centre. Half the width of the cut text is taken off so
      // that the text is centred across the spot, which is why w is measured after the cut.
      sgraph_text_medium(screen, kLabelLeft + x - w / 2, kLabelTop + y, cut, kBlack, kWhite, false);
    }
    if (!clear) {
      PieLook look{};
      if (int c = sgraph_pie_look(ex, slot, i, &look)) return report(c);
      sgraph_pie_swatch(i - 1, look, ex, true, screen);
    }
  }
  return 0;
}

// A midpoint circle of radius r through the four points on the axes.
void circle(int32_t r, int colour, GraphScreen* screen) {
  // d decides whether the next column keeps its row or moves one inwards. For r = 5 it starts at
  // -4 and the loop visits (0,5), (1,5), (2,5) and (3,4), then stops because x = 4 exceeds y = 3.
  int32_t x = 0, y = r, d = 1 - r;
  while (x <= y) {
    // One computed point is mirrored into all eight octants, so the loop only has to run until x
    // passes y.
    const int32_t px[8] = {x, -x, x, -x, y, -y, y, -y}, py[8] = {y, y, -y, -y, x, x, -x, -x};
    for (int k = 0; k < 8; ++k) sgraph_draw_dot(screen, kPieCentreColumn + px[k], kPieCentreRow + py[k], colour);
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
}
}  // namespace

// Draws from the percentages already in STAT10, so sgraph_pie_prepare has to have filled it. The
// colour stores are needed only with Color Link off, and must exist before the first look is read.
int sgraph_draw_pie(int slot, const uint8_t*, const uint8_t* extended, GraphScreen* screen) {
  if (!extended) return 0;
  const uint32_t n = var_list_dim(kStatListFileStat, kPieList);
  if (!sgraph_link_on(extended))
    if (int c = sgraph_pie_ensure_stores(extended, slot, n)) return c;
  reg_arm_break();
  sbar_busy_show_once();
  if (int c = draw_sectors(extended, slot, n, screen)) return c;
  return draw_borders_and_labels(extended, slot, n, screen);
}

void sgraph_pie_circle(const uint8_t* extended, GraphScreen* screen) {
  // Two pixels wide: the circle through the axis points and the one inside it.
  circle(kPieRadius, sgraph_pie_border(extended), screen);
  circle(kPieRadius - 1, sgraph_pie_border(extended), screen);
}

int sgraph_pie_circle_step(int, const uint8_t*, const uint8_t* extended, GraphScreen* screen) {
  if (extended && !sgraph_pie_clear(extended)) sgraph_pie_circle(extended, screen);
  return 0;
}

// Starts at row 1. Highlighting 0 marks no row, since rows count from 1.
int sgraph_pie_legend_step(int slot, const uint8_t*, const uint8_t* extended, GraphScreen* screen) {
  if (extended) sgraph_pie_value_list(extended, slot, 1, 0, screen);
  return 0;
}

// Finds where sector n ends on the circle by summing the percentages from the first one. With n =
// 0 the angle stays 0 and the result is the top of the circle. On a failed read the outputs are
// left alone and nothing is reported, so that falls to the caller.
int sgraph_pie_edge_point(int32_t* column, int32_t* row, uint32_t n, const uint8_t*) {
  Angles a;
  for (uint32_t i = 1; i <= n; ++i)
    if (int c = a.next(i)) return c;
  const PiePoint p = sgraph_pie_point(a.end, kPieRadius);
  *column = p.column, *row = p.row;
  return 0;
}
