// STAND-IN for the command line's stored-matrix lookup until it lands:
// matrices and vectors of main memory only (no notebook answer matrix).
// Delete this file then.
#include <cstring>

#include "firmware/expr/matrices/matrix_items.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "host/core/calc_ram.h"

int expr_fetch_variable_item(int is_matrix, uint8_t code, CalcValue* out) {
  char name[9] = {};
  var_matvct_item_name(code, is_matrix, name);
  MmItemInfo info;
  std::memset(out->b, 0, sizeof out->b);
  if (!name[0] || mm_find_item("main", name, &info) != MM_OK || info.size < 16) {
    val_set_error(out->b, 77);
    return 0;
  }
  const uint8_t* item = mm_area() + info.data;
  const uint16_t rows = static_cast<uint16_t>(item[8] | item[9] << 8);
  const uint16_t cols = static_cast<uint16_t>(item[10] | item[11] << 8);
  val_set_ref(out, kValMatrixKind, rows, cols, hnd_from_ptr(item + 16), info.size != 16 + 12u * rows * cols);
  return 1;
}

int expr_fetch_matrix_or_vector(uint8_t, uint8_t code, int is_matrix, CalcValue* out) {
  return expr_fetch_variable_item(is_matrix, code, out);
}

int expr_fetch_matrix(uint8_t token, uint8_t code, CalcValue* out) {
  return expr_fetch_matrix_or_vector(token, code, 1, out);
}
