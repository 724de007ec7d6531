// Radical simplification: trial division of the radicand by 2, 3, 5, 7 and
// then the 6k +- 1 wheel below 1000, which covers every radicand that a surd
// form can hold. A divisor found once is held pending; found again, the pair
// moves into the coefficient. The limit sqrt(m) + 1 is taken again after each
// factor, so the walk shrinks with m.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_util.h"
#include "firmware/number/exact/surd_terms.h"
#include "registry/error_codes.h"

namespace {

constexpr int32_t kLastDivisor = 1000;

// 2, 3, 5, 7, then +4 and +2 by turns (11, 13, 17, 19, 23, 25, ...).
int32_t next_divisor(int32_t d, bool* step4) {
  if (d < 7) return d == 2 ? 3 : d + 2;
  int32_t n = d + (*step4 ? 4 : 2);
  *step4 = !*step4;
  return n;
}

BcdWork work_of(int32_t n) {
  BcdWork w;
  exact_set_int(&w, n);
  return w;
}

// sqrt(m) + 1; a failing root leaves the limit at 0 so the walk ends.
BcdWork limit_of(const BcdWork* m) {
  BcdWork l = *m;
  if (num_work_sqrt(&l) != 0 || num_work_add(&l, &num_exact_constants[kExact1]) != 0)
    return exact_const(kExact0);
  return l;
}

}  // namespace

uint16_t num_exact_sqrt_simplify(BcdWork* c, BcdWork* r) {
  if (uint16_t code = num_work_error_code(r)) {
    *c = *r;
    return code;
  }
  if (exact_is_negative(r)) return num_work_set_error(c, ERR_MATH);
  if (exact_is_zero(r)) {
    *c = exact_const(kExact0);
    return 0;
  }
  // A radicand of 10^15 or more is no exact integer: the quotients would be
  // rounded. It stays as it is (and no term with it fits).
  if (!exact_int_exact(r)) return 0;
  BcdWork m = *r;
  *r = exact_const(kExact1);
  int32_t d = 2;
  bool step4 = true, pending = false;
  BcdWork limit = limit_of(&m);
  for (;;) {
    BcdWork dw = work_of(d);
    if (d >= kLastDivisor || bcd_compare(&dw, &limit) != kNumCmpLess) break;
    BcdWork q = m;
    num_work_div(&q, &dw);
    bcd_tidy(&q);
    if (!num_work_is_integer(&q)) {
      if (pending) num_work_mul(r, &dw);
      pending = false;
      d = next_divisor(d, &step4);
      continue;
    }
    m = q;
    if (pending) num_work_mul(c, &dw);
    pending = !pending;
    limit = limit_of(&m);
  }
  BcdWork dw = work_of(d);
  if (pending && bcd_compare(&m, &dw) == kNumCmpEqual) return num_work_mul(c, &dw);
  if (pending) num_work_mul(r, &dw);
  return num_work_mul(r, &m);
}
