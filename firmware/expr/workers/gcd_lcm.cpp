// GCD( and LCM( of one list, of two values (scalars or lists) or of three to
// five scalars gathered into a small work list. A call may hold calls of the
// same function (at most two deep) but not of the other one.
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/lists/element_block.h"
#include "firmware/expr/workers/worker_args.h"
#include "firmware/number/typed/typed.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kGcd = 0x3C, kLcm = 0x3D;
constexpr int kMaxArgs = 5;
constexpr int kMaxSameNesting = 2;

// Whether the first argument of the enclosing call of the same function was
// a list: a nested call then refuses to run.
bool g_gcd_first_was_list = false;

// Entries of the 0x7F page with the given second byte on the operator stack
// (a two-byte entry is its second byte with the lead 0x7F above it).
int count_entries(const ParserState* state, uint8_t second) {
  int n = 0;
  for (int i = state->op_count - 1; i >= 0; --i) {
    if (state->ops[i] == 0x7F && i > 0) {
      if (state->ops[i - 1] == second) ++n;
      --i;
    }
  }
  return n;
}

struct GcdCall {
  CalcValue args[kMaxArgs] = {};
  int count = 0;
  ElementBlock block;

  ~GcdCall() {
    for (CalcValue& a : args) val_release(&a);
    eblock_free(&block);
  }
};

// The gathered scalars as one list, reduced.
void reduce_scalars(GcdCall* call, bool gcd, CalcValue* r) {
  for (int i = 0; i < call->count; ++i) {
    if (const uint8_t code = eblock_put(&call->block, static_cast<uint32_t>(i), &call->args[i])) {
      val_set_error(r->b, code);
      return;
    }
  }
  CalcValue list = {};
  eblock_give(&call->block, &list, kValListKind, static_cast<uint16_t>(call->count), 1);
  if (gcd)
    val_list_gcd(&list, r);
  else
    val_list_lcm(&list, r);
  val_release(&list);
}
}  // namespace

int expr_gcd_lcm(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  const bool gcd = token->second == kGcd;
  if (count_entries(state, gcd ? kLcm : kGcd) > 0) return worker_error(value, ERR_SYNTAX);
  const int same = count_entries(state, gcd ? kGcd : kLcm);
  if (same > kMaxSameNesting) return worker_error(value, ERR_STACK);
  const bool nested = same > 0;
  if (nested && g_gcd_first_was_list) return worker_error(value, ERR_INVALID_TYPE);

  GcdCall call;
  // Its own context marker instead of the argument marker, so that calls may nest.
  const uint32_t context = gcd ? EXPR_GCD_CONTEXT : EXPR_LCM_CONTEXT;
  const uint32_t plain = ~uint32_t{EXPR_ARG_CONTEXT};
  g_gcd_first_was_list = false;
  const uint32_t first_kinds = nested ? kArgScalar : kArgScalarOrList;
  if (!worker_first_arg(cursor, token, state, context | (first_kinds & plain), &call.args[0])) {
    return worker_result(value, &call.args[0]);
  }
  call.count = 1;
  if (eblock_alloc(&call.block, kMaxArgs) != 0) return worker_error(value, ERR_MEMORY);
  while (token->lead == ',') {
    if (call.count == kMaxArgs) return worker_error(value, ERR_SYNTAX);
    const bool second = call.count == 1;
    g_gcd_first_was_list = second && val_kind(call.args[0].b) == ValKind::List;
    const uint32_t kinds = second && !nested ? kArgScalarOrList : kArgScalar;
    CalcValue* arg = &call.args[call.count];
    const int ok = worker_next_arg(cursor, token, state, context | (kinds & plain), arg);
    g_gcd_first_was_list = false;
    if (!ok) return worker_result(value, arg);
    ++call.count;
  }
  if (!worker_close(cursor, token)) return worker_error(value, ERR_SYNTAX);

  const bool first_list = val_kind(call.args[0].b) == ValKind::List;
  CalcValue r = {};
  if (call.count == 1) {
    if (nested || !first_list) return worker_error(value, ERR_SYNTAX);
    if (gcd)
      val_list_gcd(&call.args[0], &r);
    else
      val_list_lcm(&call.args[0], &r);
  } else if (call.count == 2 && !nested) {
    if (gcd)
      val_gcd(&call.args[0], &call.args[1], &r);
    else
      val_lcm(&call.args[0], &call.args[1], &r);
  } else {
    if (first_list || val_kind(call.args[1].b) == ValKind::List) return worker_error(value, ERR_SYNTAX);
    reduce_scalars(&call, gcd, &r);
  }
  return worker_result(value, &r);
}
