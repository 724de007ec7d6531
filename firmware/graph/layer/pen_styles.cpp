// The pen: the shape each line style puts down at one pixel, including the
// overlap patterns of inequality shading and the masked checker.
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/kernel/kern_state.h"

uint32_t graph_pen_counter = 0;

namespace {
// Pen shapes; the style table below maps every style to one.
enum class Shape : uint8_t {
  point,         // the pixel, plot mode = style & 0xE0
  block,         // 3 x 3
  square5,       // 5 x 5
  dash9,         // block at counter mod 9 = 0..3
  ring_odd,      // the 8 pixels round the point, odd counter
  odd_sum,       // the 4 block pixels whose column + row is odd
  dot6,          // block at counter mod 6 = 0
  odd_rows,      // the point on odd rows
  odd_columns,   // the point on odd columns
  shaded_block,  // the point into the shading layer, the block, the point again
  overlap,       // inequality overlap shading
  none,
  checker,    // masked checker into the shading layer
  shade_odd,  // the point into the shading layer where column + row is odd
};

struct StyleShape {
  uint8_t style;
  Shape shape;
};
constexpr StyleShape kStyles[] = {
    {2, Shape::block},    {3, Shape::square5},      {4, Shape::block},         {5, Shape::dash9},
    {6, Shape::ring_odd}, {7, Shape::odd_sum},      {8, Shape::dot6},          {17, Shape::dot6},
    {9, Shape::odd_rows}, {10, Shape::odd_columns}, {11, Shape::shaded_block}, {12, Shape::overlap},
    {13, Shape::overlap}, {14, Shape::overlap},     {15, Shape::overlap},      {16, Shape::overlap},
    {19, Shape::none},    {20, Shape::checker},     {64, Shape::shade_odd},
};

Shape shape_of(int style) {
  for (const StyleShape& s : kStyles)
    if (s.style == style) return s.shape;
  return Shape::point;
}

void square(uint8_t* layer, int32_t c, int32_t r, int half, uint32_t flags, int colour) {
  for (int dr = -half; dr <= half; ++dr)
    for (int dc = -half; dc <= half; ++dc) graph_plot_point(layer, c + dc, r + dr, 0, flags, colour);
}

bool odd(int32_t v) { return (v & 1) != 0; }

void shade(uint8_t* layer, int32_t c, int32_t r, uint32_t flags, int colour) {
  graph_plot_point(layer, c, r, GPLOT_SHADE, flags, colour);
}

// Whether a plane holds a colour at the pixel, and that colour.
int plane_colour(int k, int32_t c, int32_t r) { return graph_layer_get(graph_overlap_plane(k), c, r); }
bool plane_set(int k, int32_t c, int32_t r) { return plane_colour(k, c, r) != kLayerEmpty; }

// Styles 12-16: the planes remember which inequality colours already shaded
// the pixel; k is this inequality's colour.
void overlap(uint8_t* layer, int32_t c, int32_t r, int style, uint32_t flags, int k) {
  if (!graph_overlap_plane(1)) return;
  const bool checker = odd(c + r);
  if (style == 13 || !plane_set(1, c, r)) {
    graph_layer_set(graph_overlap_plane(1), c, r, k);
    if (checker) shade(layer, c, r, flags, k);
    return;
  }
  if (style == 14 || !plane_set(2, c, r)) {
    graph_layer_set(graph_overlap_plane(2), c, r, k);
    shade(layer, c, r, flags, checker ? plane_colour(1, c, r) : k);
    return;
  }
  if (style == 15 || !plane_set(3, c, r)) {
    graph_layer_set(graph_overlap_plane(3), c, r, k);
    const int m = (c + r % 3) % 3;
    shade(layer, c, r, flags, m == 1 ? plane_colour(1, c, r) : m == 2 ? plane_colour(2, c, r) : k);
    return;
  }
  if (style == 16 || !plane_set(4, c, r)) {
    graph_layer_set(graph_overlap_plane(4), c, r, 0);
    const int colour =
        odd(c) ? (odd(r) ? plane_colour(1, c, r) : plane_colour(2, c, r)) : (odd(r) ? plane_colour(3, c, r) : k);
    shade(layer, c, r, flags, colour);
    return;
  }
  shade(layer, c, r, flags, odd(c / 2 + r / 2) ? 7 : 0);
}

// Style 20: in Picture Plot the layer after the given one masks the pattern.
void masked_checker(uint8_t* layer, int32_t c, int32_t r, uint32_t flags, int colour) {
  const uint8_t* mask = kern_is_current_app("@PICTPLT") && layer ? layer + kGraphLayerSize : nullptr;
  if (mask && graph_layer_get(mask, c, r) == 0) return;
  if (odd(c + r))
    shade(layer, c, r, flags, colour);
  else
    graph_plot_point(layer, c, r, GPLOT_ERASE | GPLOT_SHADE, flags, colour);
}
}  // namespace

void graph_pen_dot(uint8_t* layer, int32_t c, int32_t r, int style, uint32_t flags, int colour) {
  const uint32_t n = graph_pen_counter;
  switch (shape_of(style)) {
    case Shape::block:
      square(layer, c, r, 1, flags, colour);
      break;
    case Shape::square5:
      square(layer, c, r, 2, flags, colour);
      break;
    case Shape::dash9:
      if (n % 9 <= 3) square(layer, c, r, 1, flags, colour);
      break;
    case Shape::ring_odd:
      if (n & 1)
        for (int dr = -1; dr <= 1; ++dr)
          for (int dc = -1; dc <= 1; ++dc)
            if (dr || dc) graph_plot_point(layer, c + dc, r + dr, 0, flags, colour);
      break;
    case Shape::odd_sum:
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
          if (odd(c + dc + r + dr)) graph_plot_point(layer, c + dc, r + dr, 0, flags, colour);
      break;
    case Shape::dot6:
      if (n % 6 == 0) square(layer, c, r, 1, flags, colour);
      break;
    case Shape::odd_rows:
      if (odd(r)) graph_plot_point(layer, c, r, 0, flags, colour);
      break;
    case Shape::odd_columns:
      if (odd(c)) graph_plot_point(layer, c, r, 0, flags, colour);
      break;
    case Shape::shaded_block:
      shade(layer, c, r, flags, colour);
      square(layer, c, r, 1, flags, colour);
      graph_plot_point(layer, c, r, 0, flags, colour);
      break;
    case Shape::overlap:
      overlap(layer, c, r, style, flags, colour);
      break;
    case Shape::none:
      break;
    case Shape::checker:
      masked_checker(layer, c, r, flags, colour);
      break;
    case Shape::shade_odd:
      if (odd(c + r)) shade(layer, c, r, flags, colour);
      break;
    case Shape::point:
      graph_plot_point(layer, c, r, static_cast<uint8_t>(style & 0xE0), flags, colour);
      break;
  }
  ++graph_pen_counter;
}
