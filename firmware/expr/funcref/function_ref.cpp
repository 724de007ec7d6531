// A stored expression used in place (f1-f6, fn and the Graph references),
// with an optional argument assigned to its variable for the duration.
#include <cstring>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/funcref/function_text.h"
#include "firmware/expr/token/tok_text_copy.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/typed/typed.h"
#include "firmware/storage/letters/letters.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kOpen = 0x28, kEquals = 0x3D, kPoint = 0x2E, kExpMark = 0x0F, kSeparator = 0xF6;
constexpr uint8_t kX = 'X', kY = 'Y', kT = 'T', kTheta = 0xCE, kR = 0xCD, kXAlias = 0x90;
constexpr uint32_t kStoredText = 1u << 3;  // the text ends at the end of the string

int fail(TupleValue* value, uint8_t code) {
  val_set_error(value->b, code);
  value->b[kTupleCountByte] = 0;
  return 0;
}

bool is_digit(uint8_t b) { return b >= '0' && b <= '9'; }

// The function number after a two-byte reference token, read from the bytes
// at the cursor: 1, or 0 with the error in value.
int read_number(TokCursor* cursor, FunctionName* name, TupleValue* value) {
  TokCursor peek = *cursor;
  Token next = {1, 0, 0};
  tok_next(&peek, &next);
  if (next.lead == 0 || tok_is_expr_end(&next)) return fail(value, ERR_SYNTAX);
  const uint8_t* p = cursor->at;
  if (!is_digit(p[0]) || p[0] == '0') return fail(value, ERR_INVALID_TYPE);
  int n = p[0] - '0', length = 1;
  if (p[0] == '1' && is_digit(p[1])) {
    n = 10 + (p[1] - '0');
    length = 2;
  } else if (p[0] == '2' && is_digit(p[1])) {
    if (p[1] != '0') return fail(value, ERR_OUT_OF_DOMAIN);
    n = 20;
    length = 2;
  }
  const uint8_t after = p[length];
  if (after == kPoint || after == kExpMark || is_digit(after)) return fail(value, ERR_INVALID_TYPE);
  name->number = static_cast<uint8_t>(n);
  cursor->at += length;
  return 1;
}

uint8_t default_variable(uint16_t token) {
  switch (token) {
    case 0x7FF1:
      return kTheta;
    case 0x7FF2:
    case 0x7FF3:
      return kT;
    case 0x7FF4:
      return kY;
    default:
      return kX;
  }
}

bool is_variable(uint8_t b) { return (b >= 'A' && b <= 'Z') || b == kXAlias || b == kR || b == kTheta; }

// The variable's saved value goes back when the reference ends, on every path.
struct SavedVariable {
  uint8_t token = 0;
  uint8_t value[kLetterValueSize] = {};
  bool active = false;
  void restore() {
    if (active) var_store_letter(token, value);
    active = false;
  }
};
}  // namespace

int expr_function_ref(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  const uint8_t want = value->b[kTupleCountByte];
  FunctionName name = {tok_code(token), 0};
  if ((token->lead < 0x14 || token->lead > 0x19) && !read_number(cursor, &name, value)) return 0;
  const uint32_t flags = want ? uint32_t{EXPR_KIND_SCALAR} : uint32_t{EXPR_KIND_SCALAR | EXPR_KIND_COMPLEX};

  SavedVariable saved;
  TupleValue argument = {};
  const bool has_argument = cursor->at[0] == kOpen;
  if (has_argument) {
    tok_next(cursor, token);  // '('
    tok_next(cursor, token);
    saved.token = default_variable(name.token);
    if (cursor->at[0] == kEquals) {
      if (!is_variable(token->lead)) return fail(value, ERR_SYNTAX);
      saved.token = token->lead == kXAlias ? kX : token->lead;
      tok_next(cursor, token);
      tok_next(cursor, token);
    }
    var_get_letter_raw(saved.token, saved.value);
    if (g_setup_record[SETUP_BASE_MODE]) {
      if (val_is_complex(saved.value)) return fail(value, ERR_MUST_BE_REAL);
      CalcValue checked = {};
      val_int_range_check(reinterpret_cast<const CalcValue*>(saved.value), &checked, 0);
      if (val_is_error(checked.b)) return fail(value, checked.b[1]);
    }
    argument.b[kTupleCountByte] = want;
    if (!expr_eval_core(cursor, token, &argument, state, flags | EXPR_POL_CONTEXT)) {
      std::memcpy(value->b, argument.b, sizeof value->b);
      return 0;
    }
    if (token->lead != ')') return val_free_temp(tuple_calc(&argument)), fail(value, ERR_SYNTAX);
    uint8_t stored[kLetterValueSize] = {};
    std::memcpy(stored, argument.b, want ? 12 : kLetterValueSize);  // the value without its derivatives
    saved.active = true;
    if (const int code = var_set_letter(saved.token, stored))
      return saved.restore(), fail(value, static_cast<uint8_t>(code));
  }

  if (state->ref_depth >= kRefDepth) return saved.restore(), fail(value, ERR_STACK);
  if (state->ref_depth == 0) {
    g_setup_record[SETUP_EVAL_FLAGS] |= kEvalInFunctionRef;
    eval_saved_cursor = *cursor;
  }
  state->saved_cursors[state->ref_depth++] = *cursor;

  TokCursor stored = {};
  if (!expr_function_text(&name, &stored, value)) return saved.restore(), 0;
  // Read from a copy of its own: the evaluation may make an item, which
  // moves a stored text, and a nested reference may fill a shared buffer.
  const TokTextCopy copy(stored);
  TokCursor text = copy.cursor();
  Token first = {1, 0, 0};
  tok_next(&text, &first);
  TupleValue result = {};
  result.b[kTupleCountByte] = want;
  const int ok = expr_eval_core(&text, &first, &result, state, flags | kStoredText);
  saved.restore();
  if (!ok) {
    std::memcpy(value->b, result.b, sizeof value->b);
    return 0;
  }
  if (first.lead != 0 && first.lead != kSeparator) return fail(value, ERR_SYNTAX);
  if (want && has_argument && saved.token == kX) {
    tuple_chain_rule(&result, &argument, value);  // f1(X^2) under d/dx
  } else {
    std::memcpy(value->b, result.b, sizeof value->b);
  }
  *cursor = state->saved_cursors[--state->ref_depth];
  if (state->ref_depth == 0) g_setup_record[SETUP_EVAL_FLAGS] &= static_cast<uint8_t>(~kEvalInFunctionRef);
  tok_next(cursor, token);
  return 1;
}
