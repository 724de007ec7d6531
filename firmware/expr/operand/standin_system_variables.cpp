// STAND-IN for the operands of the system and result variables (V-Window, Dynamic-graph and table ranges, financial, recursion and statistics results, result matrices).
// Each answers error 23 until its owner provides it; delete this file then.
#include "expr_operand_workers.h"

namespace {
int not_built(TupleValue* value) {
  val_set_error(value->b, 23);
  value->b[kTupleCountByte] = 0;
  return 0;
}
}  // namespace

int expr_stat_mode_list(TupleValue* value) { return not_built(value); }
int expr_stat_result(TupleValue* value, Token*) { return not_built(value); }
int expr_vwin_var(TupleValue* value, Token*) { return not_built(value); }
int expr_vwinr_var(TupleValue* value, Token*) { return not_built(value); }
int expr_dyna_var(TupleValue* value, Token*) { return not_built(value); }
int expr_table_range_var(TupleValue* value, Token*) { return not_built(value); }
int expr_finance_var(TupleValue* value, Token*) { return not_built(value); }
int expr_result_matrix(TupleValue* value, Token*) { return not_built(value); }
int expr_recursion_var(TupleValue* value, Token*, uint32_t) { return not_built(value); }
