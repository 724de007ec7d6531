// Matrix items as a whole and element by element: dimensions, reading and
// storing elements, creation, replacement and copies.
#include <cstring>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/matrices/mat_internal.h"
#include "firmware/storage/vars/vars.h"

namespace {
// Reads, changes, creates and copies matrix items, whose bytes are a 16-byte header, 12-byte real
// parts row by row and, in a complex matrix, the imaginary parts in the same order. Element
// operations call mat_select first, which makes the item current and fills a MatShape, then work
// on the current item at offsets taken from that shape, so no other item may be selected in
// between. Creation, replacement and copying work by item name instead. Reads count positions from
// 1 and writes from 0, which is why the same offset appears with + 1 in reads.
bool ok(int code) { return code >= 0 && code <= 2; }

// A failed read gives an empty vector, so the caller tells failure from success by comparing the
// length with the size it asked for.
std::vector<uint8_t> current_bytes(uint32_t size) {
  std::vector<uint8_t> bytes(size);
  if (size && var_read_current(1, size, bytes.data())) bytes.clear();
  return bytes;
}

const char* name_of(uint8_t code, int matrix, char out[9]) {
  std::memset(out, 0, 9);
  return var_matvct_item_name(code, matrix, out);
}
}  // namespace

int var_mat_dims(uint8_t code, uint32_t* rows, uint32_t* columns, int matrix) {
  // Both outputs are cleared before the look-up, so a caller that ignores the code sees a 0 by 0
  // matrix on failure.
  if (rows) *rows = 0;
  if (columns) *columns = 0;
  MatShape s;
  int c = mat_select(code, matrix, &s);
  if (c) return c;
  if (rows) *rows = s.rows;
  if (columns) *columns = s.columns;
  return 0;
}

int var_mat_get(uint8_t code, CalcValue* out, uint32_t r, uint32_t col, int matrix) {
  if (!out) return VAR_NO_ITEM_NAME;
  MatShape s;
  int c = mat_select(code, matrix, &s);
  if (c) return c;
  // Positions outside the matrix would read other elements or past the item.
  if (r < 1 || col < 1 || r > s.rows || col > s.columns) return MAT_POSITION;
  // real_at counts from 0 and the read from 1. In a 2 by 3 matrix element (2,1) is at 16 + 12 * 3
  // = 52 and is read from 53; its imaginary part is at 124, 72 bytes further on.
  if ((c = var_read_current(s.real_at(r, col) + 1, kMatSlot, out->b))) return c;
  if (s.complex) {
    if ((c = var_read_current(s.imag_at(r, col) + 1, kMatSlot, out->b + 12))) return c;
  } else {
    // A real matrix stores no second half, so it is zeroed here and the caller does not get what
    // its buffer held before.
    std::memset(out->b + 12, 0, 12);
  }
  // A damaged item may hold bytes that read as a list or matrix reference;
  // an element is a number or an error value, never a reference.
  const auto reference = [](const uint8_t* part) {
    const ValKind k = val_kind(part);
    return k == ValKind::List || k == ValKind::Matrix;
  };
  if (reference(out->b) || (s.complex && reference(out->b + 12))) return VAR_READ_PAST_END;
  // The conversion works on the caller's copy; the stored element keeps its form.
  if (g_setup_record[SETUP_EXACT_RESULTS] == 0) {
    val_surd_to_plain(out);
    val_reduce_fractions(out, out);
  }
  return 0;
}

// Returns 1 only when exactly one element of the current item is complex. The first byte of each
// real part decides, so the imaginary area is not read. A second complex element, none at all, or
// a failed read gives 0 and leaves the outputs untouched.
int var_mat_sole_complex(uint32_t rows, uint32_t columns, uint32_t* row, uint32_t* column) {
  uint32_t found_r = 0, found_c = 0;
  for (uint32_t r = 1; r <= rows; ++r) {
    for (uint32_t c = 1; c <= columns; ++c) {
      uint8_t b0 = 0;
      if (var_read_current(kMatHeader + kMatSlot * ((r - 1) * columns + c - 1) + 1, 1, &b0)) return 0;
      if (!val_is_complex(&b0)) continue;
      if (found_r) return 0;
      found_r = r, found_c = c;
    }
  }
  if (!found_r) return 0;
  if (row) *row = found_r;
  if (column) *column = found_c;
  return 1;
}

