// The regularised incomplete beta function on working values: the 23-digit
// form rounded once.
#include "firmware/statcalc/dist/special/beta_fine.h"
#include "firmware/statcalc/dist/special/dist_special.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "firmware/statcalc/dist/special/special_ops.h"
#include "registry/error_codes.h"

using namespace special;

namespace {
// 0 <= v <= 1 as the comparisons say (an error value is not).
bool unit(const BcdWork& v, const BcdWork& zero, const BcdWork& one) {
  const int lo = num_work_cmp_reg(&v, &zero), hi = num_work_cmp_reg(&v, &one);
  return (lo == kNumCmpGreater || lo == kNumCmpEqual) && (hi == kNumCmpLess || hi == kNumCmpEqual);
}
}  // namespace

uint16_t dist_beta_inc(const BcdWork* q, BcdWork* lower, const BcdWork* a, const BcdWork* b, const BcdWork* x,
                       BcdWork* upper) {
  // fixed: x + q may miss 1 by this much before the answer is Ma ERROR
  static const struct Consts { BcdWork zero{}, one = num("1"), consistency = num("1.5E-13"); } k;
  auto fail = [&](uint16_t code) { return num_work_set_error(lower, code); };
  if (!greater(*a, k.zero) || !greater(*b, k.zero)) return fail(ERR_OUT_OF_DOMAIN);
  if (!unit(*x, k.zero, k.one) || !unit(*q, k.zero, k.one)) return fail(ERR_OUT_OF_DOMAIN);
  // x + q - 1 through the plain adder: the alternative one would make the
  // small difference this looks for 0
  BcdWork drift = *x;
  num_work_add(&drift, q);
  num_work_sub(&drift, &k.one);
  if (greater(abs(drift), k.consistency)) return fail(ERR_MATH);
  if (num_work_sign(x) == kNumCmpEqual) return *lower = k.zero, *upper = k.one, 0;
  if (num_work_sign(q) == kNumCmpEqual) return *lower = k.one, *upper = k.zero, 0;
  // the smaller of x and q as given, the other its complement on 23 digits
  const bool x_small = less(*x, *q);
  const BcdExt small = fine::of(x_small ? *x : *q), large = fine::sub(fine::of(1), small);
  BcdExt lo, up;
  if (uint16_t code =
          beta_inc_fine(fine::of(*a), fine::of(*b), x_small ? small : large, x_small ? large : small, &lo, &up))
    return fail(code);
  if (uint16_t code = fine::round(up, upper)) return fail(code);
  return fine::round(lo, lower);
}
