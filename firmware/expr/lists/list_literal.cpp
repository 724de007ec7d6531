// List literals: {a,b,c} and the two-dimensional list template. Parsed
// twice: the elements are counted first, then evaluated into a block of
// that size (in selection mode only the chosen element is evaluated).
#include <cstring>

#include "firmware/expr/lists/element_block.h"
#include "firmware/expr/lists/list_operands.h"
#include "firmware/expr/workers/graph_function_services.h"
#include "registry/error_codes.h"

namespace {
struct ListForm {
  bool braces;  // '{' ... '}' with ','; else 0x84 ... 0x94 with 0x1C
  bool separates(const Token* t) const { return (braces && t->lead == ',') || (t->lead == 0x1C && tok_is_expr_end(t)); }
  bool closes(const Token* t) const { return t->lead == (braces ? 0x7D : 0x94); }
};

// After an element: 1 another follows (separator consumed), 0 the list
// ended (closer consumed), -1 anything else.
int after_element(const ListForm& form, TokCursor* cursor, Token* token) {
  if (form.separates(token)) {
    tok_next(cursor, token);
    return 1;
  }
  if (form.closes(token)) {
    tok_next(cursor, token);
    return 0;
  }
  return tok_is_expr_end(token) ? 0 : -1;
}
}  // namespace

int expr_list_literal(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  const ListForm form{!tok_is(token, 0x7F5C)};
  if (!form.braces) {
    tok_next(cursor, token);
    if (token->lead != 0x84) return expr_operand_error(value, ERR_SYNTAX);
  }
  tok_next(cursor, token);
  const TokCursor first_cursor = *cursor;
  const Token first_token = *token;
  const bool select = list_selection_active();
  const uint16_t k = g_expr_graph.list_element_index();

  // Counting pass.
  uint32_t count = 0;
  CalcValue chosen = {};
  for (;;) {
    ++count;
    if (count > kMaxElements) return expr_operand_error(value, ERR_IMPROPER_NUMBER_OF_ELEMENTS);
    if (select && count == k) {
      if (!expr_eval_element(cursor, token, state, false, &chosen)) return expr_operand_fail(value, &chosen);
    } else {
      expr_skip_element(cursor, token);
    }
    const int next = after_element(form, cursor, token);
    if (next < 0) return expr_operand_error(value, ERR_SYNTAX);
    if (next == 0) break;
  }
  if (select) {
    // The graph engine picks k; one beyond the list is an index error.
    if (k < 1 || k > count) return expr_operand_error(value, ERR_OUT_OF_DOMAIN);
    return expr_operand_answer(value, &chosen);
  }

  ElementBlock block;
  if (const uint8_t code = eblock_alloc(&block, count)) return expr_operand_error(value, code);
  *cursor = first_cursor;
  *token = first_token;
  uint32_t n = 0;
  for (;;) {
    CalcValue element = {};
    if (n >= count) {
      eblock_free(&block);
      return expr_operand_error(value, ERR_SYNTAX);
    }
    if (!expr_eval_element(cursor, token, state, true, &element)) {
      eblock_free(&block);
      return expr_operand_fail(value, &element);
    }
    if (const uint8_t code = eblock_put(&block, n, &element)) return expr_operand_error(value, code);
    ++n;
    const int next = after_element(form, cursor, token);
    if (next < 0) {
      eblock_free(&block);
      return expr_operand_error(value, ERR_SYNTAX);
    }
    if (next == 0) break;
  }
  if (n != count) {
    eblock_free(&block);
    return expr_operand_error(value, ERR_SYNTAX);
  }
  std::memset(value->b, 0, sizeof value->b);
  eblock_give(&block, tuple_calc(value), kValListKind, static_cast<uint16_t>(count), 1);
  return 1;
}
