// Assignments into a list: one element (List n[k]) or the whole list.
#include "firmware/expr/assign/assign_targets.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/lists/lists.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kCurrentFile = 0;

// Gives the token back and returns -1, which lets the caller tell this refusal from the ordinary
// failure 0.
int refuse(TokCursor* cursor, Token* token, CalcValue* value, uint8_t code) {
  tok_unread(cursor, token);
  expr_set_error(value, code);
  return -1;
}

int store_element(TokCursor* cursor, Token* token, CalcValue* value, uint8_t number) {
  if (val_is_aggregate(value)) return refuse(cursor, token, value, ERR_INVALID_TYPE);
  if (!cmd_expect_close(token, 1, value)) return 0;
  // Catches only the literal text "0]" behind the bracket. An index that merely evaluates to 0
  // goes on to cmd_eval_index and gets its range error instead.
  if (cursor->at[0] == '0' && cursor->at[1] == ']') {  // an index written as 0
    expr_set_error(value, ERR_INVALID_TYPE);
    return -1;
  }
  CalcValue element = *value;
  uint16_t index = 0;
  if (!cmd_eval_index(cursor, token, &element, 999, &index)) {
    *value = element;
    return 0;
  }
  if (!cmd_expect_close(token, 0, value)) return 0;
  // A list without elements cannot be given one by index; it has to be sized or stored whole
  // first.
  if (var_list_dim(kCurrentFile, number) == 0) return expr_set_error(value, ERR_IMPROPER_NUMBER_OF_ELEMENTS);
  if (var_list_store_element(kCurrentFile, number, index, value) != 0) return expr_set_error(value, ERR_MEMORY);
  if (token->lead == ']') tok_next(cursor, token);
  cmd_after_list_store(1);
  return 1;
}
}  // namespace

int assign_list(TokCursor* cursor, Token* token, CalcValue* value, AssignTarget* target, uint8_t number,
                const char* new_name) {
  // The token behind the list name decides: a statement end means the whole list, and anything
  // else must be the '[' of an element. Storing one element leaves target unset.
  if (!tok_is_statement_end(token)) return store_element(cursor, token, value, number);
  if (val_kind(value) != ValKind::List) return refuse(cursor, token, value, ERR_INVALID_TYPE);
  auto* list = reinterpret_cast<ListRef*>(value->b);
  if (var_list_store_value(list, kCurrentFile, number) != 0) {
    tok_unread(cursor, token);
    return expr_set_error(value, ERR_MEMORY);
  }
  // The name is written only after the elements are stored, and target is filled last, so it names
  // a list only after both steps succeeded.
  if (*new_name && var_list_write_header(number, new_name) != 0) return expr_set_error(value, ERR_MEMORY);
  target->kind = ASSIGN_LIST;
  target->number = number;
  cmd_after_list_store(1);
  return 1;
}
