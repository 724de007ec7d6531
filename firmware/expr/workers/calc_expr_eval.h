#pragma once
// The calculation workers' evaluator (calc_expr.h's g_calc_expr_eval): the
// expression from its first token through the evaluator core. The start-up
// list puts it in place.
#include "firmware/calc/calc_expr.h"

int calc_expr_eval_default(const CalcExpr* expr, uint32_t flags, TupleValue* record, uint16_t* end);
