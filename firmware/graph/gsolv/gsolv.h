#pragma once
// The results of the analyses on the graph screen: the integral between
// two limits of a graph, computed and shown with its limit line ("a=",
// "b=") and result line, or its error form.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// A vertical line of the graph area drawn straight onto the screen.
struct GsolvMarkLine {
  int32_t column;
  int style, colour;
};

// The integral of an expression in X between the limits (either order): 0
// with the value in *result (when given), or the error code the failed
// value carries. h = 0 gives 0 unevaluated. With `show` the screen is
// refreshed, the mark line drawn (with `mark`) and the result shown.
// SETUP byte 74 allows the nested integral for the call and keeps only its
// bits 5 and 7 afterwards.
int gsolv_integral(const uint8_t* expression, CalcValue* result, GraphScreen* screen, const BcdReal* lower,
                   const BcdReal* upper, int show, int mark, const GsolvMarkLine* line);
// The limit line and the result line "∫dx=" (the value when show_value).
void gsolv_show_integral_result(const CalcValue* value, const BcdReal* lower, const BcdReal* upper, int show_value);
// The limit line (the smaller limit first) and "∫dx=ERROR".
void gsolv_show_integral_error(const BcdReal* first, const BcdReal* second);
// The last step of the integral on a graph: "Y=" of the graph at the trace
// point x, then the area between the limits (under graph `index`, or
// between it and graph `other` when that is not -1) and its lines, or the
// error form over a refreshed screen with the mark line. 0, or the code of
// the failed integral (1 for a break).
int gsolv_show_integral_at(GraphScreen* screen, const BcdReal* first, const BcdReal* second, const BcdReal* x,
                           int index, int other, const GsolvMarkLine* line);
// The area between the limits (either order): the integral of graph
// `index`, or with `other` (not -1) the area between the two graphs, the
// sum of the magnitudes of the integrals of their difference over the
// pieces between their crossings. 0 with the value, or the error code.
int gsolv_area(GraphScreen* screen, int index, int other, const BcdReal* first, const BcdReal* second,
               CalcValue* value);
// After the shading: the limit line and the area's result line for the
// screen's limits X1 and X2, or the error form.
void gsolv_show_area(GraphScreen* screen, int index, int other);
