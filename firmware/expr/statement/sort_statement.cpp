// SortA( and SortD( in a program line: the first list is the key, every
// further list is reordered in step with it (colour companions included) by
// the storage layer's list sort. The command line refuses both before they
// get here.
#include <cstring>

#include "firmware/calc/list_sort.h"
#include "firmware/expr/assign/cmd_assign.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/statement/cmd_statement.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/sheet/lists/ledit_find_list.h"
#include "firmware/storage/lists/lists.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kCurrentFile = 0;
constexpr uint32_t kMostLists = 26;  // List 1-26 (List Ans is refused), each named once
}  // namespace

int cmd_sort_lists(TokCursor* cursor, Token* token, CalcValue* value, uint32_t* target_number) {
  const int order = tok_is(token, 0xF7B1) ? 1 : 0;
  uint8_t numbers[kMostLists] = {};
  uint32_t count = 0;
  do {
    tok_next(cursor, token);
    uint8_t number = 0;
    if (!cmd_parse_list_ref(cursor, token, value, &number)) return 0;
    // a list named twice would be reordered twice
    for (uint32_t j = 0; j < count; ++j)
      if (numbers[j] == number) return expr_set_error(value, ERR_DATA_IN_USE);
    numbers[count++] = number;
  } while (token->lead == ',');
  if (token->lead == ')') tok_next(cursor, token);

  ListRef lists[kMostLists] = {};
  uint32_t length = 0;
  for (uint32_t j = 0; j < count; ++j) {
    CalcValue list;
    if (!ledit_find_list(kCurrentFile, numbers[j], &list)) return expr_set_error(value, ERR_NO_DATA);
    if (j == 0) length = val_count(&list);
    if (val_count(&list) != length) return expr_set_error(value, ERR_DIMENSION);
    std::memcpy(lists[j].b, list.b, sizeof lists[j].b);
  }
  *target_number = numbers[0];
  expr_arm_breaks();
  const int code = var_list_sort(lists, count, order, numbers);
  if (code) return expr_set_error(value, static_cast<uint8_t>(code));
  // a failed sort leaves its error in the key, a failed reorder in its list
  for (uint32_t j = 0; j < count; ++j)
    if (val_is_error(lists[j].b)) return expr_set_error(value, lists[j].b[1]);
  cmd_after_list_store(1);
  return 1;
}
