#pragma once
// What the axes drawer's steps share: the origin found for the window and
// the axis names of the running application.
#include <cstdint>

namespace graph_axes {
struct Origin {
  int32_t r0 = 0, c0 = 0;               // clamped to the area edges (0 undefined)
  uint16_t row_flag = 0, col_flag = 0;  // the conversions' out-of-area flags
  int32_t right = 0;                    // the area's right column
};
struct AxisNames {
  const char* x;  // null: no name
  const char* y;
};
}  // namespace graph_axes

graph_axes::AxisNames graph_axis_names();
// The names "x", "y" and "O" by the placement rules of the origin.
void graph_draw_axis_names(uint8_t* layer, const graph_axes::AxisNames& names, const graph_axes::Origin& o,
                           uint32_t flags);
