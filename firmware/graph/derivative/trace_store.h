#pragma once
// Storing the trace point into the letter variables (X and Y; T; theta and
// r) and computing the slopes the readout shows. Points where the graph is
// undefined and the tolerated evaluation errors only make a slope an error
// value; any other error code is returned to the trace loop.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"
#include "firmware/graph/trace/trace_record.h"
#include "firmware/number/stored/bcd_real.h"

// The slope's own mark of a vertical line (the division by zero avoided).
constexpr uint8_t kGscrVerticalSlope = 88;

// Whether an error code only makes the slope an error value.
bool gscr_slope_error_tolerated(uint16_t code);

// The central-difference step of v: 10^(e-3) for mode '0' (the graph holds
// an integral or a financial function), else 10^(e-8); e the decimal
// exponent of v (0 for v = 0). An exponent out of range gives error 3.
constexpr uint8_t kDerivModeIterative = 0x30, kDerivModePlain = 0x80;
BcdReal gscr_deriv_step(const BcdReal* value, uint8_t mode);
// 1 when the expression holds the integral or a financial function.
int gscr_expr_has_iterative_func(const uint8_t* expression);
// The step mode of an entry of the screen's table.
uint8_t gscr_deriv_mode(const GraphScreen* screen, int index);

// Y= and X= graphs (x and y of the record already computed), parametric
// graphs (T, X and Y) and r= graphs (theta, r, X and Y): 0, or the code of
// an error that is not tolerated.
int gscr_store_trace_xy(GscrTraceRecord* trace, GraphScreen* screen, int index, uint16_t element);
int gscr_store_trace_param(GraphScreen* screen, GscrTraceRecord* trace, int index, uint16_t element);
int gscr_store_trace_polar(GraphScreen* screen, GscrTraceRecord* trace, int index, uint16_t element);
