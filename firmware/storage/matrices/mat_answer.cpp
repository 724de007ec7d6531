// The answer items "MAT_ANS" and "VCT_ANS", and the move of the
// simultaneous-equation result to its backup and back.
#include <cstring>

#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/mat_internal.h"
#include "firmware/storage/vars/vars.h"

namespace {
// Keeps the answer under one code, kMatAns, as a matrix item and, for a single row or column, a
// vector item too, and moves an equation result between two names. In the calls here, 1 selects
// the matrix item and 0 the vector item. Storing dimensions first weighs the room for both items,
// then creates them in turn.
constexpr uint32_t kItemEntry = 20;
constexpr uint32_t kAnsSpare = 36;
}  // namespace

int var_mat_ans_to_vector() {
  uint32_t rows = 0, columns = 0;
  int c = var_mat_dims(kMatAns, &rows, &columns, 1);
  if (c) return c;
  if (rows != 1 && columns != 1) return MAT_SHAPE;
  return var_mat_copy(kMatAns, 1, kMatAns, 0);
}

// The room that dropping the item would give back, entry included; a missing item counts 0.
uint32_t var_mat_ans_size(int matrix) {
  char name[9] = {};
  var_matvct_item_name(kMatAns, matrix, name);
  uint32_t size = 0;
  return var_find_by_kind(kVarKindMatrix, name, &size) == 0 ? size + kItemEntry : 0;
}

int var_mat_store_ans_dims(uint32_t rows, uint32_t columns) {
  if (rows >= 2 && columns >= 2) return var_mat_ensure(kMatAns, rows, columns, 1);
  bool empty = rows == 0 || columns == 0;
  uint64_t cells = uint64_t{kMatSlot} * rows * columns;
  // A single row or column is stored twice: 1 by 3 needs 6 * kMatSlot plus kAnsSpare. The 64-bit
  // product cannot wrap as a 32-bit one could.
  uint64_t need = (empty ? cells : 2 * cells) + kAnsSpare;
  if (uint64_t{mat_free_memory()} + var_mat_ans_size(1) + var_mat_ans_size(0) < need) return MAT_NO_ROOM;
  int c = var_mat_ensure(kMatAns, rows, columns, 1);
  if (c) return c;
  if (empty) {
    var_vct_delete(kMatAns);
    return 0;
  }
  // If the vector item cannot be made, the matrix item goes too, so no half pair remains.
  if ((c = var_mat_ensure(kMatAns, rows, columns, 0))) stat_delete_matrix(kMatAns);
  return c;
}

int var_mat_delete_ans() {
  var_vct_delete(kMatAns);
  stat_delete_matrix(kMatAns);
  return 0;
}

int var_vct_delete(uint8_t code) {
  char name[9] = {};
  return var_delete(kVarKindMatrix, var_vct_item_name(code, name));
}

int stat_delete_matrix(uint8_t code) {
  char name[9] = {};
  return var_delete(kVarKindMatrix, var_mat_item_name(code, name));
}

int var_mat_siml_backup(int direction) {
  char source[9] = {}, target[9] = {};
  var_mat_item_name(direction ? kMatSimlResult : kMatSimlBackup, source);
  var_mat_item_name(direction ? kMatSimlBackup : kMatSimlResult, target);
  if (direction) {
    // Saving drops the old backup even if the result then proves unusable. Restoring never
    // overwrites an existing result: the backup is deleted instead and 1 returned.
    var_delete(kVarKindMatrix, target);
  } else if (var_find_by_kind(kVarKindMatrix, target, nullptr) == 0) {
    var_delete(kVarKindMatrix, source);
    return 1;
  }
  MatShape s;
  if (mat_select(direction ? kMatSimlResult : kMatSimlBackup, 1, &s) || s.rows < 2 || s.columns < 2) return 1;
  // The whole item moves under the other name: every element and the shape
  // are kept as they are.
  var_delete(kVarKindMatrix, target);
  // mm_rename_item refuses a name already in use, hence the delete just before it.
  int c = mm_rename_item(var_kind_folder(kVarKindMatrix), source, target);
  if (c) return var_error_code(c);
  var_current_set(var_kind_folder(kVarKindMatrix), target, kVarKindMatrix);
  return 0;
}
