// One step of iterative refinement of a solution x of A.x = b: the residual
// b - A.x formed so that its cancellation loses nothing, and the correction
// d (the solution of A.d = residual) added to x. A is n x n, b, x and d are
// n x 1 (real or complex). Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/value/calc_value.h"

// b - A.x in a new n x 1 work block in r: each product and the sum in the
// kernel's 23 digits, rounded once, so that what b and A.x share cancels
// exactly. 0, or 4 when the block cannot be had (r untouched), or the code
// of an element that is no finite number (r freed).
uint16_t mat_residual(const CalcValue* a, const CalcValue* b, const CalcValue* x, CalcValue* r);
// True when every element of r is an exact zero.
bool mat_all_zero(const CalcValue* r);
// x(i) += d(i) for every element of x held as a plain decimal (an exact
// form, a fraction the elimination built exactly, stays). True when no
// correction moved its element by more than 1E-12 of it: the shown digits
// are then those the data fix.
bool mat_add_correction(CalcValue* x, const CalcValue* d);
