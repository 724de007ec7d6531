// STAND-IN for the spreadsheet cell operands.
// Each answers error 23 until its owner provides it; delete this file then.
#include "firmware/expr/operand/standin_answer.h"

int expr_cell_range_func(TupleValue* value, TokCursor*, Token*) { return expr_standin_answer(value); }
int expr_cell_if(TupleValue* value, TokCursor*, Token*, ParserState*, uint32_t) { return expr_standin_answer(value); }
int expr_cell_ref(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
