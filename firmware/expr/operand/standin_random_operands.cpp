// STAND-IN for the random-number operands Ran#, RanInt#( RanList#( RanBin#( RanNorm#( and RanSamp#(.
// Each answers error 23 until its owner provides it; delete this file then.
#include "firmware/expr/operand/standin_answer.h"

int expr_ran_hash(TupleValue* value, TokCursor*, Token*) { return expr_standin_answer(value); }
int expr_random_function(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_ran_samp(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
