// Stored lists as operands (List n, List1-List6, List n[k]) and as the
// first argument of the list commands.
#include <cstring>

#include "firmware/expr/lists/element_block.h"
#include "firmware/expr/lists/list_operands.h"
#include "firmware/expr/workers/graph_function_services.h"
#include "firmware/number/typed/typed_block.h"
#include "registry/error_codes.h"

namespace {
// The list number at a List or List1-List6 token; the parser steps past it.
int list_number(TokCursor* cursor, Token* token) {
  // With step_first 1 the parser itself steps past List, and the null name buffer makes an unknown
  // name an error instead of starting a new list.
  if (tok_is(token, 0x7F51)) return expr_fetch_list_operand(cursor, token, 1, nullptr, 1);
  // The second byte gives the number directly: 0x6A - 0x69 = 1 for List1, up to 0x6F for List6.
  const int n = token->second - 0x69;
  tok_next(cursor, token);
  return n;
}

// Writes one element as the whole operand value. The tuple is cleared first because an element
// fills only the front of it.
int put_element(TupleValue* value, const CalcValue* list, uint32_t n) {
  CalcValue element = {};
  if (!val_list_get_element(list, n, &element)) return expr_operand_error(value, ERR_OUT_OF_DOMAIN);
  std::memset(value->b, 0, sizeof value->b);
  std::memcpy(value->b, element.b, sizeof element.b);
  return 1;
}

// List n[k]: the token is '['.
int element_access(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state, uint8_t n) {
  tok_next(cursor, token);
  CalcValue index = {};
  if (!expr_eval_element(cursor, token, state, false, &index)) return expr_operand_fail(value, &index);
  // The closing bracket may be left out where the expression ends; anything else behind the index
  // is a syntax error.
  if (token->lead == ']')
    tok_next(cursor, token);
  else if (!tok_is_expr_end(token))
    return expr_operand_error(value, ERR_SYNTAX);
  TupleValue k = {};
  std::memcpy(k.b, index.b, sizeof index.b);
  uint16_t at = 0;
  // This only limits the index to kMaxElements; whether the list is that long is decided later by
  // put_element.
  if (!expr_eval_int_arg(&k, kMaxElements, &at)) return expr_operand_error(value, k.b[1]);
  CalcValue list = {};
  if (!expr_find_list(n, &list)) return expr_operand_fail(value, &list);
  return put_element(value, &list, at);
}
}  // namespace

int expr_list_operand(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  const int n = list_number(cursor, token);
  if (n < 0) return expr_operand_error(value, static_cast<uint8_t>(-n));
  // A second '[' right behind the first is not taken as an index, so the whole list is the operand
  // and the token stays for the caller.
  if (token->lead == '[' && cursor->at[0] != '[')
    return element_access(value, cursor, token, state, static_cast<uint8_t>(n));
  CalcValue list = {};
  if (!expr_find_list(static_cast<uint8_t>(n), &list)) return expr_operand_fail(value, &list);
  // Here a list stands for one number, so no copy is needed, and a complex element is refused.
  if (list_selection_active()) {
    if (!put_element(value, &list, g_expr_graph.list_element_index())) return 0;
    if (val_is_complex(value->b)) return expr_operand_error(value, ERR_NON_REAL);
    return 1;
  }
  // expr_find_list points at the stored elements. The copy gives the value its own work block, so
  // later work on the operand does not touch the stored list.
  if (!eblock_copy_into_work(&list)) return expr_operand_fail(value, &list);
  std::memset(value->b, 0, sizeof value->b);
  std::memcpy(value->b, list.b, sizeof list.b);
  return 1;
}

int expr_list_argument(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state, int allow_bare) {
  tok_next(cursor, token);
  if (tok_is_expr_end(token)) return expr_operand_error(value, ERR_SYNTAX);
  int n;
  if (tok_is_list_ref(token)) {
    n = list_number(cursor, token);
  } else if (token->lead == 0x7B || tok_is(token, 0x7F5C)) {
    // A literal cannot be an argument while a single element stands for each list.
    if (list_selection_active()) return expr_operand_error(value, ERR_SYNTAX);
    return expr_list_literal(value, cursor, token, state);
  } else if (allow_bare) {
    n = expr_fetch_list_operand(cursor, token, 0, nullptr, 1);
    // The number parser answers ERR_SYNTAX when nothing there can name a list, or the name is
    // empty; to a list command that means the argument is not a list.
    if (n == -ERR_SYNTAX) n = -ERR_MUST_BE_LIST;
  } else {
    return expr_operand_error(value, ERR_MUST_BE_LIST);
  }
  if (n < 0) return expr_operand_error(value, static_cast<uint8_t>(-n));
  CalcValue list = {};
  if (!expr_find_list(static_cast<uint8_t>(n), &list)) return expr_operand_fail(value, &list);
  std::memset(value->b, 0, sizeof value->b);
  std::memcpy(value->b, list.b, sizeof list.b);
  return 1;
}
