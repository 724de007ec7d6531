// The main loop of the evaluator.
#include <cstring>

#include "firmware/expr/core/expr_core.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/value/value_ops.h"

namespace {
// Worker recursion over stored text keeps this much stack in reserve.
constexpr int32_t kStackReserve = 16 * 1024;

int fail(TupleValue* result, uint8_t code) {
  val_set_error(result->b, code);
  result->b[kTupleCountByte] = 0;
  return 0;
}

// Error `code` after releasing a list or matrix that the value holds.
int fail_release(TupleValue* result, uint8_t code) {
  if (result->b[kTupleCountByte] == 0) val_free_temp(tuple_calc(result));
  return fail(result, code);
}

// Counts the operators equal to `code` on the stack (two-byte tokens whole).
int count_on_stack(const ParserState* s, uint16_t code) {
  int n = 0;
  for (int i = s->op_count - 1; i >= 0;) {
    uint16_t t = s->ops[i];
    if (tok_is_lead_byte(s->ops[i]) && i >= 1) {
      t = static_cast<uint16_t>(s->ops[i] << 8 | s->ops[i - 1]);
      i -= 2;
    } else {
      --i;
    }
    n += t == code;
  }
  return n;
}

// The context marker the flags ask for: 0 pushed or none, else an error code.
uint8_t push_context(ParserState* s, uint32_t* flags) {
  const uint32_t low = *flags & 0xFF;
  uint16_t marker = 0;
  if (low & EXPR_ARG_CONTEXT) {
    if (!(g_setup_record[SETUP_EVAL_CONTEXT] & 0x40) && count_on_stack(s, 0x8D)) return 2;
    marker = 0x8D;
  } else if (low & EXPR_SOLVE_CONTEXT) {
    marker = 0x7F28;
  } else if (low & (EXPR_GCD_CONTEXT | EXPR_LCM_CONTEXT)) {
    marker = low & EXPR_GCD_CONTEXT ? 0x7F3C : 0x7F3D;
  } else if (low) {
    marker = 0x20;
  } else if (*flags & EXPR_POL_CONTEXT) {
    if (count_on_stack(s, 0x80) >= 5) return 7;
    marker = 0x80;
    *flags &= ~EXPR_POL_CONTEXT;  // nested calls do not see it
  }
  if (!marker) return 0;
  const Token t = tok_from_code(marker);
  return expr_push_operator(s, &t) ? 0 : 7;
}

// A prefix form in operand position (step 3): 1 when it may be pushed, with
// 0x1F and 0x7F5F rewritten to the fraction bar.
int prefix_form(Token* t, const TokCursor* cursor) { return tok_is_prefix_or_fraction(t, cursor, 1); }

// The value pushed before an operator: by its count (a tuple above 2 is 7).
int push_current(ParserState* s, TupleValue* v) {
  const uint8_t count = v->b[kTupleCountByte];
  if (count > 2) return fail(v, 7);
  return count ? expr_push_tuple(s, v) : expr_push_value(s, v);
}

// Step 9: unwinds to the nearest marker; a call marker ends it unapplied.
int unwind(ParserState* s, const Token* current, TupleValue* result) {
  Token op;
  while (expr_pop_operator(s, &op)) {
    if (!expr_check_marker(current, result, &op)) return 0;
    if (tok_opens_call(&op)) return 1;
    if (!expr_reduce(s, &op, result, 1)) return 0;
  }
  return 1;
}

// Step 10: fraction reduction, kind checks, plain decimals.
int finish(TupleValue* result, uint32_t flags) {
  const bool real_scalar =
      result->b[kTupleCountByte] == 0 && val_kind(result->b) == ValKind::Scalar && !val_is_complex(result->b);
  // Reduction changes only fraction forms: a plain scalar is left as it is.
  const bool plain_scalar = result->b[kTupleCountByte] == 0 && val_kind(result->b) == ValKind::Scalar &&
                            !val_has_exact_part(tuple_calc(result));
  if (!plain_scalar && !(real_scalar && g_setup_record[SETUP_SIMP_STATE] != 0 && (flags & 0xFF) == 0)) {
    ev_reduce_fractions(result, result);
    if (val_is_error(result->b)) return 0;
  }
  if ((flags >> 16) == 0x000F) return 1;
  if (const uint8_t code = expr_result_kind_error(result, flags)) return fail_release(result, code);
  if (flags & EXPR_KIND_PLAIN) {
    ev_to_plain(result, result);
    if (val_is_error(result->b)) return 0;
  }
  return 1;
}

// Steps 2-9; 1 or 2 (ended by an operand or closer) with the value, or 0.
int evaluate(TokCursor* cursor, Token* token, TupleValue* result, ParserState* s, uint32_t flags, uint8_t want) {
  for (;;) {
    expr_skip_signs(cursor, token);
    while (!tok_starts_operand(token)) {
      if (!prefix_form(token, cursor)) return fail(result, 2);
      if (!expr_push_operator(s, token)) return fail(result, 7);
      tok_next(cursor, token);
      if (tok_is_expr_end(token)) return fail(result, 2);
      expr_skip_signs(cursor, token);
    }
    result->b[kTupleCountByte] = want;
    int r = expr_fetch_operand(result, cursor, token, s, flags);
    if (r == 0) return 0;
    if (r == 2) return 2;
    if (!tok_may_follow_operand(token, cursor)) return fail_release(result, 2);
    for (;;) {
      if (tok_is_expr_end(token)) return unwind(s, token, result);
      if (!tok_is_postfix(token)) break;
      r = expr_close_and_postfix(cursor, token, result, s);
      if (r != 1) return r;
      if (tok_is_expr_end(token)) return unwind(s, token, result);
      break;
    }
    const bool join = tok_is(token, kJoinToken);
    if (!join && !tok_is_binary_operator(token)) return fail_release(result, 2);
    if (!join) {
      Token top;
      while (!expr_should_push(s, token)) {
        if (!expr_pop_operator(s, &top)) break;
        if (!expr_reduce(s, &top, result, 0)) return 0;
      }
      if (!expr_push_operator(s, token)) return fail_release(result, 7);
    }
    if (!push_current(s, result)) return 0;
    if (token->lead == 0xF8 || token->lead == 0xFA || join) {
      // The operand that made the multiplication, or the next stacked box's
      // opener, is read again as the start of the next operand.
      tok_current(cursor, token);
    } else {
      tok_next(cursor, token);
    }
    expr_skip_signs(cursor, token);
    Token probe = *token;
    if (!tok_starts_operand(token) && !tok_is_prefix_or_fraction(&probe, cursor, 0) && !tok_opens_call(token))
      return fail(result, 2);
  }
}
}  // namespace

int expr_eval_core(TokCursor* cursor, Token* token, TupleValue* result, ParserState* state, uint32_t flags) {
  const uint8_t op_count = state->op_count, op_capacity = state->op_capacity;
  const uint8_t value_count = state->value_count, ref_depth = state->ref_depth;
  const uint8_t want = result->b[kTupleCountByte];
  if (expr_poll_break()) return fail(result, 1);
  if (kern_stack_free() < kStackReserve) return fail(result, 7);
  result->b[0] = 0;
  int r = 0;
  if (const uint8_t code = push_context(state, &flags)) {
    fail(result, code);
  } else {
    r = evaluate(cursor, token, result, state, flags, want);
    if (r != 0 && !finish(result, flags)) r = 0;
  }
  if (r == 0) {
    if (!val_is_error(result->b)) fail_release(result, 2);
    expr_release_values(state, value_count);
    state->op_count = op_count;
    state->op_capacity = op_capacity;
    state->value_count = value_count;
    state->ref_depth = ref_depth;
    return 0;
  }
  return 1;
}
