// Closers and postfix tokens after an operand: unwinding to the matching
// opener or context marker, postfix operators applied at once, sexagesimal
// entry and unit conversions.
#include <cstring>
#include <initializer_list>

#include "firmware/expr/core/expr_core.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/typed/typed.h"

namespace {
// Finishes an operand when a closer or postfix token follows it. expr_close_and_postfix loops over
// such tokens: postfix operators act at once on the value in result, while closers pop and reduce
// waiting operators down to their opener. It returns 0 with an error in result, 1 with the token
// after the operand current, or 2 with the closer still current for a call's worker.
bool base_mode() { return g_setup_record[SETUP_BASE_MODE] != 0; }

// The block is released before the error overwrites the handle to it. A derivative tuple (count
// not 0) is no CalcValue and skips the release.
int fail(TupleValue* result, uint8_t code) {
  if (result->b[kTupleCountByte] == 0) val_free_temp(tuple_calc(result));
  val_set_error(result->b, code);
  result->b[kTupleCountByte] = 0;
  return 0;
}

bool is_box_closer(const Token* t) { return !base_mode() && (t->lead == 0x1B || t->lead == 0x1E); }
bool is_bracket_closer(const Token* t) { return t->lead == ']' || (!base_mode() && t->lead == 0xB4); }
bool is_brace_closer(const Token* t) { return t->lead == '}' || (!base_mode() && t->lead == 0x94); }
bool takes_arguments(const Token* t) {
  int lo, hi;
  return tok_arg_count(t, &lo, &hi);
}

// ')': 0 error, 1 done, 2 the call's worker takes the ')'.
int close_paren(ParserState* s, TupleValue* result) {
  Token op;
  for (;;) {
    if (!expr_pop_operator(s, &op)) return fail(result, 2);  // an unmatched ')'
    if (op.lead == '(') return 1;
    // This token is its own opener, so the ')' ends it and no '(' lies beneath.
    if (tok_is_prob_function(&op)) return expr_apply_function(result, &op);
    if (tok_opens_call(&op)) return 2;
    if (!expr_reduce(s, &op, result, 0)) return 0;
  }
}

// Closing structure bytes of 2-D input.
int close_box(ParserState* s, const Token* closer, TupleValue* result, const TokCursor* cursor) {
  Token op;
  for (;;) {
    if (!expr_pop_operator(s, &op)) return fail(result, 2);
    // 0x1E is not a separator for expr_check_marker, so this test can fail on 0x1B but not on
    // 0x1E.
    if (takes_arguments(&op) && !expr_check_marker(closer, result, &op)) return 0;
    if (tok_opens_call(&op)) return 2;
    if (op.lead == 0x1A || op.lead == 0x1D) break;
    if (!expr_reduce(s, &op, result, 0)) return 0;
  }
  // The template function or fraction waiting under the box.
  if (expr_peek_operator(s, &op)) {
    // At most one waiting operator is taken here. The first group acts on the box's value alone;
    // 0xB8 and 0xBB go through expr_reduce, which can also pop a left operand.
    if (op.lead == 0x86 || op.lead == 0x97 || op.lead == 0xA5 || op.lead == 0xB5) {
      expr_pop_operator(s, &op);
      if (!expr_apply_function(result, &op)) return 0;
    } else if (op.lead == 0xB8 || op.lead == 0xBB) {
      expr_pop_operator(s, &op);
      if (!expr_reduce(s, &op, result, 0)) return 0;
    }
  }
  // A postfix operator after a closed box applies to the whole power, root
  // or fraction that the box ended.
  if (closer->lead == 0x1B) {
    // Looks ahead on a copy, so the caller's tok_next still reads this same token. Units are left
    // out because their own branch unwinds the stack.
    TokCursor peek = *cursor;
    Token next = {1, 0, 0};
    tok_next(&peek, &next);
    if (!tok_is_closer(&next) && tok_is_postfix(&next) && !tok_is_unit(&next)) {
      while (!expr_should_push(s, closer)) {
        if (!expr_pop_operator(s, &op)) break;
        if (!expr_reduce(s, &op, result, 0)) return 0;
      }
    }
  }
  return 1;
}

// ']' '}' and their structure bytes: the element or index ends here.
int close_element(ParserState* s, const Token* closer, TupleValue* result) {
  Token op;
  while (expr_pop_operator(s, &op)) {
    if (takes_arguments(&op) && !expr_check_marker(closer, result, &op)) return 0;
    if (tok_opens_call(&op)) break;
    if (!expr_reduce(s, &op, result, 0)) return 0;
  }
  // Also reached when the stack runs empty. The closer stays unread for the worker.
  return 2;
}

// value := value + part / divisor, for minutes and seconds.
int add_part(TupleValue* result, const TupleValue* part, int32_t divisor) {
  // Works in plain steps with angle unit and complex mode 0, whatever the setup says. 12 with 30
  // minutes and 36 seconds becomes 12 + 30/60 + 36/3600 = 12.51.
  static const uint8_t kDivide[4] = {0xB9, 0, 0, 0}, kAdd[4] = {0x89, 0, 0, 0};
  TupleValue d = {}, q, sum;
  num_from_int32(tuple_part(&d, 0), divisor);
  val_binop_by_token(part, kDivide, &d, &q, 0, 0);
  val_binop_by_token(result, kAdd, &q, &sum, 0, 0);
  *result = sum;
  return val_is_error(result->b) ? 0 : 1;
}

// 0x8C after a value: minutes and seconds may follow, each closed by 0x8C.
// 1 with the token after the entry read, 0 error.
int sexagesimal(TokCursor* cursor, Token* token, TupleValue* result) {
  const ValKind kind = val_kind(result->b);
  if (result->b[kTupleCountByte] == 0 && (kind == ValKind::List || kind == ValKind::Matrix)) return fail(result, 62);
  if (val_is_complex(result->b)) return fail(result, 67);
  ev_to_plain(result, result);
  if (val_is_error(result->b)) return 0;
  bool consumed = true;  // the current token is the last 0x8C read
  for (int32_t divisor : {60, 3600}) {
    TupleValue part = {};
    const int r = expr_dms_continue(cursor, token, &part);
    // expr_dms_continue has put its error in part, which becomes the result.
    if (r == 0) {
      *result = part;
      return 0;
    }
    // The token after the entry is already read, so reading again would skip it. If both parts
    // were found, the token is still the closing 0x8C and must be passed.
    if (r == 2) {
      consumed = false;
      break;
    }
    if (!add_part(result, &part, divisor)) return 0;
  }
  if (consumed) tok_next(cursor, token);
  return 1;
}
}  // namespace

