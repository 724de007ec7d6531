/*
 * Takes a function worker through its bracketed call, from the first argument to the delivered
 * result. The token is the shared state: each reader leaves it on what ended the argument, where
 * the next reader expects a comma and worker_close a bracket or an expression end. Errors travel
 * inside the CalcValue until worker_result turns them into a return of 0.
 */
#include "firmware/expr/workers/worker_args.h"

#include <cstring>

#include "firmware/expr/core/bcd_fields.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/lists/list_operands.h"
#include "registry/error_codes.h"

int worker_first_arg(TokCursor* cursor, Token* token, ParserState* state, uint32_t flags, CalcValue* out) {
  tok_next(cursor, token);
  const int r = expr_eval_arg(cursor, token, state, flags, out);
  // Guarantees an error value on failure, so callers can pass out straight to worker_result.
  if (!r && !val_is_error(out->b)) val_set_error(out->b, ERR_SYNTAX);
  return r ? 1 : 0;
}

int worker_next_arg(TokCursor* cursor, Token* token, ParserState* state, uint32_t flags, CalcValue* out) {
  if (token->lead != ',') {
    std::memset(out->b, 0, sizeof out->b);
    val_set_error(out->b, ERR_SYNTAX);
    return 0;
  }
  // The comma now stands where the function token stood, and is stepped over likewise.
  return worker_first_arg(cursor, token, state, flags, out);
}

int worker_close(TokCursor* cursor, Token* token) {
  if (token->lead == ')') {
    tok_next(cursor, token);
    return 1;
  }
  return tok_is_expr_end(token) ? 1 : 0;
}

int worker_result(TupleValue* value, const CalcValue* result) {
  if (val_is_error(result->b)) return expr_operand_fail(value, result);
  std::memset(value->b, 0, sizeof value->b);
  std::memcpy(value->b, result->b, sizeof result->b);
  return 1;
}

int worker_error(TupleValue* value, uint8_t code) { return expr_operand_error(value, code); }

int worker_signed_int(CalcValue* value, uint16_t maximum, int32_t* n) {
  if (val_kind(value->b) != ValKind::Scalar || val_is_complex(value->b)) return expr_set_error(value, ERR_MUST_BE_REAL);
  TupleValue t = {};
  std::memcpy(t.b, value->b, sizeof value->b);
  // The integer reader delivers an unsigned number, so -12 is read as 12 and negated at the end.
  const int negative = val_strip_sign(&t);
  uint16_t u = 0;
  if (num_integer_class(tuple_part(&t, 0)) == 3 && bcd_digit(tuple_part(&t, 0), 1) == 0) {
    *n = 0;  // zero is a count too
    return 1;
  }
  if (!expr_eval_int_arg(&t, maximum, &u)) {
    // Brings the changed copy back, as callers look for the error in value.
    std::memcpy(value->b, t.b, sizeof value->b);
    return 0;
  }
  *n = negative ? -static_cast<int32_t>(u) : u;
  return 1;
}
