// logab( and the coordinate conversions Pol( and Rec(.
#include <cstring>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/operand/operand_answer.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/typed/typed.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kBoxOpen = 0x1A, kBoxSeparator = 0x1C, kBoxClose = 0x1B;
// The first argument ends at its ',' under the plain marker 0x20, the last
// one at its ')' under the call marker 0x80.
constexpr uint32_t kPlainMarker = 1u;

int fail(TupleValue* value, uint8_t code) {
  val_set_error(value->b, code);
  value->b[kTupleCountByte] = 0;
  return 0;
}
int fail_with(TupleValue* value, const TupleValue* from) {
  if (!val_is_error(from->b)) return fail(value, ERR_SYNTAX);
  return fail(value, from->b[1]);
}
// A separator of the template form: the token after it read.
bool step_over(TokCursor* cursor, Token* token, uint8_t separator) {
  if (token->lead != separator) return false;
  tok_next(cursor, token);
  return true;
}
}  // namespace

int expr_logab(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  const uint8_t want = value->b[kTupleCountByte];
  const uint32_t flags =
      want ? uint32_t{EXPR_KIND_SCALAR} : uint32_t{EXPR_KIND_SCALAR | EXPR_KIND_COMPLEX | EXPR_KIND_LIST};
  const bool box = cursor->at[0] == kBoxOpen && !g_setup_record[SETUP_BASE_MODE];
  TupleValue base = {}, x = {}, r = {};
  base.b[kTupleCountByte] = x.b[kTupleCountByte] = want;
  tok_next(cursor, token);
  if (box) tok_next(cursor, token);
  if (!expr_eval_core(cursor, token, &base, state, flags | kPlainMarker)) return fail_with(value, &base);
  auto release = [&] {
    if (!want) val_free_temp(tuple_calc(&base)), val_free_temp(tuple_calc(&x));
  };
  if (!step_over(cursor, token, box ? kBoxSeparator : ',')) return release(), fail(value, ERR_SYNTAX);
  if (!expr_eval_core(cursor, token, &x, state, flags | (box ? kPlainMarker : uint32_t{EXPR_POL_CONTEXT}))) {
    release();
    return fail_with(value, &x);
  }
  if (box) {
    if (!step_over(cursor, token, kBoxClose)) return release(), fail(value, ERR_SYNTAX);
  } else if (token->lead == ')') {
    tok_next(cursor, token);
  }
  ev_logab(&base, &x, &r, g_setup_record[SETUP_COMPLEX]);
  release();
  ev_trim_digits(&r, &r);  // in place: a list's untidied block is given back
  *value = r;
  return val_is_error(value->b) ? 0 : 1;
}

int expr_pol_rec(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  const uint8_t function[2] = {token->lead, 0};
  TupleValue first = {}, second = {};
  tok_next(cursor, token);
  const uint32_t flags = EXPR_KIND_SCALAR | EXPR_KIND_PLAIN;
  if (!expr_eval_core(cursor, token, &first, state, flags | kPlainMarker)) return fail_with(value, &first);
  if (token->lead != ',') return fail(value, ERR_SYNTAX);
  // Kept on the value stack meanwhile, so that a failure releases it with the rest.
  if (!expr_push_value(state, &first)) return fail(value, ERR_STACK);
  tok_next(cursor, token);
  const int ok = expr_eval_core(cursor, token, &second, state, flags | EXPR_POL_CONTEXT);
  expr_pop_value(state, &first);
  if (!ok) return fail_with(value, &second);
  if (token->lead == ')') tok_next(cursor, token);
  CalcValue r = {};
  val_func2_by_token(function, tuple_calc(&first), tuple_calc(&second), &r);
  val_trim_digits(&r, &r);  // in place: the untidied list's block is reused or given back
  if (val_is_error(r.b)) return fail(value, r.b[1]);
  return expr_operand_answer(value, &r);
}
