#pragma once
// One regression of Y on X for the statistics engine, and its residuals
// into the "Resid List". Lists are numbers of the current list file; the
// frequency list 0 is none.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

constexpr int kRegResultValues = 8;
// Fills the real parts of result[0..7] (imaginary parts kept): a, b, r, r^2
// then the worker's values 5-8 for the two-coefficient kinds (LinearReg
// a+bx with a the intercept), the coefficients first for the polynomial,
// sine and logistic kinds, the eight values for Med-Med. Kinds 19-24 do
// nothing. 0, the data check's code, 4 a list not found, 17 a complex
// value in the worker's result, or the code the worker failed with; the
// result is untouched on failure.
int sgraph_calc_regression(uint16_t kind, uint16_t x, uint16_t y, uint16_t freq, CalcValue* result);

// y - model(x) of every point into the work list "0LIST0", then copied into
// the "Resid List" (nothing to do when it is 0): 0, 77 an empty X list, 4
// no room, or the code of the first residual that is an error value (the
// work list is then deleted).
int sgraph_store_residuals(uint16_t x, uint16_t y, uint16_t kind, const CalcValue* result);
