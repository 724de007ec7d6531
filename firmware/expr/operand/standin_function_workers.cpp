// STAND-IN for the function references, logab(, Pol( and Rec(, the numeric, vector and string function workers and the spreadsheet cell operands.
// Each answers error 23 until its owner provides it; delete this file then.
#include "firmware/expr/operand/standin_answer.h"

int expr_function_ref(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_logab(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_pol_rec(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_mod(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_gcd_lcm(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_stddev_variance(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_rndfix(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_string_function(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_norm_unitv(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_vector_binary(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_pxltest(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_cell_range_func(TupleValue* value, TokCursor*, Token*) { return expr_standin_answer(value); }
int expr_cell_if(TupleValue* value, TokCursor*, Token*, ParserState*, uint32_t) { return expr_standin_answer(value); }
int expr_cell_ref(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