int var_mat_store_element(uint8_t code, uint32_t r, uint32_t col, const CalcValue* value, int matrix) {
  if (!value) return VAR_NO_ITEM_NAME;
  MatShape s;
  int c = mat_select(code, matrix, &s);
  if (c) return c;
  if (r < 1 || col < 1 || r > s.rows || col > s.columns) return MAT_POSITION;
  bool complex_value = val_is_complex(value->b);
  // The first complex value in a real matrix adds an imaginary area for all elements at the end of
  // the item: 72 bytes at offset 88 for 2 by 3. Rows and columns stay the same, so the offsets in
  // s remain valid afterwards.
  if (!s.complex && complex_value) {
    if (mat_free_memory() < uint64_t{kMatSlot} * s.cells()) return MAT_POSITION;
    if ((c = var_grow_current(kMatSlot * s.cells(), s.size))) return c;
  } else if (s.complex && !complex_value) {
    uint32_t only_r = 0, only_c = 0;
    // A real value that replaces the only complex element makes the imaginary area needless, so it
    // is cut off. This scan must run before the write below, while the old element is still there
    // to be found.
    if (var_mat_sole_complex(s.rows, s.columns, &only_r, &only_c) && only_r == r && only_c == col) {
      c = var_remove_from_current(s.size - s.real_at(s.rows + 1, 1), s.real_at(s.rows + 1, 1));
      if (c) return c;
    }
  }
  c = var_write_current(kMatSlot, value->b, s.real_at(r, col));
  if (ok(c) && complex_value) c = var_write_current(kMatSlot, value->b + 12, s.imag_at(r, col));
  // Codes 1 and 2 from the write count as success here and are reported as 0.
  return ok(c) ? 0 : c;
}

int var_mat_store_run(uint8_t code, uint32_t r, uint32_t col, uint32_t count, const uint8_t* reals, int matrix) {
  if (!reals) return VAR_NO_ITEM_NAME;
  MatShape s;
  int c = mat_select(code, matrix, &s);
  if (c) return c;
  if (s.complex) return MAT_RUN_COMPLEX;
  // The run is measured from its start cell in row order. In a 2 by 3 matrix a run from (1,3) has
  // 2 cells before it, so a count of 4 just fits and 5 is refused. The sum is 64-bit so that a
  // huge count cannot wrap round.
  if (r < 1 || col < 1 || count < 1 || r > s.rows || col > s.columns ||
      uint64_t{(r - 1) * s.columns + col - 1} + count > s.cells())
    return MAT_POSITION;
  // Every value is checked before the single write, so a complex value late in the run cannot
  // leave the matrix half filled.
  for (uint32_t k = 0; k < count; ++k)
    if (val_is_complex(reals + kMatSlot * k)) return MAT_RUN_COMPLEX;
  c = var_write_current(kMatSlot * count, reals, s.real_at(r, col));
  return ok(c) ? 0 : c;
}

int var_mat_create(uint8_t code, uint32_t rows, uint32_t columns, int matrix) {
  char name[9];
  name_of(code, matrix, name);
  if (var_find_by_kind(kVarKindMatrix, name, nullptr) == 0) return MAT_EXISTS;
  // The limit also keeps the size below within 32 bits: 999 by 999 needs 11,976,028 bytes.
  if (rows > kMatMaxDim || columns > kMatMaxDim) return MAT_SHAPE;
  std::vector<uint8_t> bytes(kMatHeader + kMatSlot * rows * columns, 0);
  // Dimensions are stored low byte first: 300 rows become 44 and 1.
  bytes[8] = static_cast<uint8_t>(rows), bytes[9] = static_cast<uint8_t>(rows >> 8);
  bytes[10] = static_cast<uint8_t>(columns), bytes[11] = static_cast<uint8_t>(columns >> 8);
  int c = var_create_item(kVarKindMatrix, name, static_cast<uint32_t>(bytes.size()), bytes.data());
  // The name was not found above, so this removes only what a failed creation may have left
  // behind.
  if (c) var_delete(kVarKindMatrix, name);
  return c;
}

