#include "firmware/calc/value_fill.h"

#include <cstring>

#include "firmware/number/typed/typed_block.h"

namespace {

// kind: 0x20 or 0x30; the record's complex mark follows the value's, and
// imaginary parts are written whenever either side is complex.
int fill(const CalcValue* value, ListRef* rec, uint8_t kind) {
  if (val_is_error(rec->b)) return 1;
  CalcValue v{};
  std::memcpy(v.b, rec->b, 12);
  const uint32_t n = val_count(&v);
  uint8_t* block = val_block(&v);
  if (!block) return 1;
  const bool value_cplx = val_is_complex(value->b) != 0;
  const bool parts = value_cplx || val_is_complex(rec->b);
  for (uint32_t k = 0; k < n; ++k) {
    std::memcpy(block + 12 * k, value->b, 12);
    if (!value_cplx) block[12 * k] &= 0x7F;
    if (parts) {
      if (value_cplx) std::memcpy(block + 12 * (n + k), value->b + 12, 12);
      else std::memset(block + 12 * (n + k), 0, 12);
    }
  }
  rec->b[0] = static_cast<uint8_t>(kind | (value_cplx ? 0x80 : 0));
  return 1;
}

}  // namespace

int list_fill(const CalcValue* value, ListRef* list) { return fill(value, list, kValListKind); }

int mat_fill(const CalcValue* value, ListRef* matrix) { return fill(value, matrix, kValMatrixKind); }
