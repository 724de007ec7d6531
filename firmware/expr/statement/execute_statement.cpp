// The statements of a calculation line: the four row operations and Fill(,
// and SortA( / SortD( where a program line brings them.
#include <cstring>

#include "firmware/calc/rowops/row_ops.h"
#include "firmware/calc/value_fill.h"
#include "firmware/expr/assign/cmd_assign.h"
#include "firmware/expr/assign/list_services.h"
#include "firmware/expr/cmdline/cmd_line.h"
#include "firmware/expr/cmdline/notebook_services.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/statement/cmd_statement.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/sheet/lists/ledit_find_list.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "registry/error_codes.h"

namespace {
// Runs one statement line by its token code: a row operation on a matrix, a fill of a list, matrix
// or vector, or a sort passed on to cmd_sort_lists. Each handler pulls its arguments off the
// cursor in written order and checks them before it touches stored data, which is then changed in
// place. The token is shared state: a helper leaves it where the next one expects it, on a comma
// or just past an operand. A failure returns 0 with the error in value, while the result kind and
// target number tell the caller what was changed.
constexpr uint8_t kAnsToken = 0xC0, kCurrentFile = 0;

// Decides whose Ans and list 0 are meant: the notebook's in a command line, otherwise the stored
// item of number 0.
bool in_command_line() { return (g_setup_record[SETUP_EVAL_FLAGS] & kEvalCommandLine) != 0; }

// A scalar argument from the next token on, fractions reduced.
int eval_scalar(TokCursor* cursor, Token* token, CalcValue* value) {
  if (!expr_eval_with_break(cursor, token, value, 1)) return 0;
  const ValKind kind = val_kind(value);
  // The error goes into the caller's own scalar, not into the statement's value, so row_operation
  // and fill copy it across before they return 0.
  if (kind == ValKind::List || kind == ValKind::Matrix) return expr_set_error(value, ERR_INVALID_TYPE);
  CalcValue reduced;
  // The reduced copy is taken only on a 0 return; otherwise the value stays as evaluated.
  if (val_reduce_fractions(value, &reduced) == 0) *value = reduced;
  return 1;
}

// The matrix letter after an optional Mat: its code, Ans 0.
int parse_matrix_letter(TokCursor* cursor, Token* token, CalcValue* value, uint8_t* letter) {
  // Steps onto the letter and leaves the token there; the caller moves on to the comma.
  tok_next(cursor, token);
  const uint8_t t = token->lead;
  if ((t >= 'A' && t <= 'Z') || t == 0x90 || t == kAnsToken) {
    *letter = t;
    return 1;
  }
  return expr_set_error(value, ERR_MUST_BE_MATRIX);
}

// Arguments come as k (0x7F42 and 0x7F43 only), the matrix, the first row, then a second row for
// every operation but 0x7F42.
int row_operation(TokCursor* cursor, Token* token, CalcValue* value, uint32_t* target_number) {
  const uint16_t op = tok_code(token);
  const bool has_k = op == 0x7F42 || op == 0x7F43;
  CalcValue k = {};
  if (has_k) {
    if (!eval_scalar(cursor, token, &k)) return *value = k, 0;
    if (!cmd_expect_comma(token, 1, value)) return 0;
  }
  tok_next(cursor, token);
  // The Mat token is optional: any other token is put back, because parse_matrix_letter starts by
  // reading the next one.
  if (!tok_is(token, 0x7F40)) tok_unread(cursor, token);
  uint8_t letter = 0;
  if (!parse_matrix_letter(cursor, token, value, &letter)) return 0;
  uint8_t code = 0;
  // The notebook's Ans matrix is stored first, so that the row routine can work on it under code
  // 0. Target number then keeps the 0 set by cmd_execute_statement.
  if (letter == kAnsToken && in_command_line()) {
    CalcValue ans;
    if (!notr_ans_matrix(&ans, 0)) return expr_set_error(value, ERR_NO_DATA);
    if (!cmd_store_ans(&ans)) return expr_set_error(value, ERR_MEMORY);
  } else if (letter != kAnsToken) {
    // A (0x41) gives 1 and Z gives 26; 0x90 gives 24, the same code as the letter X (0x58 - 0x40).
    code = letter == 0x90 ? 24 : static_cast<uint8_t>(letter - 0x40);
    *target_number = code;
  }
  tok_next(cursor, token);
  uint16_t r1 = 0, r2 = 0;
  if (!cmd_expect_comma(token, 1, value) || !cmd_eval_index(cursor, token, value, 999, &r1)) return 0;
  if (op != 0x7F42 && (!cmd_expect_comma(token, 1, value) || !cmd_eval_index(cursor, token, value, 999, &r2))) return 0;
  int c = 0;
  switch (op) {
    case 0x7F42:
      c = medit_code_row_mul(code, &k, r1);
      break;
    case 0x7F43:
      c = medit_code_row_mul_add(code, &k, r1, r2);
      break;
    case 0x7F44:
      c = medit_code_row_add(code, r1, r2);
      break;
    // Only 0x7F45 gets here, since the dispatcher lets just four codes through.
    default:
      c = medit_code_row_swap(code, r1, r2);
      break;
  }
  return c ? expr_set_error(value, static_cast<uint8_t>(c)) : 1;
}

// A real value filling a complex item: the imaginary half goes first.
bool drop_imaginary(uint8_t kind, const char* name, uint32_t count) {
  constexpr uint32_t kHeader = 16, kSlot = 12;
  // Real parts come first and imaginary parts after them, so the second half is cut off: for 5
  // elements, 60 bytes from offset 76, leaving the 16-byte header and 60 bytes of real parts.
  return var_remove_item_bytes(kind, name, kSlot * count, kHeader + kSlot * count) == 0;
}

int fill_list(TokCursor* cursor, Token* token, CalcValue* value, const CalcValue& v, uint32_t* target_number) {
  uint8_t number = 0;
  if (tok_is(token, 0x7F51)) {
    // A negative result is an error code with its sign turned; zero or more is the list number.
    const int n = expr_fetch_list_operand(cursor, token, 1, nullptr, 1);
    if (n < 0) return expr_set_error(value, static_cast<uint8_t>(-n));
    number = static_cast<uint8_t>(n);
  } else if (tok_code(token) >= 0x7F6A && tok_code(token) <= 0x7F6F) {
    // 0x7F6A to 0x7F6F are List 1 to List 6: 0x6A - 0x69 = 1, 0x6F - 0x69 = 6.
    number = static_cast<uint8_t>(token->second - 0x69);
    tok_next(cursor, token);
  } else {
    return expr_set_error(value, ERR_SYNTAX);
  }
  *target_number = number;
  CalcValue list;
  const bool found =
      number == 0 && in_command_line() ? notr_list0(&list) : ledit_find_list(kCurrentFile, number, &list);
  if (!found) return expr_set_error(value, ERR_IMPROPER_NUMBER_OF_ELEMENTS);
  // The item is matched to the kind of v before the fill: a complex v goes in through element 1
  // first, and a real v over a complex list drops the imaginary half.
  if (val_is_complex(v.b)) {
    if (var_list_store_element(kCurrentFile, number, 1, &v) != 0) return expr_set_error(value, ERR_MEMORY);
  } else if (val_is_complex(list.b)) {
    char name[9] = {};
    var_list_item_name(kCurrentFile, number, name);
    if (!drop_imaginary(kVarKindList, name, val_count(&list))) return expr_set_error(value, ERR_MEMORY);
  }
  // The step above can change the item's size, so the earlier reference and its complex flag may
  // no longer hold; the list is looked up again before the fill writes through it.
  if (number != 0 || !in_command_line()) ledit_find_list(kCurrentFile, number, &list);
  if (!list_fill(&v, reinterpret_cast<ListRef*>(list.b))) return expr_set_error(value, ERR_MEMORY);
  cmd_after_list_store(1);
  return 1;
}

int fill_matrix(TokCursor* cursor, Token* token, CalcValue* value, const CalcValue& v, int is_matrix,
                uint32_t* target_number) {
  tok_next(cursor, token);
  if (!cmd_check_letter(token, 0, value)) return 0;
  const uint8_t code = token->lead == 0x90 ? 24 : static_cast<uint8_t>(token->lead - 0x40);
  *target_number = code;
  CalcValue item;
  if (!expr_fetch_variable_item(is_matrix, code, &item)) return expr_set_error(value, ERR_IMPROPER_NUMBER_OF_ELEMENTS);
  if (val_is_complex(v.b)) {
    // Same preparation as in fill_list, with row 1, column 1 as the element stored first.
    if (var_mat_store_element(code, 1, 1, &v, is_matrix) != 0) return expr_set_error(value, ERR_MEMORY);
  } else if (val_is_complex(item.b)) {
    char name[9] = {};
    var_matvct_item_name(code, is_matrix, name);
    if (!drop_imaginary(kVarKindMatrix, name, val_count(&item))) return expr_set_error(value, ERR_MEMORY);
  }
  // Fetched again for the size, place and complex flag the item has now; filling through the
  // earlier reference could write by the old layout.
  if (!expr_fetch_variable_item(is_matrix, code, &item)) return expr_set_error(value, ERR_IMPROPER_NUMBER_OF_ELEMENTS);
  if (!mat_fill(&v, reinterpret_cast<ListRef*>(item.b))) return expr_set_error(value, ERR_MEMORY);
  tok_next(cursor, token);
  return 1;
}

int fill(TokCursor* cursor, Token* token, CalcValue* value, uint32_t* result_kind, uint32_t* target_number) {
  CalcValue v = {};
  // The error lies in v here, so it is handed over to value.
  if (!eval_scalar(cursor, token, &v)) return *value = v, 0;
  if (!cmd_expect_comma(token, 1, value)) return 0;
  tok_next(cursor, token);
  int ok = 0;
  if (tok_is(token, 0x7F40) || tok_is(token, 0x7F84)) {
    // A matrix needs no assignment, as cmd_execute_statement has already set that kind.
    if (tok_is(token, 0x7F84)) *result_kind = STMT_VECTOR;
    ok = fill_matrix(cursor, token, value, v, tok_is(token, 0x7F40), target_number);
  } else {
    *result_kind = STMT_LIST;
    // Any token other than Mat or Vct lands here, and fill_list answers a syntax error if it is no
    // list either.
    ok = fill_list(cursor, token, value, v, target_number);
  }
  // On failure value holds the error, so v replaces it only after success.
  if (!ok) return 0;
  *value = v;
  // The closing parenthesis may be left out at the end of the line.
  if (token->lead == ')') tok_next(cursor, token);
  return 1;
}
}  // namespace

int cmd_execute_statement(TokCursor* cursor, Token* token, CalcValue* value, uint32_t* result_kind,
                          uint32_t* target_number) {
  *result_kind = STMT_MATRIX;
  *target_number = 0;
  switch (tok_code(token)) {
    case 0x7F42:
    case 0x7F43:
    case 0x7F44:
    case 0x7F45:
      return row_operation(cursor, token, value, target_number);
    case 0x7F47:
      return fill(cursor, token, value, result_kind, target_number);
    case 0xF7B0:
    case 0xF7B1:
      *result_kind = STMT_LIST;
      return cmd_sort_lists(cursor, token, value, target_number);
    default:
      return expr_set_error(value, ERR_SYNTAX);
  }
}
