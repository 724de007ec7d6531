// STAND-IN for the calculus functions and the Seq(, Sigma(, Solve( and SolveN( operands.
// Each answers error 23 until its owner provides it; delete this file then.
#include "firmware/expr/operand/standin_answer.h"

int expr_derivative(TupleValue* value, TokCursor*, Token*, ParserState*, uint32_t) { return expr_standin_answer(value); }
int expr_second_derivative(TupleValue* value, TokCursor*, Token*, ParserState*, uint32_t) { return expr_standin_answer(value); }
int expr_integral(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_fmin_fmax(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_solve(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_sigma(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_seq(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_solven(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
