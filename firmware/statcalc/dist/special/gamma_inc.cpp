// The regularised incomplete gamma functions on working values: the 23-digit
// forms rounded once.
#include "firmware/number/stored/bcd_real.h"
#include "firmware/statcalc/dist/special/dist_special.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "firmware/statcalc/dist/special/gamma_fine.h"
#include "firmware/statcalc/dist/special/special_ops.h"
#include "registry/error_codes.h"

namespace {
// P (lower) or Q of a (plus 1 where asked, the sum kept whole) and x; x = 0
// and a <= 0 give 3, x < 0 gives 17 as the logarithm of x would.
uint16_t gamma_inc(const BcdWork* a, const BcdWork* x, BcdWork* out, bool lower, bool next = false) {
  if (num_work_error_code(a)) return special::put(out, *a);
  if (num_work_error_code(x)) return special::put(out, *x);
  if (special::negative(*x)) return num_work_set_error(out, ERR_NON_REAL);
  const BcdExt shape = next ? fine::add(fine::of(*a), fine::of(1)) : fine::of(*a);
  if (special::is_zero(*x) || !fine::greater(shape, BcdExt{})) return num_work_set_error(out, ERR_MATH);
  BcdExt p, q;
  if (uint16_t code = gamma_inc_fine(shape, fine::of(*x), &p, &q)) return num_work_set_error(out, code);
  return fine::round(lower ? p : q, out);
}
}  // namespace

uint16_t dist_gamma_p(const BcdWork* a, const BcdWork* x, BcdWork* out) { return gamma_inc(a, x, out, true); }
uint16_t dist_gamma_q(const BcdWork* a, const BcdWork* x, BcdWork* out) { return gamma_inc(a, x, out, false); }
uint16_t dist_gamma_p_next(const BcdWork* k, const BcdWork* x, BcdWork* out) {
  return gamma_inc(k, x, out, true, true);
}
uint16_t dist_gamma_q_next(const BcdWork* k, const BcdWork* x, BcdWork* out) {
  return gamma_inc(k, x, out, false, true);
}

uint16_t dist_gamma_pq(const BcdWork* a, const BcdWork* x, BcdWork* p, BcdWork* q) {
  if (uint16_t code = gamma_inc(a, x, p, true)) return code;
  return gamma_inc(a, x, q, false);
}
