#include "firmware/calc/calc_expr.h"

namespace {
constexpr uint8_t kSyntaxError = 32;

int no_evaluator(const CalcExpr*, uint32_t, TupleValue* record, uint16_t* end) {
  val_set_error(record->b, kSyntaxError);
  *end = 0;
  return 0;
}
}  // namespace

CalcExprEval g_calc_expr_eval = no_evaluator;

int calc_expr_evaluate(const CalcExpr* expr, uint32_t flags, TupleValue* record, uint16_t* end) {
  return (expr->eval ? expr->eval : g_calc_expr_eval)(expr, flags, record, end);
}
