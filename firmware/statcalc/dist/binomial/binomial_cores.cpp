// The binomial distribution's probability, cumulative probability and
// inverse cores.
#include <initializer_list>

#include "firmware/statcalc/dist/binomial/binomial_sum.h"
#include "firmware/statcalc/dist/binomial/binomial_term.h"
#include "firmware/statcalc/dist/discrete/dist_discrete.h"
#include "firmware/statcalc/dist/dist_family_cores.h"
#include "firmware/statcalc/dist/dist_inv_recheck.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_w_checks.h"
#include "firmware/statcalc/dist/special/beta_fine.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "firmware/statcalc/dist/special/special_ops.h"
#include "registry/error_codes.h"

using namespace special;

namespace {
constexpr int32_t kTermLimit = 4000;

struct Consts {
  // fixed: the smallest p accepted; below it the distributions answer Ma ERROR
  BcdWork zero{}, half = num("0.5"), one = num("1"), smallest_p = num("1E-15"), largest_n = num("1E97");
};
// Built on the first call and shared afterwards, so the decimal strings are converted once.
const Consts& consts() {
  static const Consts k;
  return k;
}

// p a probability, and not below 1E-15 unless 0.
uint16_t check_p(const BcdWork& p) {
  // The range test comes first and has its own code: p = 2 answers ERR_OUT_OF_DOMAIN, while p =
  // 1E-16 is a valid probability but answers ERR_MATH. Exactly 0 passes.
  if (dist_w_check_prob(&p)) return ERR_OUT_OF_DOMAIN;
  if (!is_zero(p) && less(p, consts().smallest_p)) return ERR_MATH;
  return 0;
}

struct Params {
  BcdWork n, p;
};

// P(X <= x) with Lower 0 through the cumulative core.
uint16_t cd_from_zero(const BcdWork* x, const void* ctx, BcdWork* out) {
  const Params& q = *static_cast<const Params*>(ctx);
  // The zeroed block leaves Lower at 0, which keeps the core on its direct path instead of the
  // interval method.
  BinomWork w{};
  w.numtrial = q.n;
  w.p = q.p;
  w.x = *x;
  const uint16_t code = dist_binomial_cd_core(0, &w);
  *out = w.result;
  return code;
}

// Fits the inverse search to the callback shape of dist_inv_with_recheck; ctx must point to a
// Params.
uint16_t search(const BcdWork* area, const void* ctx, BcdWork* out) {
  const Params& q = *static_cast<const Params*>(ctx);
  return dist_binomial_inv_search(*area, q.n, q.p, out);
}

// P(X <= x) and P(X > x) for 0 <= x < n and 0 < p < 1: the direct sum up to
// its trial count, I_{1-p}(n - x, x + 1) and its complement beyond.
uint16_t tails(const BcdWork& n, const BcdWork& p, const BcdWork& upper, BcdWork* below, BcdWork* above) {
  const Consts& k = consts();
  // Also guards the conversions below: n is at most 1000000 here and upper is smaller than n, so
  // both fit an int32_t. A count of 1000001 already takes the beta function.
  if (at_most(n, integer(kBinomialSumTrials))) {
    int32_t trials = 0, x = 0;
    num_work_to_int32(&n, &trials);
    num_work_to_int32(&upper, &x);
    return binomial_tails_sum(trials, p, x, below, above);
  }
  // I_{1-p}(n - x, x + 1) on 23 digits, p the complement as given
  const BcdExt pe = fine::of(p), qe = fine::sub(fine::of(1), pe);
  // lo becomes P(X <= x) and up P(X > x). For n = 2000000 and x = 5 the arguments are 1999995 and
  // 6. Each is rounded from its own 23-digit value, so a tiny tail is not formed as 1 minus a
  // rounded number.
  BcdExt lo, up;
  if (uint16_t code = beta_inc_fine(fine::of(minus(n, upper)), fine::of(plus(upper, k.one)), qe, pe, &lo, &up))
    return num_work_set_error(below, code);
  if (uint16_t code = fine::round(lo, below)) return code;
  return fine::round(up, above);
}

// P(X > x), formed directly, untrimmed.
uint16_t upper_tail(const BcdWork& n, const BcdWork& p, const BcdWork& x, BcdWork* out) {
  const Consts& k = consts();
  // These cases keep tails within its preconditions, 0 <= x < n and 0 < p < 1. Their order
  // matters: with p = 1 and x = n the answer is 0, because x >= n is tested before p = 1.
  if (negative(x)) return *out = k.one, 0;
  if (!less(x, n) || is_zero(p)) return *out = k.zero, 0;
  if (equal(p, k.one)) return *out = k.one, 0;
  BcdWork below;
  return tails(n, p, x, &below, out);
}

// The upper tail in the shape the interval method calls, tidied like the cores' own results;
// upper_from hands the search the untidied value.
uint16_t above(const BinomWork& w, BcdWork* out) {
  if (uint16_t code = upper_tail(w.numtrial, w.p, w.x, out)) return code;
  return dist_discrete_tidy(out);
}

uint16_t upper_from(const BcdWork* x, const void* ctx, BcdWork* out) {
  const Params& q = *static_cast<const Params*>(ctx);
  return upper_tail(q.n, q.p, *x, out);
}
}  // namespace

