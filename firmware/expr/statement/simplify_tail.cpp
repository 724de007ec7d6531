// The simplify tail 0x7F9C of a line: an optional factor (a letter or up to
// four digits), then the fraction reduced by it while the line keeps real
// fractions unreduced.
#include <cstring>

#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/statement/cmd_statement.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/storage/letters/letters.h"
#include "registry/error_codes.h"

namespace {
// Reads the optional factor after the simplify token, leaves it in the shared simp_factor, and
// then reduces the value by one call of num_simp_step. The value's type is checked before any
// token is read, and the factor must be followed by a statement end. Errors replace the value and
// return 0.
bool digit(const Token* t) { return t->lead >= '0' && t->lead <= '9'; }
bool number_start(const Token* t) { return digit(t) || t->lead == '.' || t->lead == 0x0F; }
bool letter(const Token* t) { return (t->lead >= 'A' && t->lead <= 'Z') || t->lead == 0x90; }

// After the factor only a statement end may follow.
int expect_end(const Token* t, CalcValue* value) {
  if (tok_is_statement_end(t)) return 1;
  return expr_set_error(value, number_start(t) ? ERR_INVALID_TYPE : ERR_SYNTAX);
}

int read_factor(TokCursor* cursor, Token* token, CalcValue* value) {
  if (tok_is_statement_end(token)) {
    // Without a factor the shared one is cleared, so that one from an earlier line is not used
    // again.
    std::memset(&simp_factor, 0, sizeof simp_factor);
    return 1;
  }
  if (letter(token)) {
    uint8_t v[kLetterValueSize];
    var_get_letter(token->lead == 0x90 ? 'X' : token->lead, v);
    if (val_is_complex(v)) return expr_set_error(value, ERR_MUST_BE_REAL);
    TupleValue t = {};
    std::memcpy(t.b, v, sizeof v);
    uint16_t n = 0;
    if (!expr_eval_int_arg(&t, 9999, &n)) {
      // The error code sits in byte 1 of the converted tuple and is carried over to the line's
      // value.
      val_set_error(value->b, t.b[1]);
      return 0;
    }
    if (n < 1) return expr_set_error(value, 16);
    num_from_int32(&simp_factor, n);
    tok_next(cursor, token);
    return expect_end(token, value);
  }
  // A leading 0 does not enter here and ends as an invalid type below.
  if (token->lead >= '1' && token->lead <= '9') {
    int32_t n = 0;
    // Stops after four digits: 12345 gives 1234 with the 5 still on the token, which the next
    // check refuses as an invalid type.
    for (int k = 0; k < 4 && digit(token); ++k) {
      n = n * 10 + (token->lead - '0');
      tok_next(cursor, token);
    }
    if (number_start(token)) return expr_set_error(value, ERR_INVALID_TYPE);
    if (!tok_is_statement_end(token)) return expr_set_error(value, ERR_SYNTAX);
    num_from_int32(&simp_factor, n);
    return 1;
  }
  if (number_start(token)) return expr_set_error(value, ERR_INVALID_TYPE);
  if (tok_is(token, 0x7F50)) return expr_set_error(value, ERR_MUST_BE_REAL);
  return expr_set_error(value, ERR_SYNTAX);
}
}  // namespace

int cmd_simplify(TokCursor* cursor, Token* token, CalcValue* value) {
  const ValKind kind = val_kind(value);
  if (kind == ValKind::Error || kind == ValKind::List || kind == ValKind::Matrix)
    return expr_set_error(value, ERR_INVALID_TYPE);
  if (val_is_complex(value->b)) return expr_set_error(value, ERR_MUST_BE_REAL);
  tok_next(cursor, token);
  if (!read_factor(cursor, token, value)) return 0;
  // With the state off the factor has still been checked and stored, but the value stays as it is.
  if (!g_setup_record[SETUP_SIMP_STATE]) return 1;
  BcdReal simplified;
  if (!num_simp_step(reinterpret_cast<const BcdReal*>(value->b), &simplified)) {
    // On failure the step's output is copied all the same, since it carries the error to the
    // caller.
    std::memcpy(value->b, simplified.bytes, 12);
    return 0;
  }
  std::memcpy(value->b, simplified.bytes, 12);
  return 1;
}
