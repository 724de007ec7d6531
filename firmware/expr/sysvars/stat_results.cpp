// Statistics results as operands: one value of the result store by its
// token, and the mode list (Mod).
#include <cstring>

#include "expr_operand_workers.h"
#include "firmware/expr/sysvars/stat_result_index.h"
#include "firmware/expr/sysvars/sysvar_workers.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/statresult/statresult.h"
#include "firmware/storage/workblock/workblock.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kModeList = 1;  // "STATV1" holds the modes

}  // namespace

int stat_result_index_of(uint16_t token) {
  for (int k = 0; k < kStatResultIndexCount; ++k)
    if (StatResultIndexTable[k].token == token) return StatResultIndexTable[k].index;
  return -1;
}

int expr_stat_result(TupleValue* value, Token* token) {
  const int index = stat_result_index_of(tok_code(token));
  if (index < 0) return expr_worker_fail(value, ERR_NO_DATA);
  CalcValue result = {};
  // A failed read and an error value held in the store both end as ERR_NO_DATA, so the stored code
  // is not passed on.
  if (var_stat_result_value(index, &result) < 0 || val_is_error(&result)) return expr_worker_fail(value, ERR_NO_DATA);
  std::memset(value->b, 0, sizeof value->b);
  std::memcpy(value->b, result.b, sizeof result.b);
  return 1;
}

// Copies the mode list into a new work block of 12-byte elements and answers with a reference to
// it, n rows by one column.
int expr_stat_mode_list(TupleValue* value) {
  const uint32_t n = var_list_dim(kStatvCode, kModeList);
  if (n == 0) return expr_worker_fail(value, ERR_NO_DATA);
  const uint32_t handle = var_alloc(12 * n);
  // Handle 0 means that nothing was allocated, so it is not turned into a pointer.
  auto* block = handle ? static_cast<uint8_t*>(var_work_block_ptr(handle)) : nullptr;
  if (!block) return expr_worker_fail(value, ERR_MEMORY);
  for (uint32_t k = 0; k < n; ++k) {
    CalcValue e;
    // List elements count from 1 and block slots from 0: k = 2 reads element 3 and writes it at
    // byte 24.
    if (var_list_get(kStatvCode, kModeList, k + 1, &e) != 0) {
      // Until val_set_ref puts the handle into the value, nothing else knows the block, so an
      // early return has to free it.
      var_free(handle);
      return expr_worker_fail(value, ERR_SYSTEM);
    }
    std::memcpy(block + 12 * k, e.b, 12);
  }
  std::memset(value->b, 0, sizeof value->b);
  val_set_ref(tuple_calc(value), kValListKind, static_cast<uint16_t>(n), 1, handle, false);
  return 1;
}
