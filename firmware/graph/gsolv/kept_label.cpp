// The value label of a kept point: its text, what a place would hide, and
// the choice among six places around the point.
#include <cstdio>
#include <cstring>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/gsolv/kept_points.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/scalelabels/scale_labels.h"
#include "firmware/graph/trace/gscr_text.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/text_print.h"

namespace {
// Turns a point's coordinates into the text (x,y) and puts it where it covers least. A new point
// has its places compared by the occupied cells under them, and the index of the cheapest goes
// into its record. A redraw with keep_place reads that index back instead of comparing again, so
// the label keeps its side of the point.
constexpr int kBoxRows = 10;
constexpr int kCandidates = 6;

// A value in six characters, leading blanks removed: false for "ERROR".
bool field(const BcdReal& v, char* out) {
  CalcValue cv = {};
  std::memcpy(cv.b, v.bytes, sizeof v.bytes);
  fmt_value_6(&cv, out);
  gscr_strip_leading_blanks(out);
  return str_compare_n(5, out, "ERROR") != 0;
}

struct Place {
  int32_t x, y;
};

// Places 0 to 2 lie right of the point and 3 to 5 left of it, each beside, above, then below. For
// x = 100 and w = 40 they start at columns 108 and 52. Records store the index, so the order must
// stay as it is.
void candidates(int32_t x, int32_t y, int w, Place* out) {
  const int32_t rows[3] = {y - 5, y - 11, y + 2};
  for (int i = 0; i < 3; ++i) {
    out[i] = {x + 8, rows[i]};
    out[i + 3] = {x - w - 8, rows[i]};
  }
}

void draw_at(const GraphScreen* s, const Place& p, int w, const char* text) {
  // These bounds are wider than those of gscr_label_cost, so a place forbidden there may still be
  // drawn, as place 0 is when no place qualifies.
  if (p.y < -5 || p.y > 192) return;
  if (!(s->flags & GSCR_HALF_WIDTH) && (p.x < 0 || p.x + w > 384)) return;
  font_print_outlined(p.x, p.y, text);
}
}  // namespace

int gsolv_point_label_text(const BcdReal* x, const BcdReal* y, char* text) {
  char fx[kFmtTextSize] = {}, fy[kFmtTextSize] = {};
  if (!field(*x, fx) || !field(*y, fy)) {
    text[0] = 0;
    return 0;
  }
  // Each field is far shorter than 30 bytes; a longer one keeps whole characters.
  int n = 0;
  text[n++] = '(';
  // With at most 30 bytes from each field, the whole text takes 1 + 30 + 1 + 30 + 1 and the final
  // zero, 64 bytes, which the caller's buffer must hold.
  n += str_copy_text(text + n, 31, fx);
  text[n++] = ',';
  n += str_copy_text(text + n, 31, fy);
  text[n++] = ')';
  text[n] = 0;
  return 1;
}

int gscr_label_cost(const uint8_t* layer, int32_t x, int32_t y, int w, const GraphScreen* s) {
  const int32_t right = (s->flags & GSCR_HALF_WIDTH) ? 189 : 381;
  // The box may touch the limit but not pass it: y = 179 ends at 189 and is allowed, 180 is not.
  // The 64-bit sums keep a far-off point from overflowing.
  if (x < 3 || int64_t{x} + w > right || y < 3 || int64_t{y} + kBoxRows > 189) return kLabelForbidden;
  if (!layer) return 0;
  int cost = 0;
  for (int r = 0; r < kBoxRows; ++r)
    for (int c = 0; c < w; ++c)
      if (graph_layer_get(layer, x + c, y + r) != kLayerEmpty) ++cost;
  return cost;
}

int gsolv_place_label(const GraphScreen* s, int32_t x, int32_t y, uint8_t* record, const char* text, int keep_place) {
  const int w = graph_label_width(text);
  Place place[kCandidates];
  candidates(x, y, w, place);
  if (keep_place) {
    uint32_t stored = 0;
    std::memcpy(&stored, record + KEPT_PLACE, 4);
    // An index outside the six places falls back to the first; the record itself is not changed
    // here.
    if (stored >= kCandidates) stored = 0;
    draw_at(s, place[stored], w, text);
    return static_cast<int>(stored);
  }
  uint8_t* drawing = graph_screen_layer(s);
  uint8_t* shading = graph_shade_layer(drawing);
  // The place right beside the point on the Y axis's side would cover the axis.
  int32_t axis = 0;
  const BcdReal zero = {};
  graph_x_to_col(&zero, &s->plot_window, &axis, s->flags);
  const int excluded = axis < x ? 3 : 0;
  int best = 0, best_cost = kLabelForbidden;
  for (int i = 0; i < kCandidates; ++i) {
    int cost = kLabelForbidden;
    if (i != excluded) {
      const int a = gscr_label_cost(drawing, place[i].x, place[i].y, w, s);
      const int b = gscr_label_cost(shading, place[i].x, place[i].y, w, s);
      // The worse layer counts, not the sum: 12 cells in the drawing and 30 in the shading cost
      // 30.
      cost = a > b ? a : b;
    }
    // Only a lower cost replaces the best, so a tie goes to the earlier place, right before left.
    if (cost < best_cost) best = i, best_cost = cost;
  }
  const uint32_t chosen = static_cast<uint32_t>(best);
  // The index goes into the caller's copy, so gsolv_keep_point must place the label before it
  // pushes the record.
  std::memcpy(record + KEPT_PLACE, &chosen, 4);
  draw_at(s, place[best], w, text);
  return best;
}