int var_mat_create_vector(uint8_t code, uint32_t rows, uint32_t columns) {
  if (rows != 1 && columns != 1) return MAT_SHAPE;
  return var_mat_create(code, rows, columns, 0);
}

// Leaves a zero-filled item of the given shape; the elements of an item already there are not
// kept. The shape is checked before the delete, so a refused shape leaves the old item alone.
int var_mat_ensure(uint8_t code, uint32_t rows, uint32_t columns, int matrix) {
  char name[9];
  name_of(code, matrix, name);
  if (rows > kMatMaxDim || columns > kMatMaxDim) return MAT_SHAPE;
  uint32_t size = 0;
  if (var_find_by_kind(kVarKindMatrix, name, &size) == 0) {
    // The old item's bytes count as free because it goes first. A new 2 by 3 matrix needs 88
    // bytes, so an old item of 52 and 36 free bytes are enough.
    if (uint64_t{mat_free_memory()} + size < kMatHeader + uint64_t{kMatSlot} * rows * columns) return MAT_NO_ROOM;
    var_delete(kVarKindMatrix, name);
  }
  return var_mat_create(code, rows, columns, matrix);
}

int var_mat_copy(uint8_t code, int matrix, uint8_t target, int target_matrix) {
  char source[9], dest[9];
  name_of(code, matrix, source);
  name_of(target, target_matrix, dest);
  uint32_t size = 0, dest_size = 0;
  bool dest_exists = var_find_by_kind(kVarKindMatrix, dest, &dest_size) == 0;
  // The source is looked up after the target so that it is the current item when current_bytes
  // reads it.
  int c = var_find_by_kind(kVarKindMatrix, source, &size);
  if (c) {
    // Copying an absent source makes the target absent too, and the look-up code is still
    // returned.
    if (dest_exists) var_delete(kVarKindMatrix, dest);
    return c;
  }
  std::vector<uint8_t> bytes = current_bytes(size);
  if (bytes.size() != size) return VAR_READ_PAST_END;
  // Copying an item onto itself must stop here, before the target is deleted.
  if (std::strcmp(source, dest) == 0) return 0;  // ascii: fixed matrix item names
  if (dest_exists) {
    if (uint64_t{mat_free_memory()} + dest_size < size) return MAT_NO_ROOM;
    var_delete(kVarKindMatrix, dest);
  }
  c = var_create_item(kVarKindMatrix, dest, size, bytes.data());
  if (c) var_delete(kVarKindMatrix, dest);
  return c;
}

int var_mat_set_dims(uint32_t rows, uint32_t columns) {
  uint8_t dims[4] = {static_cast<uint8_t>(rows), static_cast<uint8_t>(rows >> 8), static_cast<uint8_t>(columns),
                     static_cast<uint8_t>(columns >> 8)};
  // Only the header changes here. The delete functions have already taken the cells out, so the
  // new dimensions describe the bytes that are left.
  int c = var_write_current(4, dims, 8);
  if (!ok(c)) return c;
  uint32_t size = 0;
  if ((c = var_current_info(nullptr, &size))) return c;
  uint64_t real_end = kMatHeader + uint64_t{kMatSlot} * rows * columns;
  if (size <= real_end) return 0;
  // An imaginary area that no element uses any more goes.
  for (uint32_t k = 0; k < rows * columns; ++k) {
    uint8_t b0 = 0;
    if ((c = var_read_current(kMatHeader + kMatSlot * k + 1, 1, &b0))) return c;
    if (val_is_complex(&b0)) return 0;
  }
  c = var_remove_from_current(size - static_cast<uint32_t>(real_end), static_cast<uint32_t>(real_end));
  return ok(c) ? 0 : c;
}
