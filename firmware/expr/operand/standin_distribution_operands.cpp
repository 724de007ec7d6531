// STAND-IN for the distribution functions of statistical computation.
// Each answers error 23 until its owner provides it; delete this file then.
#include "expr_operand_workers.h"

namespace {
int not_built(TupleValue* value) {
  val_set_error(value->b, 23);
  value->b[kTupleCountByte] = 0;
  return 0;
}
}  // namespace

int expr_distribution(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
