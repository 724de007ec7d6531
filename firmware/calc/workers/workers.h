// The workers behind the commands that evaluate an expression again and
// again for new values of a variable: d/dX(, d^2/dX^2(, FMin(, FMax( and
// Sigma(, with the two small value tests they use. Each stores the value
// into the variable, evaluates through g_calc_expr_eval and returns 1, or 0
// with the error value in its result. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/calc/calc_expr.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// Evaluator flags: a scalar in an argument context; the nested form while
// SETUP byte 74 has one of its low five bits set; the caller's own bit.
constexpr uint32_t kCalcEvalFlags = 0x10004;
constexpr uint32_t kCalcEvalFlagsNested = 0x810004;
constexpr uint32_t kCalcCallerBit = 0x800;
constexpr uint8_t kTokX = 0x90;

// Stores value into the letter (the X token 0x90 as 'X'; an error value is
// not stored) and evaluates the expression; the record's count byte asks
// for an ordinary value (0) or derivatives.
int calc_eval_with(const CalcValue* value, uint8_t letter, uint32_t flags, const CalcExpr* expr, TupleValue* record,
                   uint16_t* end);

// x into X (unless it is an error value), then the expression in the
// evaluator's derivative mode of the order in the record's count byte (1
// or 2; anything else error 3). The record holds f, f' and f''.
int calc_eval_at_x(const BcdReal* x, uint32_t caller_flags, const CalcExpr* expr, TupleValue* record);
// d/dX( and d^2/dX^2( at x: 1 and the derivative, or 0 and the error.
int calc_derivative(const BcdReal* x, uint32_t caller_flags, const CalcExpr* expr, BcdReal* result);
int calc_derivative2(const BcdReal* x, uint32_t caller_flags, const CalcExpr* expr, BcdReal* result);

// FMin( (maximum 0) or FMax( (1) over [a, b] in n refinement levels (1..9):
// a grid of steps 10^k with 101 to 1000 points, then ten times finer around
// the best point per level. Equal values: the later point wins. Exact forms
// are off for the call. x and y hold the point, or the error in both.
int calc_fmin_fmax(const BcdReal* a, const BcdReal* b, const BcdReal* n, const CalcExpr* expr, int maximum, BcdReal* x,
                   BcdReal* y);

// Sigma(: the sum of the expression for the variable from start to end in
// steps of step (> 0); the variable keeps the last value used.
int calc_sum_sequence(const BcdReal* start, const BcdReal* end, const BcdReal* step, uint8_t var_token,
                      const CalcExpr* expr, CalcValue* result);

// 1 for a real number without fractional part; 0 otherwise (error values,
// complex values, lists).
int calc_is_integer_value(const CalcValue* value);
// The integer 1..255 that x holds exactly, read from its digits; else 0.
uint32_t calc_small_int(const BcdReal* x);
