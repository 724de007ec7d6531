// STAND-IN for the random-number operands Ran#, RanInt#( RanList#( RanBin#( RanNorm#( and RanSamp#(.
// Each answers error 23 until its owner provides it; delete this file then.
#include "expr_operand_workers.h"

namespace {
int not_built(TupleValue* value) {
  val_set_error(value->b, 23);
  value->b[kTupleCountByte] = 0;
  return 0;
}
}  // namespace

int expr_ran_hash(TupleValue* value, TokCursor*, Token*) { return not_built(value); }
int expr_random_function(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_ran_samp(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
