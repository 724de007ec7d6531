// The bars of histograms and Bar graphs: fill, then border.
#include <algorithm>

#include "firmware/kernel/setup_record.h"
#include "firmware/statgraph/hist/sgraph_hist.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"

namespace {
constexpr uint8_t kWhite = 7;
constexpr uint16_t kUndefined = kPlotOutXUndefined | kPlotOutYUndefined;
// The layer's extent: fills stop there.
constexpr int32_t kLastColumn = 383, kLastRow = 191;

// One undefined coordinate among the four is enough to drop the whole bar, border included.
bool placed(const SgraphBar& b) {
  return !((b.left_flags | b.right_flags | b.count_flags | b.base_flags) & kUndefined);
}

// Rows top..bottom (inclusive) of the columns left..right in the style.
void fill(const SgraphBar& b, int32_t left, int32_t right, int32_t top, int32_t bottom, GraphScreen* screen) {
  // An empty row range draws nothing. Equal top and bottom still fill one row.
  if (top > bottom) return;
  // Clipping the columns first keeps the loop short when a bar reaches far outside the layer.
  for (int32_t x = std::max(left, 0); x <= std::min(right, kLastColumn); ++x) {
    if (b.style == 0) {
      sgraph_draw_line(screen, x, top, x, bottom, b.area);
      continue;
    }
    for (int32_t y = std::max(top, 0); y <= std::min(bottom, kLastRow); ++y) {
      if (b.style == 1) {
        // Checkerboard: dots with x + y even are painted and the rest keep what was on the screen
        // before.
        if (((x ^ y) & 1) == 0) sgraph_draw_dot(screen, x, y, b.area);
      } else {
        // Blocks of 2 x 2 dots alternate, and each dot is written, so the background does not show
        // through. At (4, 4), 2 + 2 is even and gives the area colour; at (4, 2), 2 + 1 is odd and
        // gives white.
        sgraph_draw_dot(screen, x, y, ((x / 2 + y / 2) & 1) ? kWhite : b.area);
      }
    }
  }
}

int32_t clamp_row(int32_t row) { return std::clamp(row, kWideTopRow, kWideBottomRow); }
}  // namespace

void sgraph_draw_bar_edge(int32_t c1, int32_t r1, int32_t c2, int32_t r2, uint8_t colour, bool no_border,
                          GraphScreen* screen) {
  if (!no_border) sgraph_draw_line(screen, c1, r1, c2, r2, colour);
}

void sgraph_draw_hist_bar(const SgraphBar& b, GraphScreen* screen) {
  if (!placed(b)) return;
  const int32_t left = std::min(b.left, b.right), right = std::max(b.left, b.right);
  const int32_t count = clamp_row(b.count);
  // The row next to the base on the bar's side; a bar of height 0 has none.
  const int32_t inner = count < b.base ? b.base - 1 : b.base + 1;
  // The base row is left out of the fill. With base 150 and count 100, inner is 149 and rows 100
  // to 149 are filled; with count 160, inner is 151 and rows 151 to 160 are filled.
  if (count != b.base) fill(b, left, right, std::min(count, inner), std::max(count, inner), screen);
  sgraph_draw_bar_edge(left, count, right, count, b.border, b.no_border, screen);
  // The edge on the base row is drawn only under this setup value, in the border colour. The sides
  // below stop at inner and so leave the base row alone as well.
  if (g_setup_record[SETUP_AXES] == 1) sgraph_draw_bar_edge(left, b.base, right, b.base, b.border, b.no_border, screen);
  if (count == b.base) return;
  sgraph_draw_bar_edge(left, count, left, inner, b.border, b.no_border, screen);
  sgraph_draw_bar_edge(right, count, right, inner, b.border, b.no_border, screen);
}

void sgraph_draw_bar_rect(const SgraphBar& b, GraphScreen* screen) {
  if (!placed(b)) return;
  const int32_t left = std::min(b.left, b.right), right = std::max(b.left, b.right);
  const int32_t top = std::min(clamp_row(b.count), b.base), bottom = std::max(clamp_row(b.count), b.base);
  // Unlike the histogram bar, the base row belongs to the rectangle, so a bar of height 0 still
  // fills one row. The edges come after the fill because they share its outermost dots.
  fill(b, left, right, top, bottom, screen);
  sgraph_draw_bar_edge(left, top, right, top, b.border, b.no_border, screen);
  sgraph_draw_bar_edge(left, bottom, right, bottom, b.border, b.no_border, screen);
  sgraph_draw_bar_edge(left, top, left, bottom, b.border, b.no_border, screen);
  sgraph_draw_bar_edge(right, top, right, bottom, b.border, b.no_border, screen);
}
