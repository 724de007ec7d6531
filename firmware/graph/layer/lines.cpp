// Lines and segments through the pen, and the line that shades the columns
// or rows it reaches.
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/layer/line_steps.h"
#include "firmware/graph/shade/graph_shade.h"

// Style 1 returns before the walk, so it plots nothing and leaves graph_pen_counter where it was.
// The start pixel is left to the caller, which lets joined lines share an end point without
// plotting it twice.
void graph_line_pixels(uint8_t* layer, int32_t c1, int32_t r1, int32_t c2, int32_t r2, int style, uint32_t flags,
                       int colour) {
  if (style == 1) return;
  graph_line_walk(c1, r1, c2, r2,
                  [&](int32_t c, int32_t r, uint32_t) { graph_pen_dot(layer, c, r, style, flags, colour); });
}

// The walk visits only the pixels after the start, so the start is plotted here first. A segment
// whose two ends coincide still gives that one dot.
void graph_draw_segment(uint8_t* layer, int32_t c1, int32_t r1, int32_t c2, int32_t r2, int style, uint32_t flags,
                        int colour) {
  graph_pen_dot(layer, c1, r1, style, flags, colour);
  graph_line_pixels(layer, c1, r1, c2, r2, style, flags, colour);
}

void graph_draw_line_shaded(int32_t c1, int32_t r1, int32_t c2, int32_t r2, int style, uint32_t flags, int colour,
                            GraphScreen* screen, int index) {
  if (style == 1) return;
  uint8_t* layer = graph_screen_layer(screen);
  GraphFuncTableEntry* table = graph_func_table(screen);
  const uint32_t type = table ? table[index].type : 0;
  const bool by_column = type & 0x100, by_row = !by_column && (type & 0x200);
  // Starting from the first column or row keeps the walk from shading it again. For a column type
  // going from (10, 50) to (11, 53), the walk visits (10, 51), (11, 52) and (11, 53), and column
  // 11 is shaded once, from row 52.
  int32_t last = by_column ? c1 : by_row ? r1 : -1;
  // The start point was shaded by the drawer that produced it.
  graph_line_walk(c1, r1, c2, r2, [&](int32_t c, int32_t r, uint32_t) {
    graph_pen_dot(layer, c, r, style, flags, colour);
    if (by_column && c != last) {
      if (type & GFT_INTEGRAL) graph_shade_integral_column(screen, index, c, r, 0, colour);
      if (type & 0x80) graph_shade_ineq_column(screen, index, c, r, 0, colour);
      last = c;
    } else if (by_row && r != last) {
      if (type & 0x80) graph_shade_ineq_row(screen, index, r, c, 0, colour);
      last = r;
    }
  });
}
