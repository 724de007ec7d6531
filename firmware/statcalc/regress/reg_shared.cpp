/*
 * Builds, checks, rounds and frees the lists that workers hand back in a slot. A slot holds either
 * a reference to a work block or an error value, so a failure after reg_new_list goes through
 * reg_drop_list, which frees the block before the reference is overwritten; reg_fail alone would
 * lose the handle. The small solver works on copies of its input in blocks of its own.
 */
#include "firmware/statcalc/regress/reg_shared.h"

#include <cstring>
#include <initializer_list>

#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_services.h"
#include "firmware/storage/workblock/workblock.h"

int reg_fail(ListRef* slot, uint16_t code) { return reg_fail_with(slot, reg::error(code)); }

int reg_fail_with(ListRef* slot, const BcdReal& x) {
  std::memcpy(slot->b, x.bytes, 12);
  return 0;
}

uint32_t reg_new_list(uint32_t count, ListRef* slot) {
  const uint32_t h = var_alloc(12 * count);
  if (!h) return 0;
  std::memset(var_work_block_ptr(h), 0, 12 * count);
  CalcValue v{};
  val_set_ref(&v, kValListKind, static_cast<uint16_t>(count), 1, h, false);
  *slot = reg::listref_of(v);
  return h;
}

BcdReal* reg_list_elements(const ListRef* slot) {
  const CalcValue v = reg::value_of(*slot);
  return reinterpret_cast<BcdReal*>(val_block(&v));
}

int reg_drop_list(ListRef* slot, const BcdReal& error) {
  const BcdReal kept = error;  // it may be an element of the list freed here
  var_free(listref_handle(*slot));
  return reg_fail_with(slot, kept);
}

uint16_t reg_check_lists(const ListRef* x, const ListRef* y, const ListRef* freq) {
  // Error values are looked for in all three lists before complex ones, so a complex x with error
  // 4 in y gives 4, not 25.
  for (const ListRef* l : {x, y, freq})
    if (l && val_is_error(l->b)) return l->b[1];
  for (const ListRef* l : {x, y, freq})
    if (l && val_is_complex(l->b)) return 25;
  return 0;
}

int reg_trim_list(ListRef* slot) {
  BcdReal* e = reg_list_elements(slot);
  for (uint32_t i = 0; i < listref_count(*slot); ++i) {
    e[i] = reg::fx(reg::kFnTrim, e[i]);
    if (reg::is_error(e[i])) return reg_drop_list(slot, e[i]);
  }
  return 1;
}

uint16_t reg_solve_small(uint32_t n, const BcdReal* m, const BcdReal* r, BcdReal* x) {
  const uint32_t hm = var_alloc(12 * n * n);
  // A failed first allocation skips the second, so hr alone tells whether both blocks exist; n = 3
  // takes 108 and 36 bytes.
  const uint32_t hr = hm ? var_alloc(12 * n) : 0;
  uint16_t code = 4;
  CalcValue a{}, b{}, c{};
  if (hr) {
    std::memcpy(var_work_block_ptr(hm), m, 12 * n * n);
    std::memcpy(var_work_block_ptr(hr), r, 12 * n);
    val_set_ref(&a, kValMatrixKind, static_cast<uint16_t>(n), static_cast<uint16_t>(n), hm, false);
    val_set_ref(&b, kValMatrixKind, static_cast<uint16_t>(n), 1, hr, false);
    code = reg_solve(n, &a, &b, &c);
    // The solution is copied out before its block is freed, and a handle without the work flag is
    // left alone.
    const uint32_t hc = val_kind(&c) == ValKind::Matrix ? val_handle(&c) : 0;
    if (!code) std::memcpy(x, val_block(&c), 12 * n);
    if (hc & kWorkHandleFlag) var_free(hc);
  }
  if (hr) var_free(hr);
  if (hm) var_free(hm);
  return code;
}

// Guards may nest, since each puts back the value it found and scopes end in reverse order.
RegExactOff::RegExactOff() : saved_(g_setup_record[SETUP_EXACT_RESULTS]) { g_setup_record[SETUP_EXACT_RESULTS] = 0; }
RegExactOff::~RegExactOff() { g_setup_record[SETUP_EXACT_RESULTS] = saved_; }
