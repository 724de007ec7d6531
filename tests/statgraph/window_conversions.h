#pragma once
// The plotters' conversions over a test screen's window, the full-width
// area and no flags, for tests that record the pens instead of drawing.
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/screen/graph_screen.h"

inline uint16_t test_x_to_col(GraphScreen* s, const BcdReal* x, int32_t* c) {
  return graph_x_to_col(x, &s->plot_window, c, 0);
}
inline uint16_t test_x_to_col_wide(GraphScreen* s, const BcdReal* x, int32_t* c) {
  return graph_x_to_col_wide(x, &s->plot_window, c, 0);
}
inline uint16_t test_y_to_row_wide(GraphScreen* s, const BcdReal* y, int32_t* r) {
  return graph_y_to_row_wide(y, &s->plot_window, r);
}
