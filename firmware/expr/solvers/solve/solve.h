#pragma once
// Solve(: one real root of f(X) = 0 or L = R near an initial value, by a
// damped Newton iteration with a numerical slope, bisection back to the last
// good point when the expression cannot be evaluated, a fixed sequence of
// further start values, and for discrete distributions a scan of the
// integers 0..300. Firmware thread only.
#include <cstdint>

#include "firmware/expr/core/expr_core.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// The solver's work record, zero-filled at entry.
struct SolveWork {
  BcdReal x;           // the point evaluated next (stored tidied into X)
  BcdReal candidate;   // a tidied root candidate
  BcdReal x_at_entry;  // X on entry; put back by the Syntax ERROR and Can't Solve! exits
  BcdReal diff;        // scratch of the slope
  BcdReal slope_used;  // the slope of the last Newton step
  BcdReal left;        // the sides' values at x (right is 0 without "=")
  BcdReal right;
  uint32_t left_pos;  // token offsets where the sides start (equal without "=")
  uint32_t right_pos;
  Token left_tok;  // the first token of each side
  Token right_tok;
  BcdReal f;                  // left - right at the iterate
  BcdReal h;                  // the slope step
  BcdReal xn;                 // the Newton iterate
  BcdReal slope;              // the slope at xn
  uint32_t trig_in_integral;  // sin, cos or tan after an integral
};

// Where the cursor stood on entry: the start of the token text and the
// parser state of the evaluation that runs the command.
struct SolveContext {
  TokCursor* cursor;
  Token* token;
  ParserState* state;
};

// What the tokens of the expression argument say about it.
struct SolveFlags {
  bool financial;     // compound interest and amortization functions
  bool distribution;  // any probability distribution
  bool discrete;      // binomial, Poisson, geometric, hypergeometric
  bool integral;
  bool trig_in_integral;
};
// Flags of the tokens from `from` up to `to` in the text that starts at `start`.
SolveFlags solve_scan_flags(const uint8_t* from, const uint8_t* to, const uint8_t* start);

// The start values tried after the first attempt fails.
constexpr int kSolveStartRows = 14;
// The first row at `index` or after that applies, its value in *x; above
// kSolveStartRows when none is left (the integer scan or Can't Solve!).
int solve_start_row(int index, const SolveFlags& flags, const BcdReal& a, const BcdReal& b, BcdReal* x);

// Solves the expression argument at the cursor (its first token in `token`)
// for X, which already holds the initial value. result gets the root (1) or
// an error value (0); 0 with a root is the stall exit (the command reports
// 29). a and b bound the root.
int solve_equation(const CalcValue* a, const CalcValue* b, CalcValue* result, TokCursor* cursor, Token* token,
                   ParserState* state);

// Side 0 (left) or 1 (right) evaluated at w->x: the evaluator's success flag.
int solve_eval_side(int side, SolveWork* w, const SolveContext* ctx);
// Evaluation errors that only drive the recovery (0 included).
bool solve_error_tolerated(uint16_t code);
// u and v agree to a relative 1E-9 (absolute when v is 0) without being equal.
bool solve_values_close(const BcdReal* u, const BcdReal* v);
// The central-difference slope at w->xn into w->slope: 1, or 0 when neither
// side can be evaluated or the slope is an error.
int solve_slope(SolveWork* w, const SolveContext* ctx);

// ---- the integer scan of discrete distributions -------------------------------
struct SolveIntScan {
  BcdReal best_x;
  BcdReal best_residual;
};
// One integer: x and xn := n, both sides evaluated. 0 evaluation failed,
// 1 exact root, 2 close (the best residual kept), 3 otherwise; f_out gets
// left - right.
int solve_test_integer(int32_t n, SolveWork* w, const SolveContext* ctx, SolveIntScan* scan, BcdReal* f_out);
// Tests lo..hi in turn: 1 at an exact root, else the last status (0 when empty).
int solve_scan_integers(int32_t lo, int32_t hi, SolveWork* w, const SolveContext* ctx, SolveIntScan* scan);
// Bisection for a sign change between lo and hi (residual f_lo at lo).
int solve_bisect_integers(int32_t lo, int32_t hi, const BcdReal* f_lo, SolveWork* w, const SolveContext* ctx,
                          SolveIntScan* scan);
// The whole scan over the integers 0..300 within [a, b]: 1 with the root's
// point in w->xn (evaluated), 0 when nothing fits (error 27).
int solve_integer_scan(const BcdReal* a, const BcdReal* b, SolveWork* w, const SolveContext* ctx);
