// STAND-IN for the calculus functions and the Seq(, Sigma(, Solve( and SolveN( operands.
// Each answers error 23 until its owner provides it; delete this file then.
#include "expr_operand_workers.h"

namespace {
int not_built(TupleValue* value) {
  val_set_error(value->b, 23);
  value->b[kTupleCountByte] = 0;
  return 0;
}
}  // namespace

int expr_derivative(TupleValue* value, TokCursor*, Token*, ParserState*, uint32_t) { return not_built(value); }
int expr_second_derivative(TupleValue* value, TokCursor*, Token*, ParserState*, uint32_t) { return not_built(value); }
int expr_integral(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_fmin_fmax(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_solve(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_sigma(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_seq(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_solven(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
