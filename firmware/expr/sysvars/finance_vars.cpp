// The financial variables as operands: the values of a current "fina_mem"
// in "@FINANCE", read from the item as it stands.
#include <cstring>

#include "expr_operand_workers.h"
#include "firmware/expr/sysvars/sysvar_workers.h"
#include "firmware/storage/finaitem/fina_item.h"
#include "registry/error_codes.h"

namespace {
// n, I%, PV, PMT, FV, P/Y, C/Y: the value's place in the record, or -1.
int finance_slot(uint16_t code) {
  if (code >= 0x7F64 && code <= 0x7F68) return code - 0x7F64;
  if (code == 0x7FCC || code == 0x7FCD) return 5 + code - 0x7FCC;
  return -1;
}
}  // namespace

int expr_finance_var(TupleValue* value, Token* token) {
  const int slot = finance_slot(tok_code(token));
  if (slot < 0) return expr_worker_fail(value, ERR_SYSTEM);
  // A stale item reads as a missing one.
  uint8_t real[12];
  if (!fina_mem_read_real(slot, real)) return expr_worker_fail(value, ERR_NO_DATA);
  std::memset(value->b, 0, sizeof value->b);
  std::memcpy(value->b, real, 12);
  return 1;
}