// Tells whether the current token may end the popped marker: 1 if so, 0 with error 2 in result.
// Tokens outside the separator set, such as ')', pass here.
int expr_check_marker(const Token* current, TupleValue* result, const Token* marker) {
  const uint8_t c = current->lead;
  const bool at_separator =
      c == ',' || c == '}' || c == ']' || (!base_mode() && (c == 0x1B || c == 0x1C || c == 0x94 || c == 0xB4));
  if (!at_separator) return 1;
  const uint16_t code = tok_code(marker);
  // These four codes are the context markers that push_context in core_eval.cpp pushes, so a
  // separator may end them although no call was typed.
  if (code == 0x7F28 || code == 0x7F3C || code == 0x7F3D || code == 0x8D || !takes_arguments(marker)) return 1;
  return fail(result, 2);
}

int expr_close_and_postfix(TokCursor* cursor, Token* token, TupleValue* result, ParserState* state) {
  for (;;) {
    // Cleared for sexagesimal entry, which has already moved to the following token.
    bool read_next = true;
    if (token->lead == ')') {
      const int r = close_paren(state, result);
      if (r != 1) return r;
      tok_next(cursor, token);
      if (token->lead == 0x87) return fail(result, 2);
      if (tok_may_follow_postfix(token, cursor)) return 1;
      continue;
    }
    if (is_box_closer(token)) {
      const Token closer = *token;
      const int r = close_box(state, &closer, result, cursor);
      if (r != 1) return r;
      tok_next(cursor, token);
      if (token->lead == 0x87) return fail(result, 2);
      // The join token makes the main loop push this value without an operator and read the box
      // opener again.
      if (token->lead == 0x1A && !base_mode()) {
        *token = tok_from_code(kJoinToken);  // the next stacked box: a new operand
        return 1;
      }
      if (tok_may_follow_postfix(token, cursor)) return 1;
      continue;
    }
    if (is_bracket_closer(token) || is_brace_closer(token)) return close_element(state, token, result);
    if (token->lead == 0x8C) {
      if (!sexagesimal(cursor, token, result)) return 0;
      read_next = false;
    } else if (tok_is_unit(token)) {
      Token op;
      // Operators that bind at least as tightly as the unit are reduced first, so the conversion
      // applies to their result.
      while (!expr_should_push(state, token)) {
        if (!expr_pop_operator(state, &op)) break;
        if (!expr_reduce(state, &op, result, 0)) return 0;
      }
      // Leaves both units packed in the token for expr_apply_function, with the cursor on the
      // target unit.
      if (!expr_unit_conversion(cursor, token, result)) return 0;
      if (!expr_apply_function(result, token)) return 0;
    } else {
      if (!expr_apply_function(result, token)) return 0;
    }
    if (read_next) tok_next(cursor, token);
    if (token->lead == 0x87) return fail(result, 2);
    if (tok_is_closer(token)) continue;
    if (tok_may_follow_postfix(token, cursor)) return 1;
    // A 0x8C right after ')' or a closed box never gets here, because those branches continue the
    // loop earlier.
    if (token->lead == 0x8C) return fail(result, 2);
  }
}

// Returns 2 when no number follows, with that token left current; 1 when a number and its closing
// 0x8C were read; 0 on error. A number without the closing mark is error 2.
int expr_dms_continue(TokCursor* cursor, Token* token, TupleValue* result) {
  tok_next(cursor, token);
  if (!tok_is_number_start(token)) return 2;
  if (!expr_parse_decimal(result, cursor, token)) return 0;
  if (token->lead != 0x8C) {
    val_set_error(result->b, 2);
    result->b[kTupleCountByte] = 0;
    return 0;
  }
  return 1;
}

// Expects a unit, 0x7F57 and a second unit. The token returned is the first unit with its third
// byte set to the target's second byte, so one token carries both.
int expr_unit_conversion(TokCursor* cursor, Token* token, TupleValue* result) {
  const Token unit = *token;
  tok_next(cursor, token);
  if (tok_is(token, 0x7F57)) {
    tok_next(cursor, token);
    if (tok_is_unit(token)) {
      const uint8_t target = token->second;
      *token = unit;
      token->third = target;
      return 1;
    }
  }
  return fail(result, 2);
}
