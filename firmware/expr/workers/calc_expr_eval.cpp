// The workers' evaluations through the evaluator core.
#include "firmware/expr/workers/calc_expr_eval.h"

#include "firmware/expr/core/expr_core.h"

int calc_expr_eval_default(const CalcExpr* expr, uint32_t flags, TupleValue* record, uint16_t* end) {
  // The worker's position is copied, never moved: every evaluation starts
  // again at the expression's first token.
  TokCursor cursor{expr->at, expr->start, expr->end};
  Token token = tok_from_code(expr->token);
  ParserState fresh;
  auto* state = static_cast<ParserState*>(expr->state);
  if (!state) {
    expr_state_init(&fresh);
    state = &fresh;
  }
  const int result = expr_eval_core(&cursor, &token, record, state, flags);
  *end = token.lead ? tok_code(&token) : 0;
  return result ? 1 : 0;
}
