// RanSamp#(: picks from a list, with or without replacement.
#include <cstring>
#include <vector>

#include "firmware/calc/calc_num.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/calc/random/random.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/workblock/workblock.h"

namespace {

// The source list released, the error in result.
int fail(CalcValue* list, CalcValue* result, const uint8_t* err) {
  // The error is copied out before the list is released, because err may point into the list value
  // itself, as it does when the source is an error.
  calc_fail(result, err);
  val_free_temp(list);
  return 0;
}

int fail_code(CalcValue* list, CalcValue* result, uint8_t code) {
  val_free_temp(list);
  return calc_fail_code(result, code);
}

// r = RanInt#(1, pool) - 1, or 0 for a pool of one.
int pick(uint32_t pool, uint32_t* r, BcdReal* err) {
  *r = 0;
  // ran_int refuses equal bounds with error 76, so a pool of one is answered here, without using
  // up a draw.
  if (pool == 1) return 1;
  const BcdReal one = calc_real_u32(1), top = calc_real_u32(pool);
  BcdReal v;
  if (!ran_int(&one, &top, &v)) return *err = v, 0;
  *r = num_to_uint32(&v) - 1;
  return 1;
}

}  // namespace

int ran_samp(CalcValue* list, const BcdReal* n, const BcdReal* m, CalcValue* result) {
  if (val_is_error(list->b)) return fail(list, result, list->b);
  if (val_kind(list) != ValKind::List) return fail_code(list, result, 66);
  if (uint8_t code = calc_check_int(n, 1, 999)) return fail_code(list, result, code);
  const BcdReal zero{};
  if (uint8_t code = calc_check_int(m ? m : &zero, 0, 1)) return fail_code(list, result, code);
  const uint32_t picks = num_to_uint32(n), count = val_count(list);
  const bool unique = m && num_to_uint32(m) == 1;
  // This also keeps the pool from running empty: with 5 elements at most 5 unique picks are made,
  // so left is at least 1 at each of them.
  if (unique && picks > count) return fail_code(list, result, 16);
  const uint8_t* src = val_block(list);
  const bool cplx = mat_is_cplx(list);
  CalcValue out;
  if (!src || !mat_new(&out, kValListKind, picks, 1, cplx)) return fail_code(list, result, 4);
  std::vector<uint16_t> pool;
  // The pool holds the indices not yet picked and stays empty when repeats are allowed.
  for (uint32_t i = 0; unique && i < count; ++i) pool.push_back(static_cast<uint16_t>(i));
  uint32_t left = count;
  bool any_complex = false;
  for (uint32_t i = 0; i < picks; ++i) {
    uint32_t r;
    BcdReal err;
    if (!pick(left, &r, &err)) return mat_free_block(&out), fail(list, result, err.bytes);
    if (mat_poll_break()) return mat_free_block(&out), fail_code(list, result, 1);
    uint32_t taken = r;
    if (unique) {
      // r is a position in the pool, not in the list. With pool {0, 1, 2}, r = 1 takes index 1 and
      // leaves {0, 2}; a second r = 1 then takes index 2.
      taken = pool[r];
      pool.erase(pool.begin() + r);
      --left;
    }
    uint8_t* dst = val_block(&out);
    std::memcpy(dst + 12 * i, src + 12 * taken, 12);
    // A complex block holds all real parts first, then all imaginary parts. With 5 source elements
    // and 2 picks, source element 3 has its imaginary part in slot 8, and pick 0 stores it in slot
    // 2.
    if (cplx) std::memcpy(dst + 12 * (picks + i), src + 12 * (count + taken), 12);
    any_complex |= val_is_complex(src + 12 * taken) != 0;
  }
  // The imaginary parts fill the second half, so cutting the block to picks * 12 bytes loses none
  // of the real parts.
  if (cplx && !any_complex) {
    // No pick carries the mark: the block shrinks to the real parts.
    const uint32_t h = var_realloc(val_handle(&out), picks * 12);
    if (!h) return fail_code(list, result, 4);  // the block is gone
    val_set_ref(&out, kValListKind, static_cast<uint16_t>(picks), 1, h, false);
  }
  // src points into the list's block, so the release has to wait until the last element is copied.
  val_free_temp(list);
  *result = out;
  return 1;
}
