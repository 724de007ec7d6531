// RndFix(, MOD( and MOD_Exp(.
#include <cstring>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/workers/worker_args.h"
#include "firmware/number/typed/typed.h"
#include "registry/error_codes.h"

namespace {
// Lies just outside the 0 to 9 that a caller can give, so it cannot be confused with a digit
// count.
constexpr int32_t kDefaultDigits = 10;  // no digit count: the setting's own rounding
constexpr uint8_t kModExp = 0x3B;
}  // namespace

int expr_rndfix(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  CalcValue x = {}, digits = {}, r = {};
  if (!worker_first_arg(cursor, token, state, kArgAnyKind | EXPR_KIND_PLAIN, &x)) return worker_result(value, &x);
  int32_t n = kDefaultDigits;
  if (token->lead == ',') {
    // The limit applies to the magnitude, so -3 gets through here with its sign and is refused by
    // the check below.
    if (!worker_next_arg(cursor, token, state, kArgReal, &digits) || !worker_signed_int(&digits, 9, &n)) {
      val_release(&x);
      return worker_result(value, &digits);
    }
    if (n < 0) return val_release(&x), worker_error(value, ERR_OUT_OF_DOMAIN);
  }
  if (!worker_close(cursor, token)) return val_release(&x), worker_error(value, ERR_SYNTAX);
  val_round_setting(&x, &r, n);
  val_release(&x);
  return worker_result(value, &r);
}

// The second token byte picks the function: MOD_Exp takes three scalars, MOD takes two arguments
// that may also be lists.
int expr_mod(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  const bool mod_exp = token->second == kModExp;
  const uint32_t kinds = mod_exp ? kArgScalar : kArgScalarOrList;
  CalcValue a = {}, b = {}, c = {}, r = {};
  auto fail = [&](CalcValue* from) {
    val_release(&a);
    val_release(&b);
    return worker_result(value, from);
  };
  if (!worker_first_arg(cursor, token, state, kinds, &a)) return fail(&a);
  if (!worker_next_arg(cursor, token, state, kinds, &b)) return fail(&b);
  if (mod_exp && !worker_next_arg(cursor, token, state, kinds, &c)) return fail(&c);
  if (!worker_close(cursor, token)) {
    // The syntax error is put in r so that it leaves through the same releases as the other exits.
    val_set_error(r.b, ERR_SYNTAX);
    return fail(&r);
  }
  if (mod_exp)
    val_pow_mod(&a, &b, &c, &r);
  else
    val_rmdr(&a, &b, &r);
  // The normal exit as well: worker_result looks at r itself and returns 1 for a value, 0 for an
  // error.
  return fail(&r);
}
