// Rows and columns inserted into and deleted from matrix items. Imaginary
// parts move first, and columns are worked from the last row up, so that
// every offset is still that of the old layout when it is used.
#include "firmware/storage/matrices/mat_internal.h"
#include "firmware/storage/vars/vars.h"

namespace {
bool ok(int code) { return code >= 0 && code <= 2; }
int result(int code) { return ok(code) ? 0 : code; }

int write_dims(MatShape& s, uint32_t rows, uint32_t columns) {
  uint8_t dims[4] = {static_cast<uint8_t>(rows), static_cast<uint8_t>(rows >> 8), static_cast<uint8_t>(columns),
                     static_cast<uint8_t>(columns >> 8)};
  s.rows = rows, s.columns = columns;
  return result(var_write_current(4, dims, 8));
}
}  // namespace

int var_mat_insert_row(uint8_t code, uint32_t k, int matrix) {
  MatShape s;
  int c = mat_select(code, matrix, &s);
  if (c) return c;
  if (k < 1 || k > s.rows) k = s.rows + 1;
  if (s.rows + 1 > kMatMaxDim) return MAT_SHAPE;
  uint32_t row_bytes = kMatSlot * s.columns;
  if (mat_free_memory() < (s.complex ? 2 : 1) * uint64_t{row_bytes}) return MAT_NO_ROOM_INSERT;
  if (s.complex && (c = var_insert_into_current(s.imag_at(k, 1), row_bytes, nullptr))) return c;
  if ((c = var_insert_into_current(s.real_at(k, 1), row_bytes, nullptr))) return c;
  return write_dims(s, s.rows + 1, s.columns);
}

int var_mat_insert_column(uint8_t code, uint32_t k, int matrix) {
  MatShape s;
  int c = mat_select(code, matrix, &s);
  if (c) return c;
  if (k < 1 || k > s.columns) k = s.columns + 1;
  if (s.columns + 1 > kMatMaxDim) return MAT_SHAPE;
  if (mat_free_memory() < (s.complex ? 2 : 1) * uint64_t{kMatSlot} * s.rows) return MAT_NO_ROOM_INSERT;
  // Inserting before column C + 1 of row r is inserting at the start of r + 1.
  auto at = [&](uint32_t r) { return s.real_at(r, 1) + kMatSlot * (k - 1); };
  if (s.complex)
    for (uint32_t r = s.rows; r >= 1; --r)
      if ((c = var_insert_into_current(at(s.rows + r), kMatSlot, nullptr))) return c;
  for (uint32_t r = s.rows; r >= 1; --r)
    if ((c = var_insert_into_current(at(r), kMatSlot, nullptr))) return c;
  return write_dims(s, s.rows, s.columns + 1);
}

namespace {
// The checks of a row (or column) delete: 25 beyond the dimension, 0 the
// last one, 22 when it is the only one; nothing changes on a refusal.
int delete_target(uint8_t code, uint32_t& k, int matrix, bool row, MatShape* s) {
  int c = mat_select(code, matrix, s);
  if (c) return c;
  uint32_t line = row ? s->rows : s->columns;
  if (k > line) return MAT_BEYOND;
  if (k == 0) k = line;
  return line <= 1 ? MAT_ONLY_ONE : 0;
}
}  // namespace

int var_mat_delete_row(uint8_t code, uint32_t k, int matrix) {
  MatShape s;
  int c = delete_target(code, k, matrix, true, &s);
  if (c) return c;
  uint32_t row_bytes = kMatSlot * s.columns;
  if (s.complex && (c = result(var_remove_from_current(row_bytes, s.imag_at(k, 1))))) return c;
  if ((c = result(var_remove_from_current(row_bytes, s.real_at(k, 1))))) return c;
  return var_mat_set_dims(s.rows - 1, s.columns);
}

int var_mat_delete_column(uint8_t code, uint32_t k, int matrix) {
  MatShape s;
  int c = delete_target(code, k, matrix, false, &s);
  if (c) return c;
  if (s.complex)
    for (uint32_t r = s.rows; r >= 1; --r)
      if ((c = result(var_remove_from_current(kMatSlot, s.imag_at(r, k))))) return c;
  for (uint32_t r = s.rows; r >= 1; --r)
    if ((c = result(var_remove_from_current(kMatSlot, s.real_at(r, k))))) return c;
  return var_mat_set_dims(s.rows, s.columns - 1);
}
