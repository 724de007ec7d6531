// Stored matrices and vectors as values, and their copies in work blocks.
#include <cstring>

#include "firmware/expr/cmdline/notebook_services.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/statement/cmd_statement.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/calc_ram.h"
#include "registry/error_codes.h"

namespace {
// Turns a stored matrix or vector into a value that refers to its elements in main memory, and
// copies such values into work blocks. A fetch copies no elements, so a write through the value,
// as Fill( does, changes the stored item itself. A caller that needs elements of its own runs
// expr_copy_to_work_block on the value afterwards.
constexpr uint32_t kHeader = 16, kSlot = 12;
constexpr uint8_t kAnsToken = 0xC0;
}  // namespace

int expr_fetch_variable_item(int is_matrix, uint8_t code, CalcValue* out) {
  if (code >= 100) return expr_set_error(out, ERR_OUT_OF_DOMAIN);
  char name[9] = {};
  var_matvct_item_name(code, is_matrix, name);
  MmItemInfo info;
  if (!name[0] || mm_find_item("main", name, &info) != MM_OK || info.size < kHeader)
    return expr_set_error(out, ERR_NO_DATA);
  const uint8_t* item = mm_area() + info.data;
  // Rows and columns are stored low byte first: 2C 01 is 300.
  const uint16_t rows = static_cast<uint16_t>(item[8] | item[9] << 8);
  const uint16_t cols = static_cast<uint16_t>(item[10] | item[11] << 8);
  // Complexity is read from the size alone: a real 3 by 2 item takes 16 + 12 * 6 = 88 bytes, and
  // any other size counts as complex.
  const bool complex = info.size != kHeader + kSlot * uint32_t{rows} * cols;
  std::memset(out->b, 0, sizeof out->b);
  val_set_ref(out, kValMatrixKind, rows, cols, hnd_from_ptr(item + kHeader), complex);
  return 1;
}

int expr_fetch_matrix_or_vector(uint8_t token, uint8_t code, int is_matrix, CalcValue* out) {
  if (token == kAnsToken && (g_setup_record[SETUP_EVAL_FLAGS] & kEvalCommandLine)) {
    if (notr_ans_matrix(out, !is_matrix)) return 1;
    return expr_set_error(out, ERR_NO_DATA);
  }
  return expr_fetch_variable_item(is_matrix, code, out);
}
int expr_fetch_matrix(uint8_t token, uint8_t code, CalcValue* out) {
  return expr_fetch_matrix_or_vector(token, code, 1, out);
}
int expr_fetch_vector(uint8_t token, uint8_t code, CalcValue* out) {
  return expr_fetch_matrix_or_vector(token, code, 0, out);
}

int expr_copy_to_work_block(CalcValue* value) {
  const uint8_t* from = val_block(value);
  const uint32_t bytes = kSlot * val_count(value) * (val_is_complex(value->b) ? 2 : 1);
  // An empty value allocates nothing and so ends in the memory error below.
  const uint32_t handle = bytes ? var_alloc(bytes) : 0;
  uint8_t* to = handle ? static_cast<uint8_t*>(var_work_block_ptr(handle)) : nullptr;
  if (!from || !to) {
    if (handle) var_free(handle);
    return expr_set_error(value, ERR_MEMORY);
  }
  std::memcpy(to, from, bytes);
  // The value now refers to the copy: its handle goes into bytes 8 to 11, low byte first. The
  // block is not freed here on success.
  for (int k = 0; k < 4; ++k) value->b[8 + k] = static_cast<uint8_t>(handle >> (8 * k));
  return 1;
}
