// STAND-IN for the evaluator core: until it is linked here every evaluation
// a worker asks for fails with error 23 ("System ERROR"). Delete this file
// when the evaluator core is merged (calc_expr_eval.cpp then takes over).
#if !__has_include("firmware/expr/core/expr_core.h")
#include "firmware/calc/calc_expr.h"

#include "firmware/number/value/calc_value.h"

int calc_expr_eval_default(const CalcExpr*, uint32_t, TupleValue* record, uint16_t* end) {
  val_set_error(record->b, 23);
  record->b[kTupleCountByte] = 0;
  *end = 0;
  return 0;
}
#endif
