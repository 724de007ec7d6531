// The main pass of the linear-to-2-D conversion: operands are token
// strings, operators wait on the evaluator's operator stack with its own
// priorities, and reducing an operator joins strings (math_reduce.cpp).
#include <cstring>

#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/prepare/math_form.h"
#include "firmware/expr/mathio/prepare/mathio_prepare.h"

namespace {
constexpr uint8_t kMarker = 0x20;
constexpr int kMaxDepth = 64;

bool is_element_closer(const Token* t) {
  return t->lead == ')' || t->lead == ']' || t->lead == '}' || t->lead == kMathBoxClose || t->lead == kMathListClose ||
         t->lead == kMathMatrixClose || t->lead == kMathStackClose;
}

// Whether the token ends the expression being converted here.
bool ends_here(const Token* t, bool nested) {
  if (t->lead == 0 || tok_is_expr_end(t)) return true;
  return nested && is_element_closer(t) && t->lead != ')';
}

bool is_opener(const Token* t) { return tok_is_open_paren(t) != 0; }

// Pops and applies the top operator to the operands.
bool reduce_top(ConversionRecord* record, uint8_t* operand, bool at_end) {
  Token op = {};
  if (!expr_pop_operator(&record->operators, &op)) return false;
  if (tok_is_binary_operator(&op)) {
    uint8_t left[kCalcStringSize];
    str_stack_pop(record, left);
    return expr_math_reduce_binary(record, &op, left, operand);
  }
  return expr_math_apply_unary(record, &op, operand, at_end);
}

bool top_is_marker(const ConversionRecord* record) {
  Token top;
  return !expr_peek_operator(&record->operators, &top) || top.lead == kMarker;
}

// Reduces every operator that binds at least as tightly as `incoming`.
bool reduce_for(ConversionRecord* record, const Token* incoming, uint8_t* operand) {
  while (!top_is_marker(record) && !expr_should_push(&record->operators, incoming))
    if (!reduce_top(record, operand, false)) return false;
  return true;
}

// A binary operator after an operand: the operand waits on the string stack.
bool push_binary(ConversionRecord* record, const Token* op, uint8_t* operand) {
  if (!reduce_for(record, op, operand)) return false;
  if (!expr_push_operator(&record->operators, op)) return false;
  return str_stack_push(record, operand);
}

// ')' : everything down to its opener; one pair of brackets stays.
// Returns 0 failure, 1 closed, 2 no opener here (the caller's closer).
int close_group(TokCursor* cursor, Token* token, ConversionRecord* record, uint8_t* operand) {
  Token top = {};
  while (expr_peek_operator(&record->operators, &top) && top.lead != kMarker && !is_opener(&top))
    if (!reduce_top(record, operand, false)) return 0;
  if (!expr_peek_operator(&record->operators, &top) || top.lead == kMarker) return 2;
  expr_pop_operator(&record->operators, &top);
  tok_next(cursor, token);
  uint8_t result[kCalcStringSize] = {};
  bool ok = tok_buf_append_token(result, &top);
  if (top.lead == '(') expr_strip_outer_brackets(operand, EMPTY_NOTHING);
  ok = ok && tok_buf_append(result, operand) && tok_buf_append_byte(result, ')');
  if (top.lead == '(') mathio_wrap_template_group(result, token);
  std::memcpy(operand, result, kCalcStringSize);
  return ok ? 1 : 0;
}

// An operand at the token; false on failure.
bool read_operand(TokCursor* cursor, Token* token, uint8_t* operand, ConversionRecord* record) {
  const uint8_t* at = cursor->at - (tok_is_lead_byte(token->lead) ? 2 : 1);
  if (mathio_is_template_at(at)) return expr_math_template(cursor, token, operand, record);
  if (tok_is_number_start(token) || token->lead == '.') return expr_math_number(cursor, token, operand);
  switch (token->lead) {
    case '{':
      return expr_math_list(cursor, token, operand, record);
    case '[':
      return expr_math_bracket(cursor, token, operand, record);
    case '"':
      return expr_math_string(cursor, token, operand, record);
    default:
      break;
  }
  if (tok_opens_call(token) || tok_is_paren_function(token) || mathio_token_class(at) == MC_CALL)
    return expr_math_call(cursor, token, operand, record);
  if (tok_is_list(token) || tok_is_mat(token) || tok_is_vct(token))
    return expr_math_reference(cursor, token, operand, record);
  const uint16_t code = tok_code(token);
  if ((record->flags & MF_LETTER_VALUES) && tok_is_letter(token) && code != 'X' && code != 'Y' && code != 'T' &&
      code != 0x90)
    return expr_math_letter_value(cursor, token, operand, record);
  return tok_buf_copy_token(operand, cursor, token);
}
}  // namespace

