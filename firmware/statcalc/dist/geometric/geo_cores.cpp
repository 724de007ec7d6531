// The geometric distribution's probability, cumulative probability and
// inverse cores: the trial X = 1, 2, ... of the first success.
#include <initializer_list>

#include "firmware/statcalc/dist/discrete/dist_discrete.h"
#include "firmware/statcalc/dist/dist_family_cores.h"
#include "firmware/statcalc/dist/dist_inv_recheck.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_w_checks.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "firmware/statcalc/dist/special/special_ops.h"
#include "registry/error_codes.h"

using namespace special;

namespace {
// Works out the geometric point probability, cumulative probability and inverse on a PoissonWork,
// whose mu field carries p. Mode 1 passes the whole call to a list loop; otherwise each core
// checks its arguments and settles the certain cases before it takes a logarithm. The cumulative
// core is the centre: the inverse search brackets and bisects on it through cd_from_zero, and
// intervals starting above 0 pass it on with the point probability and the direct upper tail.
// Areas above 1/2 are inverted from the upper tail instead.
constexpr int32_t kTermLimit = 50000;

struct Consts {
  BcdWork zero{}, half = num("0.5"), one = num("1"), steep = num("0.63"), floor = num("-230"), e10 = num("1E10"),
                  first_mid = num("500000"), max = num("9.99E99");
};
const Consts& consts() {
  static const Consts k;
  return k;
}

// p itself as a tidied result, the tidy's codes returned.
uint16_t tidy_p(BcdWork* result) {
  num_work_trim_digits(result);
  if (uint16_t code = dist_w_check_finite(result)) return code;
  return dist_w_flush_tiny(result);
}

// With a large p, (1 - p)^m falls below e^-230 once m > -230 / ln(1 - p).
bool beyond_floor(const BcdWork& p, const BcdWork& l, const BcdWork& m) {
  // For p = 0.9 the limit is -230 / ln 0.1 = 99.9, so m = 99 is still computed and m = 100 counts
  // as beyond.
  const Consts& k = consts();
  return greater(p, k.steep) && greater(m, div(k.floor, l));
}

// The value-initialized w keeps lower at 0, so the core takes its direct path and not the interval
// method.
uint16_t cd_from_zero(const BcdWork* x, const void* p, BcdWork* out) {
  PoissonWork w{};
  w.mu = *static_cast<const BcdWork*>(p);
  w.x = *x;
  const uint16_t code = dist_geo_cd_core(0, &w);
  *out = w.result;
  return code;
}

uint16_t search(const BcdWork* area, const void* p, BcdWork* out) {
  return dist_geo_inv_search(*area, *static_cast<const BcdWork*>(p), out);
}

// (1 - p)^m on 23 digits, m >= 1, 0 < p < 1.
BcdExt miss_power(const BcdWork& p, const BcdWork& m) {
  const BcdExt l = fine::ln(fine::sub(fine::of(1), fine::of(p)));
  return fine::exp(fine::mul(fine::of(m), l));
}

// P(X > m) <= rest on 23 digits, rounded as the working form holds it.
bool misses_within(const BcdWork& p, const BcdWork& m, const BcdExt& rest) {
  // A power that cannot be rounded counts as not within: upper_inverse then steps up until it
  // gives ERR_MATH, or stops stepping down.
  BcdWork u;
  if (fine::round(miss_power(p, m), &u)) return false;
  return !fine::greater(fine::of(u), rest);
}

// Area above 1/2: the smallest x >= 1 with (1 - p)^x <= 1 - Area, from
// x = ln(1 - Area) / ln(1 - p) and checked at x and x - 1, where the
// cumulative probability near 1 has lost the digits that tell them apart.
uint16_t upper_inverse(const BcdWork& area, const BcdWork& p, BcdWork* out) {
  // Area 0.9 with p = 0.5 gives ln 0.1 / ln 0.5 = 3.32, cut to 3; 0.5^3 = 0.125 exceeds 0.1, so x
  // becomes 4, and the step down stops because 3 has just failed.
  const Consts& k = consts();
  // ln(1 - p) does not exist at p = 1, where the first trial succeeds for certain.
  if (equal(p, k.one)) return *out = k.one, 0;
  const BcdExt rest = fine::sub(fine::of(k.one), fine::of(area));
  BcdWork x;
  if (fine::round(fine::div(fine::ln(rest), fine::ln1p(fine::neg(fine::of(p)))), &x)) return ERR_MATH;
  if (greater(x, k.e10)) return ERR_MATH;
  num_work_int(&x);
  // A large p can bring the quotient below 1: Area 0.6 with p = 0.9 gives 0.398, cut to 0, but the
  // first trial is 1.
  if (less(x, k.one)) x = k.one;
  // the quotient is within a unit or two of the answer
  for (int step = 0; !misses_within(p, x, rest); ++step) {
    if (step == 4) return ERR_MATH;
    x = plus(x, k.one);
  }
  // The upward loop proves only that x itself fits; this one looks for a smaller x that fits too,
  // and never goes below 1.
  for (int step = 0; step < 4 && greater(x, k.one) && misses_within(p, minus(x, k.one), rest); ++step)
    x = minus(x, k.one);
  // Tested again because the upward steps may have carried x past 1E10.
  if (greater(x, k.e10)) return ERR_MATH;
  return *out = x, 0;
}

// P(X > x) = (1 - p)^x, formed directly.
uint16_t above(const PoissonWork& w, BcdWork* out) {
  const Consts& k = consts();
  // Must come before the p = 1 case: below the first trial the tail is 1 even when success is
  // certain.
  if (less(w.x, k.one) || is_zero(w.mu)) return *out = k.one, 0;
  if (equal(w.mu, k.one)) return *out = k.zero, 0;
  if (uint16_t code = fine::round(miss_power(w.mu, w.x), out)) return code;
  return dist_discrete_tidy(out);
}
}  // namespace

