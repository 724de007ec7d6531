// Pens and lines written straight into video memory, for previews that are
// erased by restoring saved pixels; the host is not told.
#include <utility>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/layer/line_steps.h"
#include "firmware/screen/draw_shape.h"
#include "firmware/screen/video_memory.h"

namespace {
// Clips each pixel by itself, so a thick pen at the edge loses only the part outside. The
// half-width limit is the left half's, with no shift for the right half.
void put(int32_t c, int32_t r, uint32_t flags, int colour) {
  const int32_t right = (flags & GAREA_HALF_WIDTH) ? kPlotHalfRightColumn : kPlotRightColumn;
  if (r < kPlotTopRow || r > kPlotBottomRow || c < kPlotLeftColumn || c > right) return;
  disp_set_pixel(c, r, colour);
}

// The side is 2 * half + 1 pixels: 3 for half 1, 5 for half 2.
void square(int32_t c, int32_t r, int half, uint32_t flags, int colour) {
  for (int dr = -half; dr <= half; ++dr)
    for (int dc = -half; dc <= half; ++dc) put(c + dc, r + dr, flags, colour);
}
}  // namespace

// The dash phase comes from `step`, not from graph_pen_counter, so previews leave the phase of the
// layer pens alone.
void graph_pen_direct(int32_t c, int32_t r, int style, uint32_t flags, int colour, uint32_t step) {
  switch (style) {
    case 2:
      square(c, r, 1, flags, colour);
      break;
    case 3:
      square(c, r, 2, flags, colour);
      break;
    case 5:
      // Steps 0-3 of every 9 are drawn. On a level line the squares reach one pixel further each
      // way, so the gap is columns 5-7 from the start.
      if (step % 9 <= 3) square(c, r, 1, flags, colour);
      break;
    case 8:
      // One square every 6 steps: on a level line, squares at steps 0 and 6 leave columns 2-4
      // empty.
      if (step % 6 == 0) square(c, r, 1, flags, colour);
      break;
    default:
      put(c, r, flags, colour);
  }
}

void graph_draw_line_direct(int32_t c1, int32_t r1, int32_t c2, int32_t r2, int style, uint32_t flags, int colour) {
  if (style == 1) return;
  // The start point is drawn as step 0, so dashed and dotted lines begin with a mark.
  graph_pen_direct(c1, r1, style, flags, colour, 0);
  graph_line_walk(c1, r1, c2, r2,
                  [&](int32_t c, int32_t r, uint32_t step) { graph_pen_direct(c, r, style, flags, colour, step); });
}

void graph_draw_hline_direct(int32_t row, int style, uint32_t flags, int colour) {
  int32_t left = kPlotLeftColumn, right = kPlotRightColumn;
  if (flags & GAREA_HALF_WIDTH) {
    right = kPlotHalfRightColumn;
    // These are the left half's columns 3 and 189 moved right by 192.
    if (flags & GAREA_RIGHT_HALF) left = 195, right = 381;
  }
  // The right half lies beyond the half-width clip, so it is drawn unclipped
  // in columns.
  const uint32_t clip = (flags & GAREA_HALF_WIDTH) && (flags & GAREA_RIGHT_HALF) ? 0 : flags;
  graph_draw_line_direct(left, row, right, row, style, clip, colour);
}

void graph_draw_box_frame(int32_t c1, int32_t c2, int32_t r1, int32_t r2, int colour) {
  // With the corners in order, `out` widens the box on every side; reversed ones would shrink it
  // instead.
  if (c1 > c2) std::swap(c1, c2);
  if (r1 > r2) std::swap(r1, r2);
  // Columns 10 and 20 give frames at 9-21, 10-20 and 11-19.
  for (int out = 1; out >= -1; --out) {
    ShapeDesc d{};
    d.x1 = c1 - out, d.y1 = r1 - out, d.x2 = c2 + out, d.y2 = r2 + out;
    d.width_class = 2;
    d.kind = SHAPE_FRAME;
    d.pattern = PATTERN_PLAIN;
    d.op = SHAPE_OP_SET;
    ShapePen pen{};
    pen.flags = 1;  // into video memory, like the layers' composition under it
    disp_draw_frame_shape(&pen, &d, palette_colour(colour & 15), 2, 0, 0);
  }
}
