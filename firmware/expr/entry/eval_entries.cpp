// The argument-list entries: a fresh ParserState per call, or the caller's
// for a nested argument.
#include <cstring>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/entry/setup_guard.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/workblock/workblock.h"

TokCursor eval_saved_cursor = {nullptr, nullptr, nullptr};

namespace {
constexpr uint8_t kOpenParen = 0x28;

void copy_out(const TupleValue& value, CalcValue* result) { std::memcpy(result->b, value.b, sizeof result->b); }
}  // namespace

int expr_eval_arg_list(TokCursor* cursor, Token* token, CalcValue* result, int read_first, uint32_t flags) {
  const SetupBitsGuard in_reference(SETUP_EVAL_FLAGS, kEvalInFunctionRef);
  g_setup_record[SETUP_EVAL_FLAGS] &= static_cast<uint8_t>(~kEvalInFunctionRef);
  ParserState state;
  expr_state_init(&state);
  TupleValue value = {};
  if (flags & EXPR_ARG_LIST) {
    const Token open = {kOpenParen, 0, 0};
    expr_push_operator(&state, &open);
    result->b[0] = 0;
  }
  expr_arm_breaks();
  Token local = *token;
  if (read_first) tok_next(cursor, &local);
  const int ret = expr_eval_core(cursor, &local, &value, &state, flags);
  copy_out(value, result);
  *token = local;
  if (!ret && (g_setup_record[SETUP_EVAL_FLAGS] & kEvalInFunctionRef)) {
    // The error lies inside a stored function: point at the reference in the
    // caller's text. A reference met in a text of its own (an equation that
    // SolveN( copied, a stored function) is no place in the caller's text,
    // and that text may be gone by now: the cursor stays where it stopped.
    if (eval_saved_cursor.at && eval_saved_cursor.start == cursor->start) *cursor = eval_saved_cursor;
    eval_saved_cursor = TokCursor{nullptr, nullptr, nullptr};
    g_setup_record[SETUP_EVAL_FLAGS] &= static_cast<uint8_t>(~kEvalInFunctionRef);
  }
  return ret;
}

int expr_eval_with_break(TokCursor* cursor, Token* token, CalcValue* result, int read_first) {
  return expr_eval_arg_list(cursor, token, result, read_first, kExprAnyKind);
}

int expr_eval_arg(TokCursor* cursor, Token* token, ParserState* state, uint32_t flags, CalcValue* result) {
  TupleValue value = {};
  const int ret = expr_eval_core(cursor, token, &value, state, flags);
  copy_out(value, result);
  return ret;
}

int expr_set_error(CalcValue* value, uint8_t code) {
  val_release(value);
  val_set_error(value->b, code);
  return 0;
}
