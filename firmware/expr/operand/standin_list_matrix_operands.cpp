// STAND-IN for the list and matrix operands and the list statistics.
// Each answers error 23 until its owner provides it; delete this file then.
#include "firmware/expr/operand/standin_answer.h"

// The workers here share one outcome: the error, a cleared count byte and a return of 0. Their
// other parameters stay unnamed because none is read, so cursor and token do not move.
int expr_list_literal(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_list_operand(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_delta_list(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_matrix_literal(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_matrix_operand(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_vector_operand(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
// These are ordinary external functions, so a second definition with the same signature in one
// program breaks the link; a worker implemented elsewhere must lose its line here.
int expr_augment(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_list_to_mat(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_mat_to_list(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
int expr_list_stat(TupleValue* value, TokCursor*, Token*, ParserState*) { return expr_standin_answer(value); }
