// One element of a table matrix, written in place. The place is checked
// against the matrix's dimensions and its item's size: a table made under
// other settings may have fewer columns than the trace row would fill.
#include <cstdint>

#include "firmware/graph/screens/trace_table.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "registry/error_codes.h"

namespace {
constexpr uint32_t kHeader = 16, kElement = 12;
}  // namespace

int table_matrix_write(const BcdReal* value, uint8_t code, uint32_t row, uint32_t column) {
  char name[9] = {};
  var_mat_item_name(code, name);
  uint32_t size = 0;
  if (const int c = var_find_by_kind(kVarKindMatrix, name, &size)) return c;
  // The dimensions, checked against the item's size by the matrix layer.
  uint32_t rows = 0, columns = 0;
  if (var_mat_dims(code, &rows, &columns, 1) != 0) return ERR_DIMENSION;
  if (row < 1 || column < 1 || row > rows || column > columns) return ERR_DIMENSION;
  const uint64_t offset = kHeader + uint64_t{kElement} * ((row - 1) * uint64_t{columns} + column - 1);
  if (offset + kElement > size) return ERR_DIMENSION;
  const int c = var_write_item_bytes(kVarKindMatrix, name, value->bytes, static_cast<uint32_t>(offset), kElement);
  return c <= VAR_GREW ? 0 : c;
}
