// STAND-IN for the distribution functions of statistical computation.
// Each answers error 23 until its owner provides it; delete this file then.
#include "firmware/expr/operand/standin_answer.h"

int expr_distribution(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
