/*
 * Sends each evaluation to the expression's own function or else to the global one, which starts
 * as a stub failing with a syntax error.
 */
#include "firmware/calc/calc_expr.h"

#include "registry/error_codes.h"

namespace {
int no_evaluator(const CalcExpr*, uint32_t, TupleValue* record, uint16_t* end) {
  val_set_error(record->b, ERR_SYNTAX_NOT_NUMBER);
  *end = 0;
  return 0;
}
}  // namespace

CalcExprEval g_calc_expr_eval = no_evaluator;

int calc_expr_evaluate(const CalcExpr* expr, uint32_t flags, TupleValue* record, uint16_t* end) {
  return (expr->eval ? expr->eval : g_calc_expr_eval)(expr, flags, record, end);
}
