// The result matrices of the Equation application and the number tables as
// operands, copied into work blocks. A table keeps only its complete rows.
#include <cstring>

#include "expr_operand_workers.h"
#include "firmware/expr/statement/cmd_statement.h"
#include "firmware/expr/sysvars/sysvar_workers.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/workblock/workblock.h"
#include "registry/error_codes.h"

namespace {
constexpr uint32_t kSlot = 12;

int matrix_number(uint16_t code) {
  switch (code) {
    case 0x7F60:
      return 32;  // Sim Coef
    case 0x7F61:
      return 30;  // Ply Coef
    case 0x7F62:
      return 33;  // Sim Result
    case 0x7F63:
      return 31;  // Ply Result
    case 0x7F90:
      return 35;  // F Result
    case 0x7F94:
      return 36;  // R Result
    default:
      return -1;
  }
}

bool row_complete(const uint8_t* block, uint32_t row, uint32_t cols) {
  for (uint32_t c = 0; c < cols; ++c)
    if (val_is_error(block + kSlot * (row * cols + c))) return false;
  return true;
}

// The rows of a number table without an error element, real and imaginary parts alike.
int copy_complete_rows(CalcValue* item, TupleValue* value) {
  const uint8_t* block = val_block(item);
  const uint32_t rows = val_rows(item), cols = val_cols(item), count = rows * cols;
  const bool complex = val_is_complex(item->b);
  uint32_t kept = 0;
  for (uint32_t r = 0; r < rows; ++r) kept += row_complete(block, r, cols) ? 1 : 0;
  if (kept == 0) return expr_worker_fail(value, ERR_IMPROPER_NUMBER_OF_ELEMENTS);
  const uint32_t handle = var_alloc(kSlot * kept * cols * (complex ? 2 : 1));
  auto* to = handle ? static_cast<uint8_t*>(var_work_block_ptr(handle)) : nullptr;
  if (!to) return expr_worker_fail(value, ERR_MEMORY);
  uint32_t k = 0;
  for (uint32_t r = 0; r < rows; ++r) {
    if (!row_complete(block, r, cols)) continue;
    std::memcpy(to + kSlot * k * cols, block + kSlot * r * cols, kSlot * cols);
    if (complex) std::memcpy(to + kSlot * (kept * cols + k * cols), block + kSlot * (count + r * cols), kSlot * cols);
    ++k;
  }
  std::memset(value->b, 0, sizeof value->b);
  val_set_ref(tuple_calc(value), kValMatrixKind, static_cast<uint16_t>(kept), static_cast<uint16_t>(cols), handle,
              complex);
  return 1;
}
}  // namespace

int expr_result_matrix(TupleValue* value, Token* token) {
  const uint16_t code = tok_code(token);
  const int number = matrix_number(code);
  if (number < 0) return expr_worker_fail(value, ERR_SYSTEM);
  CalcValue item;
  if (!expr_fetch_variable_item(1, static_cast<uint8_t>(number), &item)) return expr_worker_fail(value, item.b[1]);
  if (code == 0x7F90 || code == 0x7F94) return copy_complete_rows(&item, value);
  if (!expr_copy_to_work_block(&item)) return expr_worker_fail(value, item.b[1]);
  std::memset(value->b, 0, sizeof value->b);
  std::memcpy(value->b, item.b, sizeof item.b);
  return 1;
}
