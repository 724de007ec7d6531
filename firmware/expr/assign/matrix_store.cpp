// A whole matrix value stored as Mat or Vct code. The memory is asked for
// before the old items are deleted, so a refusal changes nothing; Mat Ans of
// one row or column is Vct Ans too, and the other way round.
#include <vector>

#include "firmware/expr/assign/cmd_assign.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "registry/error_codes.h"

namespace {
constexpr uint32_t kHeader = 16, kSlot = 12, kNewItem = 36;

// Bytes an item of this code and kind holds now (0 when none).
uint32_t stored_size(uint8_t code, int matrix) {
  char name[9] = {};
  uint32_t size = 0;
  return var_find_by_kind(kVarKindMatrix, var_matvct_item_name(code, matrix, name), &size) == 0 ? size : 0;
}

uint32_t need_for(uint8_t code, int matrix, uint32_t data) {
  const uint32_t old = stored_size(code, matrix);
  return old ? (kHeader + data > old ? kHeader + data - old : 0) : kHeader + data + kNewItem;
}

int create(uint8_t code, int matrix, const std::vector<uint8_t>& bytes) {
  char name[9] = {};
  var_matvct_item_name(code, matrix, name);
  var_delete(kVarKindMatrix, name);
  return var_create_item(kVarKindMatrix, name, static_cast<uint32_t>(bytes.size()), bytes.data());
}
}  // namespace

int cmd_store_matrix_value(CalcValue* value, uint8_t code, int is_matrix) {
  const uint16_t rows = val_rows(value), cols = val_cols(value);
  const bool one_line = rows == 1 || cols == 1;
  if (!is_matrix && !one_line) return expr_set_error(value, ERR_INVALID_TYPE);
  const uint8_t* block = val_block(value);
  if (!block) return expr_set_error(value, ERR_MEMORY);
  const uint32_t data = kSlot * rows * cols * (val_is_complex(value->b) ? 2 : 1);
  const bool twin = code == kMatAns && one_line;
  uint32_t need = need_for(code, is_matrix, data);
  if (twin) need += need_for(code, !is_matrix, data);
  if (mm_free_space() < need) return expr_set_error(value, ERR_MEMORY);
  std::vector<uint8_t> bytes(kHeader + data, 0);
  bytes[8] = static_cast<uint8_t>(rows), bytes[9] = static_cast<uint8_t>(rows >> 8);
  bytes[10] = static_cast<uint8_t>(cols), bytes[11] = static_cast<uint8_t>(cols >> 8);
  std::copy(block, block + data, bytes.begin() + kHeader);
  if (create(code, is_matrix, bytes) != 0) return expr_set_error(value, ERR_MEMORY);
  if (twin && create(code, !is_matrix, bytes) != 0) {
    char name[9] = {};
    var_delete(kVarKindMatrix, var_matvct_item_name(code, is_matrix, name));
    return expr_set_error(value, ERR_MEMORY);
  }
  val_release(value);  // the item holds the elements now, as a stored list takes its block over
  value->b[1] = code;
  return 1;
}
