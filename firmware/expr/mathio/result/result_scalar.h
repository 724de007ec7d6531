#pragma once
// A scalar result as 2-D text: an exact real in its form, a decimal in the
// display mode with its exponent as a power of ten, a complex value as
// a + bi or, in polar mode, r∠θ with exact parts kept exact.
#include "firmware/expr/mathio/result/result_writer.h"
#include "firmware/number/value/calc_value.h"

// "ERROR" for an error value and for a part that cannot be formatted.
void result_put_scalar(MathResultWriter* w, const CalcValue* value);
