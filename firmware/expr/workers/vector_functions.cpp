// Norm(, UnitV(, CrossP(, DotP( and Angle( of vectors and matrices. The
// examination mode bars all five.
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/workers/worker_args.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/typed/typed.h"
#include "host/core/host_settings.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kUnitV = 0x5E;
constexpr uint32_t kExamRunning = 1;

bool exam_running() { return host_exam_state.load() == kExamRunning; }

// The function's result with its trailing digits tidied in place: the
// untidied block is reused or given back.
int trimmed(TupleValue* value, CalcValue* r) {
  val_trim_digits(r, r);
  return worker_result(value, r);
}
}  // namespace

int expr_norm_unitv(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  // Checked before an argument is read, so in examination mode even a malformed call gives this
  // error.
  if (exam_running()) return worker_error(value, ERR_EXAM_MODE);
  // Must be read now: worker_first_arg overwrites the token with the first one of the argument.
  const bool unitv = token->second == kUnitV;
  CalcValue a = {}, r = {};
  if (!worker_first_arg(cursor, token, state, kArgVector, &a)) return worker_result(value, &a);
  if (!worker_close(cursor, token)) return val_release(&a), worker_error(value, ERR_SYNTAX);
  if (unitv)
    val_unitv(&a, &r);
  else
    val_norm(&a, &r);
  val_release(&a);
  return trimmed(value, &r);
}

int expr_vector_binary(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  // Both bytes are saved because reading the arguments replaces the token, while the dispatch at
  // the end still needs the function's own code.
  const uint8_t function[2] = {token->lead, token->second};
  CalcValue a = {}, b = {}, r = {};
  auto release = [&] {
    val_release(&a);
    val_release(&b);
  };
  if (!worker_first_arg(cursor, token, state, kArgVector, &a)) return worker_result(value, &a);
  if (!worker_next_arg(cursor, token, state, kArgVector, &b)) return release(), worker_result(value, &b);
  if (!worker_close(cursor, token)) return release(), worker_error(value, ERR_SYNTAX);
  // Here the bar comes after the arguments and the closing, so a faulty argument or a syntax error
  // is reported ahead of it, and both operands have to be released.
  if (exam_running()) return release(), worker_error(value, ERR_EXAM_MODE);
  val_func2_by_token(function, &a, &b, &r);
  // The operands must stay alive until the function has computed r.
  release();
  return trimmed(value, &r);
}
