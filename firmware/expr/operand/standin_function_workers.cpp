// STAND-IN for the function references, logab(, Pol( and Rec(, the numeric, vector and string function workers and the spreadsheet cell operands.
// Each answers error 23 until its owner provides it; delete this file then.
#include "expr_operand_workers.h"

namespace {
int not_built(TupleValue* value) {
  val_set_error(value->b, 23);
  value->b[kTupleCountByte] = 0;
  return 0;
}
}  // namespace

int expr_function_ref(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_logab(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_pol_rec(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_mod(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_gcd_lcm(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_stddev_variance(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_rndfix(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_string_function(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_norm_unitv(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_vector_binary(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_pxltest(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
int expr_cell_range_func(TupleValue* value, TokCursor*, Token*) { return not_built(value); }
int expr_cell_if(TupleValue* value, TokCursor*, Token*, ParserState*, uint32_t) { return not_built(value); }
int expr_cell_ref(TupleValue* value, TokCursor*, Token*, ParserState*) { return not_built(value); }
