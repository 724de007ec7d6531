#include "firmware/calc/calc_expr.h"

CalcExprEval g_calc_expr_eval = calc_expr_eval_default;
