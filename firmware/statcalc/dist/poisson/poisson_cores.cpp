// The Poisson distribution's probability, cumulative probability and
// inverse cores.
#include <initializer_list>

#include "firmware/statcalc/dist/discrete/dist_discrete.h"
#include "firmware/statcalc/dist/dist_family_cores.h"
#include "firmware/statcalc/dist/dist_inv_recheck.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_w_checks.h"
#include "firmware/statcalc/dist/special/dist_special.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "firmware/statcalc/dist/special/gamma_fine.h"
#include "firmware/statcalc/dist/special/special_ops.h"
#include "registry/error_codes.h"

using namespace special;

namespace {
constexpr int32_t kTermLimit = 15000;

struct Consts {
  // fixed: the smallest Area accepted; below it InvPoissonCD answers Ma ERROR
  BcdWork zero{}, half = num("0.5"), one = num("1"), ninety = num("90"), e10 = num("1E10"), smallest = num("1E-15"),
                  first_mid = num("500000"), max = num("9.99E99");
};
const Consts& consts() {
  static const Consts k;
  return k;
}

// Adapts the cumulative core to the callback form the searches take, with mu passed as an untyped
// pointer that must point to a BcdWork. The zeroed block leaves lower at 0, so the core takes its
// direct path and not the interval method.
uint16_t cd_from_zero(const BcdWork* x, const void* mu, BcdWork* out) {
  PoissonWork w{};
  w.mu = *static_cast<const BcdWork*>(mu);
  w.x = *x;
  const uint16_t code = dist_poisson_cd_core(0, &w);
  *out = w.result;
  return code;
}

// P(X > x) = P(x + 1, mu) untrimmed, for the search near Area 1.
uint16_t upper_from(const BcdWork* x, const void* mu, BcdWork* out) {
  return dist_gamma_p_next(x, static_cast<const BcdWork*>(mu), out);
}

uint16_t search(const BcdWork* area, const void* mu, BcdWork* out) {
  return dist_poisson_inv_search(*area, *static_cast<const BcdWork*>(mu), out);
}

// P(X > x) = P(x + 1, mu), formed directly.
uint16_t above(const PoissonWork& w, BcdWork* out) {
  const Consts& k = consts();
  // A count is never negative, so all the probability lies above a negative x.
  if (negative(w.x)) return *out = k.one, 0;
  if (uint16_t code = dist_gamma_p_next(&w.x, &w.mu, out)) return code;
  return dist_discrete_tidy(out);
}
}  // namespace

uint16_t dist_poisson_pd_core(uint16_t mode, PoissonWork* w) {
  if (mode == 1) return dist_poissonpd_list(w);
  const Consts& k = consts();
  for (const BcdWork* in : {&w->mu, &w->x})
    if (uint16_t code = dist_w_input(in)) return code;
  if (!greater(w->mu, k.zero)) return ERR_OUT_OF_DOMAIN;
  if (uint16_t code = dist_check_discrete_x(&w->x)) return code;
  const BcdWork &mu = w->mu, &x = w->x;
  if (negative(x)) return w->result = k.zero, 0;
  // At x = 0 the formula reduces to e^-mu, so no logarithm of x is needed. For mu = 2 this gives
  // 0.135335.
  if (is_zero(x)) {
    w->result = exp(neg(mu));
    return dist_discrete_tidy(&w->result, true);
  }
  const BcdWork l = ln(mu);
  // ln mu <= 1 means mu is at most e. The largest term this skips, at mu = e and x = 90, is about
  // 5E-101, below the 1E-99 limit of the number range.
  if (at_most(l, k.one) && !less(x, k.ninety)) return w->result = k.zero, 0;
  // mu^x e^-mu / x! on 23 digits, the large terms cancelled before they form
  if (uint16_t code = fine::round(fine::exp(gamma_log_weight(fine::of(x), fine::of(mu))), &w->result)) return code;
  return dist_discrete_tidy(&w->result, true);
}

