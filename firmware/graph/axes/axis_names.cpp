// The axis names and their places around the origin: one function per
// case of the origin's position.
#include "firmware/graph/axes/axes_internal.h"
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/scalelabels/scale_labels.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/screen/print/text_width.h"

using graph_axes::AxisNames;
using graph_axes::Origin;

namespace {
constexpr int kNameMode = 0x8011;
constexpr int kFontMedium = 0x200;
constexpr int kNameColour = 0;

int width(const char* text) { return text ? font_string_width(text, kFontMedium) : 0; }
void print(uint8_t* layer, int32_t x, int32_t y, const char* text) {
  if (text) graph_layer_print_medium(layer, x, y, text, kNameMode, kNameColour);
}
bool right_half(uint32_t flags) { return (flags & GSCR_HALF_WIDTH) && (flags & GSCR_RIGHT_HALF); }

// The origin below and left of the area: the names in the corners.
void names_in_corners(uint8_t* layer, const AxisNames& n, uint32_t flags) {
  const int32_t edge = !(flags & GSCR_HALF_WIDTH) || right_half(flags) ? 383 : 191;
  print(layer, edge - width(n.x), 172, n.x);
  print(layer, right_half(flags) ? 198 : 6, -2, n.y);
}

void origin_name(uint8_t* layer, int32_t c0, int32_t r0) { print(layer, c0 - width("O") - 3, r0 + 4, "O"); }

void x_name(uint8_t* layer, const AxisNames& n, int32_t c0, const Origin& o) {
  if (!n.x) return;
  const int w = width(n.x);
  const int32_t x = c0 < 379 - w ? 383 - w : c0 + 4;
  const bool row_clamped = o.row_flag == PLOT_ABOVE || o.row_flag == PLOT_BELOW;
  // Left out where the Y axis would cross it.
  if (c0 >= x && c0 <= x + w) return;
  print(layer, x, row_clamped ? o.r0 - 17 : o.r0 - 18, n.x);
}

void y_name(uint8_t* layer, const AxisNames& n, int32_t c0, const Origin& o, uint32_t flags) {
  if (!n.y) return;
  const bool col_clamped = o.col_flag == PLOT_LEFT || o.col_flag == PLOT_RIGHT;
  const int32_t x = col_clamped ? c0 + 3 : c0 + 4;
  const int32_t y = o.r0 <= 22 ? o.r0 - 22 : -2;
  // The right strip shows the name only beside a left axis, clear of x 15.
  if ((flags & GAREA_STRIP) && (flags & GAREA_RIGHT_STRIP))
    if (o.col_flag != PLOT_LEFT || x + width(n.y) > 15) return;
  print(layer, x, y, n.y);
}
}  // namespace

AxisNames graph_axis_names() { return {"x", "y"}; }

void graph_draw_axis_names(uint8_t* layer, const AxisNames& names, const Origin& o, uint32_t flags) {
  const int32_t c0 = right_half(flags) ? o.c0 + 192 : o.c0;
  if (o.row_flag == PLOT_BELOW && o.col_flag == PLOT_LEFT) {
    names_in_corners(layer, names, flags);
    return;
  }
  if (o.row_flag == 0 && o.col_flag == 0) origin_name(layer, c0, o.r0);
  if (o.col_flag == PLOT_RIGHT || (o.col_flag & PLOT_X_UNDEFINED)) return;
  x_name(layer, names, c0, o);
  y_name(layer, names, c0, o, flags);
}
