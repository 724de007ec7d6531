#pragma once
// The regression workers that the statistical graph engine calls by
// RegressionKind. Every worker takes (x list, y list, frequency list or
// nullptr, result slot) and returns 1 with the result list in the slot (a
// work-block list of reals the caller returns), or 0 with an error value
// there; every other work block it took is returned on every path. Workers
// show nothing and arm the break key; a break ends them with error 1.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

enum RegressionKind : int32_t {
  kRegLinearAxB = 9,
  kRegMedMed = 10,
  kRegQuad = 11,
  kRegCubic = 12,
  kRegQuart = 13,
  kRegLog = 14,
  kRegExpE = 15,
  kRegPower = 16,
  kRegSin = 17,
  kRegLogistic = 18,
  kRegLinearABx = 25,
  kRegExpB = 26,
};

// The length of every result list but Med-Med's (8) and SinReg's (4).
constexpr uint32_t kRegResultCount = 7;

// Least squares of degree 1 to 4 (kinds 9 and 25 degree 1, 11-13 degrees
// 2-4). Degree 1: [slope, intercept, 0, 0, 0, r, r^2]; degrees 2-4: the
// coefficients from the highest power down, the rest zero.
int reg_polynomial(const ListRef* x, const ListRef* y, const ListRef* freq, int degree, ListRef* slot);
// The straight line with r and r^2, run with exact forms switched off (SETUP
// byte 98 saved, cleared and restored whatever the outcome).
int reg_linear_core(const ListRef* x, const ListRef* y, const ListRef* freq, ListRef* slot);

// The median-median line: [a, b, x1, y1, x2, y2, x3, y3], the slope, the
// intercept and the summary points of the left, middle and right groups.
int reg_med_med(const ListRef* x, const ListRef* y, const ListRef* freq, ListRef* slot);

// SinReg, y = a sin(bx + c) + d, without frequencies, in radians whatever
// the angle setting: [a, b, c, d].
int reg_sin(const ListRef* x, const ListRef* y, ListRef* slot);
// LogisticReg, y = c / (1 + a e^(-bx)), without frequencies: [a, b, c, 0,
// residual sum of squares at the start of the last step, 0, 0].
int reg_logistic(const ListRef* x, const ListRef* y, ListRef* slot);

// The fits on logarithms: [a, b, 0, 0, 0, r, r^2] of the model, r and r^2
// those of the transformed line.
int reg_log(const ListRef* x, const ListRef* y, const ListRef* freq, ListRef* slot);    // a + b ln x
int reg_exp_e(const ListRef* x, const ListRef* y, const ListRef* freq, ListRef* slot);  // a e^(bx)
int reg_power(const ListRef* x, const ListRef* y, const ListRef* freq, ListRef* slot);  // a x^b
int reg_exp_b(const ListRef* x, const ListRef* y, const ListRef* freq, ListRef* slot);  // a b^x

// Shared routines.
// Largest and smallest element: 1, or 0 for an error element (written to
// both), a break (error 1 in both) or a complex list (nothing written).
int reg_list_max_min(const ListRef* list, BcdReal* max, BcdReal* min);
// value^k for k 1..8 by a fixed chain of products: 1; another k copies the
// value and gives 0.
int reg_int_power(const BcdReal* value, int k, BcdReal* out);
// After a worker: the list's elements into out (an element with bit 7 of
// its first byte set as error value 17) and its block returned. An error
// value in the slot copies nothing.
void reg_take_result_list(ListRef* slot, BcdReal* out);