uint16_t dist_binomial_pd_core(uint16_t mode, BinomWork* w) {
  if (mode == 1) return dist_binomialpd_list(w);
  const Consts& k = consts();
  for (const BcdWork* in : {&w->numtrial, &w->x, &w->p})
    if (uint16_t code = dist_w_input(in)) return code;
  if (uint16_t code = check_p(w->p)) return code;
  if (uint16_t code = dist_w_check_integer(&w->x)) return code;
  if (uint16_t code = dist_w_check_positive_int(&w->numtrial)) return code;
  const BcdWork &n = w->numtrial, &p = w->p, &x = w->x;
  // Tested before the shortcuts below, so a larger n is an error even where p = 0 or p = 1 would
  // give a plain answer.
  if (greater(n, k.largest_n)) return ERR_MATH;
  // At p = 0 all the mass lies at x = 0, and at p = 1 all at x = n. Both must leave here, since
  // the term divides by p (1 - p).
  if (is_zero(p)) return w->result = is_zero(x) ? k.one : k.zero, 0;
  if (equal(p, k.one)) return w->result = equal(x, n) ? k.one : k.zero, 0;
  // A whole x outside 0 to n is not an error; it has probability 0.
  if (negative(x) || greater(x, n)) return w->result = k.zero, 0;
  if (uint16_t code = fine::round(binomial_term_fine(n, x, p), &w->result)) return code;
  return dist_discrete_tidy(&w->result);
}

uint16_t dist_binomial_cd_core(uint16_t mode, BinomWork* w) {
  if (mode == 1) return dist_binomialcd_list(w);
  const Consts& k = consts();
  for (const BcdWork* in : {&w->numtrial, &w->x, &w->p, &w->lower})
    if (uint16_t code = dist_w_input(in)) return code;
  if (uint16_t code = check_p(w->p)) return code;
  if (uint16_t code = dist_w_check_integer(&w->x)) return code;
  if (uint16_t code = dist_w_check_positive_int(&w->numtrial)) return code;
  if (uint16_t code = dist_w_check_integer(&w->lower)) return code;
  if (uint16_t code = dist_w_check_bounds(&w->lower, &w->x)) return code;
  // Only a Lower above 0 cuts mass off. A Lower of 0 or below is the same as none, as X is never
  // negative, so the code below answers P(X <= x).
  if (greater(w->lower, k.zero))
    return dist_interval_method(w, dist_binomial_cd_core, dist_binomial_pd_core, kTermLimit, above);
  const BcdWork &n = w->numtrial, &p = w->p, &upper = w->x;
  // The order settles the overlaps: x >= n answers 1 even for p = 1, and only a smaller x then
  // gives 0. What remains meets the preconditions of tails.
  if (negative(upper)) return w->result = k.zero, 0;
  if (!less(upper, n)) return w->result = k.one, 0;
  if (is_zero(p)) return w->result = k.one, 0;
  if (equal(p, k.one)) return w->result = k.zero, 0;
  BcdWork complement;
  if (uint16_t code = tails(n, p, upper, &w->result, &complement)) return code;
  return dist_discrete_tidy(&w->result);
}

uint16_t dist_inv_binomial_core(uint16_t mode, BinomWork* w) {
  if (mode == 1) return dist_invbinomialcd_list(w);
  for (const BcdWork* in : {&w->numtrial, &w->area, &w->p})
    if (uint16_t code = dist_w_input(in)) return code;
  if (dist_w_check_prob(&w->area)) return ERR_OUT_OF_DOMAIN;
  if (uint16_t code = check_p(w->p)) return code;
  if (uint16_t code = dist_w_check_positive_int(&w->numtrial)) return code;
  // Copies of n and p, so the search does not depend on the block while the result is written into
  // it.
  const Params q{w->numtrial, w->p};
  return dist_inv_with_recheck(&w->area, search, &q, &w->result);
}

uint16_t dist_binomial_inv_search(BcdWork area, BcdWork n, BcdWork p, BcdWork* out) {
  const Consts& k = consts();
  if (dist_w_check_prob(&area) || dist_w_check_prob(&p)) return ERR_OUT_OF_DOMAIN;
  if (uint16_t code = dist_w_check_positive_int(&n)) return code;
  // Area 1 needs the last value that carries mass, which is n for any p above 0.
  if (equal(area, k.one)) return *out = is_zero(p) ? k.zero : n, 0;  // p 0: all the mass at 0
  if (is_zero(area)) {
    // With p = 1 there is no mass below n, and area 0 is refused; for any other p it answers 0.
    if (equal(p, k.one)) return ERR_MATH;
    return *out = k.zero, 0;
  }
  const Params q{n, p};
  // Half of n cut to a whole number, so n = 7 gives 3. Both searches receive it together with the
  // bounds 0 and n.
  BcdWork mid = mul(n, k.half);
  num_work_int(&mid);
  // Above one half the search works on the upper tail, which keeps its digits where P(X <= x)
  // crowds against 1.
  if (greater(area, k.half)) return dist_discrete_upper_search(&area, k.zero, n, mid, upper_from, &q, out);
  BcdWork c0;
  if (uint16_t code = cd_from_zero(&k.zero, &q, &c0)) return code;
  // For n = 2 and p = 0.5, c0 is 0.25: area 0.2 answers 0 at once, while area 0.4 goes on to the
  // bisection.
  if (at_most(area, c0)) return *out = k.zero, 0;
  return dist_discrete_bisect(&area, k.zero, n, mid, cd_from_zero, &q, out);
}