uint16_t dist_geo_pd_core(uint16_t mode, PoissonWork* w) {
  if (mode == 1) return dist_geopd_list(w);
  const Consts& k = consts();
  for (const BcdWork* in : {&w->mu, &w->x})
    if (uint16_t code = dist_w_input(in)) return code;
  const BcdWork &p = w->mu, &x = w->x;
  if (dist_w_check_prob(&p)) return ERR_OUT_OF_DOMAIN;
  if (uint16_t code = dist_check_discrete_x(&x)) return code;
  if (at_most(x, k.zero) || is_zero(p)) return w->result = k.zero, 0;
  // At x = 1 the answer is p itself, returned without a trip through ln and exp that could alter
  // its last digits.
  if (equal(x, k.one)) {
    if (equal(p, k.one)) return w->result = k.one, 0;
    w->result = p;
    return tidy_p(&w->result);
  }
  if (equal(p, k.one)) return w->result = k.zero, 0;
  const BcdWork l = ln(minus(k.one, p)), m = minus(x, k.one);
  if (beyond_floor(p, l, m)) return w->result = k.zero, 0;
  w->result = mul(exp(mul(m, l)), p);
  return dist_discrete_tidy(&w->result);
}

uint16_t dist_geo_cd_core(uint16_t mode, PoissonWork* w) {
  if (mode == 1) return dist_geocd_list(w);
  const Consts& k = consts();
  for (const BcdWork* in : {&w->mu, &w->x, &w->lower})
    if (uint16_t code = dist_w_input(in)) return code;
  if (uint16_t code = dist_w_check_bounds(&w->lower, &w->x)) return code;
  const BcdWork &p = w->mu, &upper = w->x;
  if (dist_w_check_prob(&p)) return ERR_OUT_OF_DOMAIN;
  if (uint16_t code = dist_check_discrete_x(&upper)) return code;
  if (uint16_t code = dist_w_check_integer(&w->lower)) return code;
  // Past this line lower is 0 or less, and since X starts at 1 the result is simply P(X <= upper).
  if (greater(w->lower, k.zero)) return dist_interval_method(w, dist_geo_cd_core, dist_geo_pd_core, kTermLimit, above);
  if (at_most(upper, k.zero) || is_zero(p)) return w->result = k.zero, 0;
  if (equal(p, k.one)) return w->result = k.one, 0;
  if (equal(upper, k.one)) {
    w->result = p;
    return tidy_p(&w->result);
  }
  const BcdWork l = ln(minus(k.one, p));
  if (beyond_floor(p, l, upper)) return w->result = k.one, 0;
  // The difference needs the long form: p = 1E-10 and upper = 2 give 1 - 0.99999999980000000001,
  // whose last digit a 15-digit power would lose.
  if (uint16_t code = fine::round(fine::sub(fine::of(k.one), miss_power(p, upper)), &w->result)) return code;
  return dist_discrete_tidy(&w->result);
}

uint16_t dist_inv_geo_core(uint16_t mode, PoissonWork* w) {
  if (mode == 1) return dist_invgeocd_list(w);
  for (const BcdWork* in : {&w->area, &w->mu})
    if (uint16_t code = dist_w_input(in)) return code;
  if (dist_w_check_prob(&w->mu) || dist_w_check_prob(&w->area)) return ERR_OUT_OF_DOMAIN;
  return dist_inv_with_recheck(&w->area, search, &w->mu, &w->result);
}

uint16_t dist_geo_inv_search(BcdWork area, BcdWork p, BcdWork* out) {
  const Consts& k = consts();
  if (dist_w_check_prob(&area) || dist_w_check_prob(&p)) return ERR_OUT_OF_DOMAIN;
  if (is_zero(area)) return *out = k.zero, 0;
  // With p below 1 no finite x reaches probability 1, so the largest value stands for it.
  if (equal(area, k.one)) return *out = equal(p, k.one) ? k.one : k.max, 0;
  if (greater(area, k.half)) return upper_inverse(area, p, out);
  BcdWork c;
  // Trial 1 is tested on its own, so that the bisection can start from a lower end known to fall
  // short of the area.
  if (uint16_t code = cd_from_zero(&k.one, &p, &c)) return code;
  if (at_most(area, c)) return *out = k.one, 0;
  // Confirms that 1E10 reaches the area; with p = 0 the cumulative probability stays 0 and the
  // search ends here in ERR_MATH.
  if (uint16_t code = cd_from_zero(&k.e10, &p, &c)) return code;
  if (greater(area, c)) return ERR_MATH;
  return dist_discrete_bisect(&area, k.one, k.e10, k.first_mid, cd_from_zero, &p, out);
}