bool expr_to_math_form(TokCursor* cursor, Token* token, uint8_t* out, ConversionRecord* record, bool nested,
                       int empty_mode) {
  uint8_t operand[kCalcStringSize] = {};
  if (record->failed || ++record->depth > kMaxDepth) return false;
  struct DepthGuard {
    ConversionRecord* r;
    ~DepthGuard() { --r->depth; }
  } guard{record};
  const Token marker = {kMarker, 0, 0};
  if (!expr_push_operator(&record->operators, &marker)) return false;
  bool expecting = true;
  bool ok = true;
  while (ok && !record->failed) {
    if (expecting) {
      if (ends_here(token, nested) || token->lead == ')') {
        expecting = false;
        continue;
      }
      if (token->lead == 0x99) token->lead = 0x87;
      const uint8_t lead = token->lead;
      const uint8_t* at = cursor->at - (tok_is_lead_byte(lead) ? 2 : 1);
      if (mathio_is_template_at(at)) {
        ok = read_operand(cursor, token, operand, record);
        expecting = false;
      } else if (lead == 0xA8 || lead == 0xB8 || lead == 0xB9 || lead == 0xBB) {
        operand[0] = kMathPlaceholder;  // the missing left operand of a template
        operand[1] = 0;
        expecting = false;
      } else if (lead == 0x8B || lead == 0x9B) {
        expecting = false;  // applied to an empty operand: the placeholder base
      } else if (tok_is_prefix_function(token)) {
        ok = expr_push_operator(&record->operators, token);
        tok_next(cursor, token);
      } else if (tok_is_binary_operator(token)) {
        ok = tok_buf_copy_token(operand, cursor, token);  // copied as it stands
      } else {
        ok = read_operand(cursor, token, operand, record);
        expecting = false;
      }
      continue;
    }
    // After an operand.
    if (ends_here(token, nested)) break;
    if (token->lead == ')') {
      const int closed = close_group(cursor, token, record, operand);
      if (closed == 2 && nested) break;
      ok = closed == 1;
      continue;
    }
    if (token->lead == 0x87) {  // a negation after an operand multiplies
      const Token times = {0xFA, 0, 0};
      ok = push_binary(record, &times, operand);
      expecting = true;
      continue;
    }
    if (token->lead == '[') {
      ok = expr_math_bracket(cursor, token, operand, record);
      continue;
    }
    if (tok_is_postfix(token)) {
      // As in the evaluator, a postfix token takes the operand just read;
      // only a unit first reduces the operators that bind tighter.
      const Token op = *token;
      tok_next(cursor, token);
      if (tok_is_unit(&op)) {
        ok = reduce_for(record, &op, operand) && tok_buf_append_token(operand, &op);
        if (ok && tok_is(token, 0x7F57)) {
          ok = tok_buf_copy_token(operand, cursor, token);
          if (ok && tok_is_unit(token)) ok = tok_buf_copy_token(operand, cursor, token);
        }
      } else {
        ok = ok && expr_math_apply_unary(record, &op, operand, false);
      }
      // Degrees, minutes, seconds: each further number with its mark.
      while (ok && op.lead == 0x8C && (tok_is_number_start(token) || token->lead == '.')) {
        ok = expr_math_number(cursor, token, operand);
        if (ok && token->lead == 0x8C) ok = tok_buf_copy_token(operand, cursor, token);
      }
      continue;
    }
    if (token->lead == 0xA8 && cursor->at[0] == kMathBoxOpen) {
      // A power already in 2-D form: its box is the right operand, a
      // bracketed group to the evaluator.
      const Token op = *token;
      tok_next(cursor, token);
      tok_next(cursor, token);
      ok = push_binary(record, &op, operand) &&
           expr_to_math_form(cursor, token, operand, record, true, EMPTY_PLACEHOLDER) && token->lead == kMathBoxClose;
      if (ok) tok_next(cursor, token);
      continue;
    }
    if (tok_is_binary_operator(token)) {
      const Token op = *token;
      tok_next(cursor, token);
      ok = push_binary(record, &op, operand);
      expecting = true;
      continue;
    }
    Token implied = *token;
    if (tok_implicit_multiply(&implied, cursor)) {
      const Token times = {implied.lead, 0, 0};
      ok = push_binary(record, &times, operand);
      expecting = true;
      continue;
    }
    ok = false;  // nothing the evaluator would read here
  }
  // The end: every operator down to the marker, open brackets closed.
  while (ok && !top_is_marker(record)) ok = reduce_top(record, operand, true);
  Token popped;
  expr_pop_operator(&record->operators, &popped);
  if (!ok || record->failed || tok_buf_overflowed(operand)) {
    record->failed = true;
    return false;
  }
  expr_strip_outer_brackets(operand, empty_mode);
  if (!tok_buf_append(out, operand)) {
    record->failed = true;
    return false;
  }
  return true;
}
