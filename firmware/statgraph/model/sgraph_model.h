#pragma once
// The model value of the normal curve and of every regression kind at one
// x, and the pixel row of a curve on the graph screen.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

struct GraphScreen;

// a, b, c, d, e (N-Dist: mean and standard deviation), 12 bytes apart.
constexpr int kModelCoefficients = 5;

// How many coefficients the curve of a kind reads (a, b, ...; N-Dist: mean
// and deviation): 0 for kinds without a curve.
int sgraph_model_coefficient_count(uint16_t kind);

// Coefficients 1..count of the slot's work list STAT(10s) into c: 0, or 1
// when one cannot be read.
int sgraph_model_read_coefficients(int slot, int count, BcdReal* c);

// The model value of kind (7 N-Dist, the regression kinds 9-18, 25, 26) at
// x into out, every step tidied by the trailing-digit rounding; an error
// value when a step fails. The sine is taken in radians, as the fit made
// it. Another kind leaves out untouched.
void sgraph_regression_value(uint16_t kind, const BcdReal* x, const BcdReal* coefficients, BcdReal* out);

// The row of the curve at a pixel column of the screen's view window: -1
// when the value is undefined or above the area, 191 when it lies below the
// area.
int32_t sgraph_curve_row_at_col(GraphScreen* screen, int32_t column, uint16_t kind, const BcdReal* coefficients);
// The same at world x for the curve of a slot, its coefficients read from
// the slot's work list STAT(10s); -1 as well when one cannot be read and
// for kinds that have no curve.
int32_t sgraph_curve_row_at_x(int slot, uint16_t kind, GraphScreen* screen, const BcdReal* x);

// a * b and a + b, each followed by the trailing-digit rounding.
void sgraph_mul_rounded(const BcdReal* a, const BcdReal* b, BcdReal* out);
void sgraph_add_rounded(const BcdReal* a, const BcdReal* b, BcdReal* out);
