// The F distribution's density, cumulative probability and inverse.
#include <initializer_list>

#include "firmware/statcalc/dist/dist_family_cores.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_upper_search.h"
#include "firmware/statcalc/dist/dist_w_checks.h"
#include "firmware/statcalc/dist/f/dist_f.h"
#include "firmware/statcalc/dist/special/beta_fine.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "firmware/statcalc/dist/special/special_ops.h"
#include "registry/error_codes.h"

using namespace special;

namespace {
struct Consts {
  BcdWork zero{}, half = num("0.5"), one = num("1"), e10 = num("1E10"), two_million = num("2E6");
};
const Consts& consts() {
  static const Consts k;
  return k;
}

// Both degrees of freedom: numbers, then positive and whole.
uint16_t check_dfs(const BcdWork& n, const BcdWork& d) {
  for (const BcdWork* in : {&n, &d})
    if (uint16_t code = dist_w_input(in)) return code;
  for (const BcdWork* in : {&n, &d})
    if (uint16_t code = dist_w_check_positive_int(in)) return code;
  return 0;
}

// T(b) = P(F > b) and C(b) = 1 - T(b) on 23 digits from the incomplete beta
// function at d/(d + n b), its complement n b/(d + n b) formed beside it.
// 0, 1 for the break key, 3 for a fraction that does not settle.
uint16_t tails(const BcdWork& b, const BcdWork& n, const BcdWork& d, BcdExt* t, BcdExt* c) {
  using namespace fine;
  const BcdExt ne = of(n), de = of(d), nb = mul(ne, of(b)), spread = add(de, nb), half = div(of(1), of(2));
  return beta_inc_fine(mul(de, half), mul(ne, half), div(de, spread), div(nb, spread), t, c);
}

// P(F > x) and P(F <= x) for the search, each formed directly.
uint16_t search_prob(const BcdWork* x, const void* dfs, BcdWork* upper, BcdWork* lower) {
  const Consts& k = consts();
  const BcdWork* nd = static_cast<const BcdWork*>(dfs);
  if (uint16_t code = check_dfs(nd[0], nd[1])) return code;
  if (greater(nd[0], k.two_million) || greater(nd[1], k.two_million)) return ERR_MATH;
  if (!greater(*x, k.zero)) return *upper = k.one, *lower = k.zero, 0;
  BcdExt t, c;
  if (uint16_t code = tails(*x, nd[0], nd[1], &t, &c)) return code;
  if (fine::round(t, upper) || fine::round(c, lower) || dist_w_tidy(upper) || dist_w_tidy(lower)) return ERR_MATH;
  return 0;
}
}  // namespace

uint16_t dist_f_pd_core(uint16_t mode, FWork* w) {
  if (mode == 1) return dist_fpd_list(w);
  const Consts& k = consts();
  if (uint16_t code = dist_w_input(&w->x)) return code;
  if (uint16_t code = check_dfs(w->n_df, w->d_df)) return code;
  if (!less(w->n_df, k.e10) || !less(w->d_df, k.e10)) return ERR_MATH;
  if (at_most(w->x, k.zero)) {
    w->density = k.zero;
  } else {
    // the beta weight at p = n x/(d + n x): x^(h1 - 1) (n/d)^h1 over
    // (1 + n x/d)^(h1 + h2) B(h1, h2) is p^h1 (1 - p)^h2 / (x B(h1, h2))
    using namespace fine;
    const BcdExt n = of(w->n_df), d = of(w->d_df), xe = of(w->x), nx = mul(n, xe), spread = add(d, nx);
    const BcdExt half = div(of(1), of(2));
    const BcdExt l = beta_log_weight(mul(n, half), mul(d, half), div(nx, spread), div(d, spread));
    if (uint16_t code = round(div(exp(l), xe), &w->density)) return code;
  }
  if (dist_w_tidy(&w->density) || negative(w->density)) return ERR_MATH;
  return 0;
}

uint16_t dist_f_cd_core(uint16_t mode, FWork* w) {
  if (mode == 1) return dist_fcd_list(w);
  const Consts& k = consts();
  if (uint16_t code = check_dfs(w->n_df, w->d_df)) return code;
  if (greater(w->n_df, k.two_million) || greater(w->d_df, k.two_million)) return ERR_MATH;
  w->p = k.zero;
  if (equal(w->lower, w->upper)) return 0;
  // an error bound fails the comparison as well
  if (!less(w->lower, w->upper)) return ERR_WRONG_ARGUMENT_SIZE;
  if (!greater(w->upper, k.zero)) return 0;
  const BcdWork lower = negative(w->lower) ? k.zero : w->lower;
  BcdExt t_low, c_low, t_up, c_up;
  if (uint16_t code = tails(lower, w->n_df, w->d_df, &t_low, &c_low)) return code;
  if (uint16_t code = tails(w->upper, w->n_df, w->d_df, &t_up, &c_up)) return code;
  // the difference of the smaller tails, rounded once
  BcdWork p;
  if (fine::round(fine::greater(t_low, fine::of(k.half)) ? fine::sub(c_up, c_low) : fine::sub(t_low, t_up), &p))
    return ERR_MATH;
  if (negative(p) || greater(p, k.one)) return ERR_MATH;
  w->p = p;
  return dist_w_tidy(&w->p) ? ERR_MATH : 0;
}

uint16_t dist_inv_f_core(uint16_t mode, FWork* w) {
  if (mode == 1) return dist_invfcd_list(w);
  if (uint16_t code = check_dfs(w->n_df, w->d_df)) return code;
  if (uint16_t code = dist_w_input(&w->area)) return code;
  if (uint16_t code = dist_w_check_prob(&w->area)) return code;
  return dist_inv_f_search(w->area, w->n_df, w->d_df, &w->x_inv);
}

uint16_t dist_inv_f_search(BcdWork area, BcdWork n, BcdWork d, BcdWork* out) {
  if (uint16_t code = check_dfs(n, d)) return code;
  uint16_t status = 0;
  const int special_area = dist_inv_upper_special(&area, &status, out);
  if (special_area <= 0) return special_area < 0 ? status : 0;
  const BcdWork dfs[2] = {n, d};
  return dist_inv_upper_bisect(&area, search_prob, dfs, out);
}

uint16_t dist_f_upper_prob(BcdWork lower, BcdWork upper, BcdWork n, BcdWork d, BcdWork* out) {
  FWork w{};
  w.lower = lower;
  w.upper = upper;
  w.n_df = n;
  w.d_df = d;
  const uint16_t code = dist_f_cd_core(0, &w);
  *out = w.p;
  return code;
}
