// Stands in for the evaluator's argument parser until it is built: walks one
// expression without evaluating it, keeping count of brackets, and stops at
// the first token that ends an expression outside every bracket (a relation
// too while SETUP byte 59 bit 1 is set), at ',' or at an unmatched closer.
#include "firmware/calc/solve/parse_call_args.h"

namespace {
bool opens(const Token* t) {
  return tok_is_open_paren(t) || tok_opens_call(t) || t->lead == 0x7B || t->lead == 0x5B;
}
}  // namespace

int expr_parse_call_args(TokCursor* cursor, Token* token) {
  int depth = 0;
  for (int guard = 0; guard < 0x10000; ++guard) {
    if (token->lead == 0) return 0;  // missing closers at the end are accepted
    if (depth == 0 && (tok_is_expr_end(token) || tok_is_closer(token))) return 0;
    if (opens(token)) ++depth;
    else if (tok_is_closer(token)) --depth;
    tok_next(cursor, token);
  }
  return 2;
}