uint16_t dist_poisson_cd_core(uint16_t mode, PoissonWork* w) {
  if (mode == 1) return dist_poissoncd_list(w);
  const Consts& k = consts();
  for (const BcdWork* in : {&w->mu, &w->x, &w->lower})
    if (uint16_t code = dist_w_input(in)) return code;
  if (uint16_t code = dist_w_check_bounds(&w->lower, &w->x)) return code;
  if (!greater(w->mu, k.zero)) return ERR_OUT_OF_DOMAIN;
  if (uint16_t code = dist_check_discrete_x(&w->x)) return code;
  if (uint16_t code = dist_w_check_integer(&w->lower)) return code;
  // A positive lower bound needs the probability of an interval, so this core, the density core
  // and the upper tail are handed over as building blocks. A lower bound of 0 or less cuts nothing
  // off, because no count lies below 0, and falls through to the plain cumulative value.
  if (greater(w->lower, k.zero))
    return dist_interval_method(w, dist_poisson_cd_core, dist_poisson_pd_core, kTermLimit, above);
  if (negative(w->x)) return w->result = k.zero, 0;
  // P(X <= x) equals the upper incomplete gamma ratio Q(x + 1, mu). For x = 0 and mu = 2 that is
  // Q(1, 2) = e^-2 = 0.135335.
  dist_gamma_q_next(&w->x, &w->mu, &w->result);
  return dist_discrete_tidy(&w->result);
}

uint16_t dist_inv_poisson_core(uint16_t mode, PoissonWork* w) {
  if (mode == 1) return dist_invpoissoncd_list(w);
  const Consts& k = consts();
  for (const BcdWork* in : {&w->mu, &w->area})
    if (uint16_t code = dist_w_input(in)) return code;
  if (dist_w_check_prob(&w->area)) return ERR_OUT_OF_DOMAIN;
  // An area of exactly 0 passes, as the search answers it directly; a positive one below 1E-15 is
  // refused.
  if (!is_zero(w->area) && less(w->area, k.smallest)) return ERR_MATH;
  if (!greater(w->mu, k.zero)) return ERR_OUT_OF_DOMAIN;
  return dist_inv_with_recheck(&w->area, search, &w->mu, &w->result);
}

// Finds the count for an area without the recheck that the inverse core adds. It tests mu and area
// again because it can be called without passing through that core. The arguments are copies, so
// the caller's values stay as they are.
uint16_t dist_poisson_inv_search(BcdWork area, BcdWork mu, BcdWork* out) {
  const Consts& k = consts();
  if (!greater(mu, k.zero) || dist_w_check_prob(&area)) return ERR_OUT_OF_DOMAIN;
  if (is_zero(area)) return *out = k.zero, 0;
  // No finite count brings the cumulative probability to exactly 1, so the largest displayable
  // number stands for infinity.
  if (equal(area, k.one)) return *out = k.max, 0;
  // Above 0.5 the search runs on P(X > x), which stays small and keeps its digits where the
  // cumulative value crowds against 1.
  if (greater(area, k.half)) return dist_discrete_upper_search(&area, k.zero, k.e10, k.first_mid, upper_from, &mu, out);
  BcdWork c;
  if (uint16_t code = cd_from_zero(&k.zero, &mu, &c)) return code;
  // An area no larger than P(X = 0) is already covered by the count 0: with mu = 2, an area of 0.1
  // is below 0.135335.
  if (at_most(area, c)) return *out = k.zero, 0;
  if (uint16_t code = cd_from_zero(&k.e10, &mu, &c)) return code;
  // Even 1E10 does not reach the area, as happens with mu = 1E11. Past this test the area lies
  // between the cumulative values at 0 and 1E10, so the bisection starts with a crossing inside
  // its range.
  if (greater(area, c)) return ERR_MATH;
  return dist_discrete_bisect(&area, k.zero, k.e10, k.first_mid, cd_from_zero, &mu, out);
}
