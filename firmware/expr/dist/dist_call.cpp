/*
 * Carries one distribution command from its argument list to its result. The constructor prepares
 * the parameter block, the readers evaluate arguments through the shared cursor and token, and
 * dist_finish passes on whatever result holds. Errors travel the same way: fail stores the code in
 * result and returns 0, so a command finishes identically after success and failure.
 */
#include "firmware/expr/dist/dist_call.h"

#include <cstring>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/workers/worker_args.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/statcalc/dist/dist_params.h"
#include "registry/error_codes.h"

DistCall::DistCall(TupleValue*, TokCursor* c, Token* t, ParserState* s) : cursor(c), token(t), state(s) {
  k = t->second - 0x80;
  // Every block starts with setup19, SETUP byte 19 sign-extended.
  reinterpret_cast<DistWord*>(block)->set(static_cast<int32_t>(static_cast<int8_t>(g_setup_record[SETUP_ANGLE])));
  if (sbar_busy_suppress != 1) sbar_busy_show();
  expr_arm_breaks();
}

// Only the data temporaries are released; result has gone to the value record through dist_finish.
DistCall::~DistCall() {
  val_release(&a);
  val_release(&b);
}

// The release comes before the memset, which would wipe the reference to a list's block.
int DistCall::fail(uint8_t code) {
  val_release(&result);
  std::memset(result.b, 0, sizeof result.b);
  val_set_error(result.b, code);
  return 0;
}

int dist_read_arg(DistCall* call, bool first, DistArg kind, CalcValue* out) {
  const int ok = first ? worker_first_arg(call->cursor, call->token, call->state, kArgAnyKind, out)
                       : worker_next_arg(call->cursor, call->token, call->state, kArgAnyKind, out);
  if (!ok) return call->fail(val_is_error(out->b) ? out->b[1] : ERR_SYNTAX);
  switch (val_kind(out->b)) {
    case ValKind::Matrix:
      val_release(out);
      return call->fail(ERR_INVALID_TYPE);
    case ValKind::List: {
      const bool complex = listref_complex(*reinterpret_cast<const ListRef*>(out->b));
      // An accepted list stays in out, and its block is then the caller's to release.
      if (kind == DistArg::Data && !complex) return 1;
      val_release(out);
      return call->fail(kind == DistArg::Real ? ERR_INVALID_TYPE : ERR_COMPLEX_IN_LIST);
    }
    case ValKind::Scalar:
      if (val_is_complex(out->b)) return call->fail(ERR_MUST_BE_REAL);
      return 1;
    default:
      return call->fail(out->b[1]);
  }
}

int dist_read_real(DistCall* call, bool first, size_t offset) {
  CalcValue v = {};
  if (!dist_read_arg(call, first, DistArg::Real, &v)) return 0;
  // A Real argument is a scalar here, so v holds no block to release.
  dist_put_real(call, &v, offset);
  return 1;
}

void dist_put_real(DistCall* call, const CalcValue* value, size_t offset) {
  std::memcpy(call->at(offset)->bytes, value->b, sizeof(BcdReal));
}

int dist_finish(DistCall* call, TupleValue* value) {
  if (call->token->lead == ')') tok_next(call->cursor, call->token);
  return worker_result(value, &call->result);
}
