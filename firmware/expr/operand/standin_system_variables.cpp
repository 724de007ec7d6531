// STAND-IN for the operands of the system and result variables (V-Window, Dynamic-graph and table ranges, financial, recursion and statistics results, result matrices).
// Each answers error 23 until its owner provides it; delete this file then.
#include "firmware/expr/operand/standin_answer.h"

int expr_stat_mode_list(TupleValue* value) { return expr_standin_answer(value); }
int expr_stat_result(TupleValue* value, Token*) { return expr_standin_answer(value); }
int expr_vwin_var(TupleValue* value, Token*) { return expr_standin_answer(value); }
int expr_vwinr_var(TupleValue* value, Token*) { return expr_standin_answer(value); }
int expr_dyna_var(TupleValue* value, Token*) { return expr_standin_answer(value); }
int expr_table_range_var(TupleValue* value, Token*) { return expr_standin_answer(value); }
int expr_finance_var(TupleValue* value, Token*) { return expr_standin_answer(value); }
int expr_result_matrix(TupleValue* value, Token*) { return expr_standin_answer(value); }
int expr_recursion_var(TupleValue* value, Token*, uint32_t) { return expr_standin_answer(value); }
