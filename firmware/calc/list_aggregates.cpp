// Sum, Prod, Cuml and Percent of a list: each step through the typed
// operations, the running value tidied with the trailing-digit rounding.
#include <cstring>

#include "firmware/calc/calc_commands.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"
#include "firmware/storage/workblock/workblock.h"

namespace {

using Step = CalcValue* (*)(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode);

// The real value 10^e (e of 0..9).
CalcValue power_of_ten(int e) {
  CalcValue v{};
  v.b[0] = 0x10;
  v.b[1] = static_cast<uint8_t>(e << 4 | 1);
  return v;
}

// The list's block and count, or an error code (9 count outside 1..999,
// 4 no block).
uint16_t open_list(const CalcValue& a, const uint8_t** block, uint32_t* n) {
  *n = val_count(&a);
  if (*n < 1 || *n > 999) return 9;
  *block = val_block(&a);
  return *block ? 0 : 4;
}

// acc = acc (step) each element, trimmed after every step; stops at the
// first error value, left in acc. With out, each running value is stored
// there as element k of an n-element block (imaginary parts at n + k).
void fold(const CalcValue& a, const uint8_t* block, uint32_t n, Step step, CalcValue* acc, uint8_t* out) {
  for (uint32_t k = 0; k < n; ++k) {
    CalcValue x, t;
    val_elem_get(&a, block, k, &x);
    step(acc, &x, &t, 0);
    val_trim_digits(&t, acc);
    if (val_is_error(acc->b)) return;
    if (!out) continue;
    std::memcpy(out + 12 * k, acc->b, 12);
    if (val_is_complex(a.b)) {
      if (val_is_complex(acc->b)) std::memcpy(out + 12 * (n + k), acc->b + 12, 12);
      else std::memset(out + 12 * (n + k), 0, 12);
    }
  }
}

// Sum or Prod: one value from acc's start.
CalcValue* reduce(const CalcValue* a, CalcValue* r, Step step, CalcValue start) {
  const CalcValue A = *a;
  const uint8_t* block;
  uint32_t n;
  if (uint16_t e = open_list(A, &block, &n)) return val_fail(a, nullptr, r, e);
  fold(A, block, n, step, &start, nullptr);
  val_consume(a, r);
  *r = start;
  return r;
}

// A new list of n elements from block h; the operand consumed.
CalcValue* hand_out(const CalcValue* a, CalcValue* r, uint32_t h, uint32_t n, bool cplx) {
  val_consume(a, r);
  std::memset(r->b, 0, sizeof r->b);
  val_set_ref(r, 0x20, static_cast<uint16_t>(n), 1, h, cplx);
  return r;
}

CalcValue* fail_freeing(const CalcValue* a, CalcValue* r, uint32_t h, const CalcValue& err) {
  var_free(h);
  return val_fail_with(a, nullptr, r, err);
}

}  // namespace

CalcValue* list_sum(const CalcValue* a, CalcValue* r) { return reduce(a, r, val_add, CalcValue{}); }

CalcValue* list_prod(const CalcValue* a, CalcValue* r) { return reduce(a, r, val_mul, power_of_ten(0)); }

CalcValue* list_cuml(const CalcValue* a, CalcValue* r) {
  const CalcValue A = *a;
  const uint8_t* block;
  uint32_t n;
  if (uint16_t e = open_list(A, &block, &n)) return val_fail(a, nullptr, r, e);
  const bool cplx = val_is_complex(A.b);
  const uint32_t h = var_alloc(n * 12 * (cplx ? 2 : 1));
  if (!h) return val_fail(a, nullptr, r, 4);
  CalcValue sum{};
  fold(A, val_block(&A), n, val_add, &sum, static_cast<uint8_t*>(var_work_block_ptr(h)));
  if (val_is_error(sum.b)) return fail_freeing(a, r, h, sum);
  return hand_out(a, r, h, n, cplx);
}

CalcValue* list_percent(const CalcValue* a, CalcValue* r) {
  const CalcValue A = *a;
  const CalcValue hundred = power_of_ten(2);
  const uint8_t* block;
  uint32_t n;
  if (uint16_t e = open_list(A, &block, &n)) return val_fail(a, nullptr, r, e);
  if (val_is_complex(A.b)) return val_fail(a, nullptr, r, 25);
  for (uint32_t k = 0; k < n; ++k) {
    BcdReal x;
    std::memcpy(x.bytes, block + 12 * k, 12);
    int s = num_sign(&x);  // zero compared with x: greater means x < 0
    if (s == kNum3FirstGreater || s == kNum3Error) return val_fail(a, nullptr, r, 16);
  }
  const uint32_t h = var_alloc(n * 12);
  if (!h) return val_fail(a, nullptr, r, 4);
  CalcValue sum{};
  fold(A, val_block(&A), n, val_add, &sum, nullptr);
  if (val_is_error(sum.b)) return fail_freeing(a, r, h, sum);
  for (uint32_t k = 0; k < n; ++k) {
    CalcValue x, q, t, p;
    val_elem_get(&A, val_block(&A), k, &x);
    val_div(&x, &sum, &q, 0);
    val_trim_digits(&q, &t);
    val_mul(&t, &hundred, &p, 0);
    if (val_is_error(p.b)) return fail_freeing(a, r, h, p);
    std::memcpy(static_cast<uint8_t*>(var_work_block_ptr(h)) + 12 * k, p.b, 12);
  }
  return hand_out(a, r, h, n, false);
}
