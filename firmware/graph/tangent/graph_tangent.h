#pragma once
// Tangent and Normal at a traced point: the line across the view window
// drawn straight onto the screen while the point moves, and the line drawn
// for good through the graph engine with a one-entry table whose values
// come from the line's evaluator (slope in X1, intercept in X2 of the
// screen's zoom reals; a vertical line has the error mark 0x03F0 in X1 and
// its X in X2). Firmware thread only.
#include <cstdint>

#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// 1 when low <= value <= high in either order of the bounds, else 0.
int gsolv_in_range(const BcdReal* value, const BcdReal* low, const BcdReal* high);
// The line's slope for a command: the slope (Tangent) or -1 / slope
// (Normal). False for a vertical line, whose X is the point's.
bool gsolv_line_slope(uint32_t command, const BcdReal* slope, BcdReal* out);
// y = X1 x + X2 of the screen: the evaluator of the line's table entry.
void gsolv_line_eval(const BcdReal* x, CalcValue* result, GraphScreen* screen, GraphFuncTableEntry* entry);
// Tangent (30221, 356) or Normal (30222, 357) through (x, y): a line between
// the first two distinct pixels where it meets the window's edges, in the
// screen's line style and `colour`, into video memory only. Other commands,
// an error x or fewer than two such points draw nothing.
void gsolv_line_across_window(uint32_t command, const BcdReal* slope, const BcdReal* x, const BcdReal* y,
                              GraphScreen* screen, int colour);
// The line drawn into the layers; on success *command becomes the phase
// code 356 (Tangent) or 357 (Normal). 0, or the drawing's error code (the
// state items then cleared); the table, arrangement bit 6 and the letters
// are put back in every case.
int gsolv_draw_tangent(uint32_t* command, const BcdReal* slope, const BcdReal* x, const BcdReal* y,
                       GraphScreen* screen);
// The type word of a graph's inverse: 0x20A for a graph with bit 0x800,
// else its bits 0x100C with 0x202 (a function of Y).
uint32_t gsolv_inverse_type(uint32_t type);
// The inverse of table entry `graph` drawn in `colour` and the screen's
// line style. 0, or the drawing's error code (the state items cleared);
// the screen's table is put back in every case.
int gsolv_draw_inverse(GraphScreen* screen, int graph, int colour);
