#pragma once
// Inequality and integral shading of one column (Y-based graphs) or one
// row (X-based), called by the drawers at every column or row a graph
// reaches: r or c is the curve's row or column there and f its
// out-of-area flag. Each keeps graph_pen_counter as it found it.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"

void graph_shade_ineq_column(GraphScreen* screen, int entry, int32_t column, int32_t r, uint32_t f, int colour);
void graph_shade_ineq_row(GraphScreen* screen, int entry, int32_t row, int32_t c, uint32_t f, int colour);
void graph_shade_integral_column(GraphScreen* screen, int entry, int32_t column, int32_t r, uint32_t f, int colour);

// Erasing shading leaves the screen pixel as it was (the layers no longer
// hold a colour there); the drawing run recomposes the screen when the
// intersection drawing erased anything. True when shading was erased since
// the last call.
bool graph_shade_take_erased();
