// The one way the calculation workers reach the evaluator: evaluate the
// expression text they were handed, again and again, after they have stored
// a new value into its variable. The evaluator's operand handlers fill a
// CalcExpr with the position of the expression's first token.
#pragma once
#include <cstdint>

#include "firmware/number/tuple/tuple_value.h"

struct CalcExpr;
// Evaluates the expression from its first token with the evaluator core's
// flags; never moves *expr. The record's count byte (kTupleCountByte) asks
// for an ordinary value (0) or the derivatives of order 1 or 2. *end gets
// the token that ended the expression (0 at the end of the text). 1 success;
// 0 with the error value in the record (1 for a break).
using CalcExprEval = int (*)(const CalcExpr* expr, uint32_t flags, TupleValue* record, uint16_t* end);
// Where the expression starts. `at` is the byte after the current token;
// `start` the start of the whole token string; `state` the evaluator's work
// record that nested evaluations share (opaque here); `end` one past the
// string's buffer when it came from outside with its size, else null.
struct CalcExpr {
  const uint8_t* start;
  const uint8_t* at;
  uint16_t token;
  void* state;
  const uint8_t* end;
  // An evaluation of the caller's own in place of the evaluator's (the graph
  // screen's analyses, which have no text to evaluate), with its context.
  CalcExprEval eval = nullptr;
  void* context = nullptr;
};

// Separator tokens that may follow a worker's expression.
constexpr uint16_t kTokComma = 0x2C;
constexpr uint16_t kTokSeparator = 0x1C;

// The evaluator in use: the evaluator core's, put in place by the start-up
// list (expr/workers/calc_expr_eval.h); tests may put a function of their
// own here. Until then every evaluation fails with a syntax error.
extern CalcExprEval g_calc_expr_eval;
// The expression's own evaluation when it brings one, else g_calc_expr_eval.
int calc_expr_evaluate(const CalcExpr* expr, uint32_t flags, TupleValue* record, uint16_t* end);
