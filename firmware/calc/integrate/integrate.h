// The definite integral of an expression in X: the 7-point Gauss and
// 15-point Gauss-Kronrod pair on an interval, halving where they disagree,
// walking the tree of halvings by node number alone. ln X has a closed
// form. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/calc/calc_expr.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// The nodes and weights as stored: Kronrod nodes x1..x7, Kronrod weights
// w1..w8 (w8 for the centre), Gauss weights g1..g4 (for x2, x4, x6 and the
// centre).
constexpr int kGkNodes = 7, kGkWeights = 8, kGkGaussWeights = 4;
extern const BcdReal kGaussKronrodTable[kGkNodes + kGkWeights + kGkGaussWeights];

// Limits of the walk: interval evaluations and the depth of halving.
constexpr int kIntegrateMaxIntervals = 3500;
constexpr int kIntegrateMaxDepth = 47;

// The integral of the expression from a0 to b0 (either order) with
// tolerance tol (0: 1E-5). 1 and the value in result, or 0 and the error:
// 29 when the walk gives up, 3 a zero-width interval, 17 ln X over a
// negative limit, 2 an integrand not followed by ',' (or the end of the
// text in the nested mode), else the integrand's own error. Exact forms are
// off for the call; X keeps the last abscissa.
int calc_integrate(const BcdReal* b0, const BcdReal* a0, CalcValue* result, const BcdReal* tol, const CalcExpr* expr);

// x (ln x - 1), 0 for x = 0; 0 with error 17 for x < 0, 3 when it fails.
int calc_ln_antiderivative(const BcdReal* x, BcdReal* result);

// The error estimate e of a piece K counts as 0: its digits are one digit
// 1-4 followed by zeros, and it lies 14 or more decimal places below K
// (K = 0 counts as exponent 0), so only last-digit noise is ignored.
bool integ_estimate_is_noise(const BcdReal* e, const BcdReal* k);
