// STAND-IN for the list and matrix operands and the list statistics.
// Each answers error 23 until its owner provides it; delete this file then.
#include "expr_operand_workers.h"

namespace {
int not_built(TupleValue* value) {
  val_set_error(value->b, 23);
  value->b[kTupleCountByte] = 0;
  return 0;
}
}  // namespace

int expr_list_literal(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_list_operand(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_delta_list(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_matrix_literal(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_matrix_operand(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_vector_operand(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_augment(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_list_to_mat(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_mat_to_list(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_list_stat(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
