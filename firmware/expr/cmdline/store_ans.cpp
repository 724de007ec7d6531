// Ans after a line: a scalar into the Ans letter, a list into list 0, a
// matrix into Mat Ans (and Vct Ans when it has one row or column). Room is
// tried first for complex data, and a store that fails midway deletes what
// it made, so no half-written Ans is left.
#include "firmware/expr/cmdline/cmd_line.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "registry/error_codes.h"

namespace {
// Writes a line's result into Ans, choosing the store by the value's kind. The list and matrix
// paths keep one order: try double room for complex data and drop the trial, create the item at
// its real size, then copy element by element. A failed store returns 0 and overwrites value with
// a memory error.
constexpr uint8_t kAnsFile = 0, kAnsList = 0, kAnsToken = 0xC0;

void delete_mat_ans(int matrix) {
  char name[9] = {};
  var_delete(kVarKindMatrix, var_matvct_item_name(kMatAns, matrix, name));
}

int store_list(CalcValue* value) {
  const uint32_t n = val_count(value);
  const bool complex = val_is_complex(value->b);
  if (complex) {
    // Five complex elements are tried as a list of 10; the trial is deleted before the real list
    // of n is made.
    if (var_list_ensure(kAnsFile, kAnsList, 2 * n) != 0) return expr_set_error(value, ERR_MEMORY);
    var_list_delete(kAnsFile, kAnsList);
  }
  if (var_list_ensure(kAnsFile, kAnsList, n) != 0) return expr_set_error(value, ERR_MEMORY);
  const uint8_t* block = val_block(value);
  for (uint32_t k = 0; k < n; ++k) {
    CalcValue e;
    if (block) val_elem_get(value, block, k, &e);
    // Storage counts elements from 1, the block from 0. A value without a block fails just as a
    // refused store does.
    if (!block || var_list_store_element(kAnsFile, kAnsList, k + 1, &e) != 0) {
      var_list_delete(kAnsFile, kAnsList);
      return expr_set_error(value, ERR_MEMORY);
    }
  }
  return 1;
}

int store_matrix(CalcValue* value) {
  const uint16_t rows = val_rows(value), cols = val_cols(value);
  const bool vector = rows < 2 || cols < 2;
  if (val_is_complex(value->b)) {
    // A 3 by 2 complex matrix is tried as 6 by 2. The last argument picks the item: 0 for Vct Ans,
    // 1 for Mat Ans.
    const int trial = vector ? var_mat_ensure(kMatAns, 2 * rows, cols, 0) : var_mat_ensure(kMatAns, 2 * rows, cols, 1);
    if (trial != 0) return expr_set_error(value, ERR_MEMORY);
    delete_mat_ans(vector ? 0 : 1);
  }
  if (var_mat_ensure(kMatAns, rows, cols, 1) != 0 || (vector && var_mat_ensure(kMatAns, rows, cols, 0) != 0)) {
    var_mat_delete_ans();
    return expr_set_error(value, ERR_MEMORY);
  }
  const uint8_t* block = val_block(value);
  for (uint32_t r = 0; r < rows; ++r)
    for (uint32_t c = 0; c < cols; ++c) {
      CalcValue e;
      // Elements lie row by row: in a 3 by 2 matrix, r = 2 and c = 1 give 2 * 2 + 1 = 5, stored at
      // (3, 2).
      if (block) val_elem_get(value, block, r * cols + c, &e);
      const bool ok = block && (!vector || var_mat_store_element(kMatAns, r + 1, c + 1, &e, 0) == 0) &&
                      var_mat_store_element(kMatAns, r + 1, c + 1, &e, 1) == 0;
      if (!ok) {
        var_mat_delete_ans();
        return expr_set_error(value, ERR_MEMORY);
      }
    }
  return 1;
}
}  // namespace

int cmd_store_ans(CalcValue* value) {
  switch (val_kind(value)) {
    case ValKind::List:
      return store_list(value);
    case ValKind::Matrix:
      return store_matrix(value);
    case ValKind::Error:
      // An error value whose second byte is set leaves Ans untouched and still returns 1.
      if (value->b[1] != 0) return 1;
      [[fallthrough]];
    default:
      if (var_store_letter(kAnsToken, value->b) != 0) return expr_set_error(value, ERR_MEMORY);
      return 1;
  }
}
