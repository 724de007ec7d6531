// Assignments into a matrix or vector (whole or one element) and into the
// dimensions of a list or matrix (Dim).
#include "firmware/expr/assign/assign_targets.h"
#include "firmware/expr/assign/list_services.h"
#include "firmware/expr/cmdline/cmd_line.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/statement/cmd_statement.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/matrices/matrices.h"
#include "host/core/host_settings.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kCurrentFile = 0;
constexpr uint32_t kExamination = 1;

// For the letters, 'A' (0x41) gives 1 and 'Z' (0x5A) gives 26.
uint8_t code_of(uint8_t letter) { return letter == 0x90 ? 24 : static_cast<uint8_t>(letter - 0x40); }
bool exam_refuses_vectors() { return host_exam_state.load() == kExamination; }

// Both indices are evaluated into a scratch value, so the number to store stays intact until the
// write. If an index fails, the scratch value with its error replaces it.
int store_element(TokCursor* cursor, Token* token, CalcValue* value, uint8_t code, int is_matrix) {
  if (val_is_aggregate(value)) return expr_set_error(value, ERR_INVALID_TYPE);
  if (!cmd_expect_close(token, 1, value)) return 0;
  CalcValue index = *value;
  uint16_t row = 0, column = 0;
  if (!cmd_eval_index(cursor, token, &index, 999, &row)) return *value = index, 0;
  if (!cmd_expect_comma(token, 1, value)) return 0;
  if (!cmd_eval_index(cursor, token, &index, 999, &column)) return *value = index, 0;
  if (!cmd_expect_close(token, 0, value)) return 0;
  // Whatever makes the store fail, including a row or column the matrix does not have, is reported
  // as this one error.
  if (var_mat_store_element(code, row, column, value, is_matrix) != 0)
    return expr_set_error(value, ERR_IMPROPER_NUMBER_OF_ELEMENTS);
  if (token->lead == ']') tok_next(cursor, token);
  return 1;
}
}  // namespace

int assign_matrix(TokCursor* cursor, Token* token, CalcValue* value, AssignTarget* target) {
  // The second byte of the token tells matrix from vector and must be read before tok_next
  // replaces the record.
  const int is_matrix = token->second == 0x40;
  if (!is_matrix && exam_refuses_vectors()) return expr_set_error(value, ERR_EXAM_MODE);
  tok_next(cursor, token);
  if (!cmd_check_letter(token, 0, value)) return 0;
  const uint8_t code = code_of(token->lead);
  tok_next(cursor, token);
  // The class of the token behind the letter chooses the form: an expression token leads to the
  // element store, which insists on '[', while the end of the statement means the whole matrix.
  const uint8_t cls = tok_class_of(token);
  if (cls == CLASS_EXPRESSION) return store_element(cursor, token, value, code, is_matrix);
  if (cls != CLASS_NEWLINE && cls != CLASS_SEPARATOR && cls != CLASS_END) return expr_set_error(value, ERR_SYNTAX);
  if (val_kind(value) != ValKind::Matrix) return expr_set_error(value, ERR_SYNTAX);
  const uint16_t rows = val_rows(value), cols = val_cols(value);
  if (rows < 1 || rows > 999 || cols < 1 || cols > 999) return expr_set_error(value, ERR_IMPROPER_NUMBER_OF_ELEMENTS);
  // Set before the store runs, so target is filled even when the store then fails; the return
  // value has to be checked first.
  target->kind = is_matrix ? ASSIGN_MATRIX : ASSIGN_VECTOR;
  target->number = code;
  return cmd_store_matrix_value(value, code, is_matrix);
}

// The value gives the new size: one number for a list, a list of two for a matrix. It is checked
// before the target is sized, so a bad size changes nothing in storage.
int assign_dim(TokCursor* cursor, Token* token, CalcValue* value, AssignTarget* target) {
  target->kind = ASSIGN_LIST;
  tok_next(cursor, token);
  const uint16_t t = tok_code(token);
  if (t == 0x7F51 || (t >= 0x7F6A && t <= 0x7F6F)) {
    if (val_is_aggregate(value)) return expr_set_error(value, ERR_SYNTAX);
    uint16_t size = 0;
    uint8_t number = 0;
    char new_name[kListNameBuffer];
    // The size is checked first, so with a bad size and a bad list reference the size error is
    // reported. A size of 0 is refused by cmd_int_value.
    if (!cmd_int_value(value, 999, &size) || !cmd_parse_list_ref(cursor, token, value, &number, new_name)) return 0;
    if (var_list_ensure(kCurrentFile, number, size) != 0) {
      tok_unread(cursor, token);
      return expr_set_error(value, ERR_MEMORY);
    }
    if (*new_name && var_list_write_header(number, new_name) != 0) return expr_set_error(value, ERR_MEMORY);
    target->number = number;
    cmd_after_list_store(1);
    return 1;
  }
  if (t == 0x7F40 || t == 0x7F84) {
    const int is_matrix = t == 0x7F40;
    if (!is_matrix && exam_refuses_vectors()) return expr_set_error(value, ERR_EXAM_MODE);
    if (val_kind(value) == ValKind::Matrix) return expr_set_error(value, ERR_SYNTAX);
    if (val_kind(value) != ValKind::List) return expr_set_error(value, ERR_MUST_BE_LIST);
    if (val_count(value) != 2) return expr_set_error(value, ERR_IMPROPER_NUMBER_OF_ELEMENTS);
    uint16_t shape[2] = {};
    // Elements count from 1, hence k + 1. {2,3} gives shape[0] = 2 for the rows and shape[1] = 3
    // for the columns.
    for (uint32_t k = 0; k < 2; ++k) {
      CalcValue e;
      if (!val_list_get_element(value, k + 1, &e)) return expr_set_error(value, ERR_MEMORY);
      if (!cmd_int_value(&e, 999, &shape[k])) {
        // The list must be released before the element's error overwrites value, or the last
        // reference to it here would be lost.
        val_release(value);
        *value = e;
        return 0;
      }
    }
    // Both numbers are out, so the list can go. This has to happen before value is reused for an
    // error or for the matrix below.
    val_release(value);
    tok_next(cursor, token);
    if (!cmd_check_letter(token, 0, value)) return 0;
    // Vectors get this far only to have their letter checked: a bad letter is a syntax error, a
    // good one a type error, since Dim does not size vectors.
    if (!is_matrix) return expr_set_error(value, ERR_INVALID_TYPE);
    const uint8_t code = code_of(token->lead);
    if (var_mat_ensure(code, shape[0], shape[1], 1) != 0) return expr_set_error(value, ERR_MEMORY);
    // Read back after sizing, so the result of the statement is the matrix in its new shape and
    // not the list that described it.
    if (!expr_fetch_matrix(token->lead, code, value)) return 0;
    target->kind = ASSIGN_MATRIX;
    target->number = code;
    value->b[1] = code;
    tok_next(cursor, token);
    return 1;
  }
  // A number in the target's place reads as a missing list; anything else is plain syntax.
  if (tok_is_number_start(token)) return expr_set_error(value, ERR_MUST_BE_LIST);
  return expr_set_error(value, ERR_SYNTAX);
}
