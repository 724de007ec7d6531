// The unit matrix and Dim.
#include <cstring>

#include "firmware/number/integer/num_integer.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/work/num_work.h"
#include "firmware/number/workblock/work_blocks.h"

namespace {

void store_count(uint32_t n, uint8_t* dst) {
  BcdWork w;
  num_work_from_uint32(&w, n);
  num_from_work(&w, reinterpret_cast<BcdReal*>(dst));
}

}  // namespace

CalcValue* val_identity(const CalcValue* x, CalcValue* r) {
  if (val_pass_error(x, nullptr, r)) return r;
  if (val_is_aggregate(x)) return val_fail(x, nullptr, r, 62);
  int32_t n = 0;
  if (uint16_t code = val_small_int(x, &n)) return val_fail(x, nullptr, r, code);
  // The largest side, 999, needs 998001 entries or 11976012 bytes, which fits the 32-bit size.
  if (n <= 0 || n > 999) return val_fail(x, nullptr, r, 16);
  const uint32_t size = static_cast<uint32_t>(n) * n;
  uint32_t h = var_alloc(size * 12);
  if (!h) return val_fail(x, nullptr, r, 4);
  auto* dst = static_cast<uint8_t*>(var_work_block_ptr(h));
  std::memset(dst, 0, size * 12);
  uint8_t one[12];
  store_count(1, one);
  // The cleared block already reads as zeros, so just the diagonal is written: for n = 3 these are
  // entries 0, 4 and 8.
  for (int32_t k = 0; k < n; ++k) std::memcpy(dst + 12 * (k * n + k), one, 12);
  val_set_ref(r, kValMatrixKind, static_cast<uint16_t>(n), static_cast<uint16_t>(n), h, false);
  return r;
}

CalcValue* val_dim(const CalcValue* x, CalcValue* r) {
  if (val_pass_error(x, nullptr, r)) return r;
  ValKind k = val_kind(x);
  if (k == ValKind::List) {
    // The count is read before val_consume, since x and r may be the same record.
    uint32_t n = val_rows(x);
    val_consume(x, r);
    std::memset(r->b, 0, 12);
    store_count(n, r->b);
    return r;
  }
  if (k != ValKind::Matrix) return val_fail(x, nullptr, r, 62);
  const uint16_t rows = val_rows(x), cols = val_cols(x);
  // The operand's block is resized in place when x is the result record and its handle is a work
  // block (kind 0); otherwise the operand's block is left alone and a new one is allocated.
  const uint32_t own = x == r && var_pointer_kind(val_handle(x)) == 0 ? val_handle(x) : 0;
  uint32_t h = own ? var_realloc(own, 24) : var_alloc(24);
  // A failed resize has already freed the block, so the error is written directly instead of
  // through val_fail.
  if (!h) {
    std::memset(r->b, 0, 12);
    val_set_err(r, 4);
    return r;
  }
  auto* dst = static_cast<uint8_t*>(var_work_block_ptr(h));
  store_count(rows, dst);
  store_count(cols, dst + 12);
  val_set_ref(r, kValListKind, 2, 0, h, false);
  return r;
}
