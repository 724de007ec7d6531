// The F distribution's density, cumulative probability and inverse.
#include <initializer_list>

#include "firmware/statcalc/dist/dist_family_cores.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_upper_search.h"
#include "firmware/statcalc/dist/dist_w_checks.h"
#include "firmware/statcalc/dist/f/dist_f.h"
#include "firmware/statcalc/dist/special/dist_special.h"
#include "firmware/statcalc/dist/special/special_ops.h"

using namespace special;

namespace {
constexpr uint16_t kErrMath = 3;
constexpr uint16_t kErrArgSize = 76;

struct Consts {
  BcdWork zero{}, half = num("0.5"), one = num("1"), e10 = num("1E10"), two_million = num("2E6"), max = num("9.99E99");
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

// T(b) = P(F > b) and C(b) = 1 - T(b) from the incomplete beta function at
// d/(d + n b), formed so that n b cannot overflow.
uint16_t tails(const BcdWork& b, const BcdWork& h1, const BcdWork& h2, const BcdWork& r, BcdWork* t, BcdWork* c) {
  const Consts& k = consts();
  BcdWork arg = k.zero, comp = k.one;
  if (!(greater(b, k.one) && greater(r, div(k.max, b)))) {
    const BcdWork rb = mul(r, b);
    comp = div(rb, plus(k.one, rb));
    arg = div(k.one, plus(k.one, rb));
  }
  return dist_beta_inc(&comp, t, &h2, &h1, &arg, c);
}

// P(F > x), the tail itself rather than its difference with P(F > 9.99E99).
uint16_t upper_prob(const BcdWork* x, const void* dfs, BcdWork* p) {
  const Consts& k = consts();
  const BcdWork* nd = static_cast<const BcdWork*>(dfs);
  if (uint16_t code = check_dfs(nd[0], nd[1])) return code;
  if (greater(nd[0], k.two_million) || greater(nd[1], k.two_million)) return kErrMath;
  if (!greater(*x, k.zero)) return *p = k.one, 0;
  BcdWork below;
  if (uint16_t code = tails(*x, mul(nd[0], k.half), mul(nd[1], k.half), div(nd[0], nd[1]), p, &below)) return code;
  return dist_w_tidy(p) ? kErrMath : 0;
}
}  // namespace

uint16_t dist_f_pd_core(uint16_t mode, FWork* w) {
  if (mode == 1) return dist_fpd_list(w);
  const Consts& k = consts();
  if (uint16_t code = dist_w_input(&w->x)) return code;
  if (uint16_t code = check_dfs(w->n_df, w->d_df)) return code;
  if (!less(w->n_df, k.e10) || !less(w->d_df, k.e10)) return kErrMath;
  if (at_most(w->x, k.zero) || !less(w->x, k.e10)) {
    w->density = k.zero;
  } else {
    const BcdWork &n = w->n_df, &d = w->d_df;
    const BcdWork h1 = mul(n, k.half), h2 = mul(d, k.half), s = plus(h1, h2);
    BcdWork lb;
    dist_log_beta(&h2, &h1, &lb);
    BcdWork l = mul(h1, ln(n));
    l = plus(l, mul(h2, ln(d)));
    l = minus(l, lb);
    l = plus(l, mul(minus(h1, k.one), ln(w->x)));
    l = minus(l, mul(s, ln(plus(mul(n, w->x), d))));
    w->density = exp(l);
  }
  if (dist_w_tidy(&w->density) || negative(w->density)) return kErrMath;
  return 0;
}

uint16_t dist_f_cd_core(uint16_t mode, FWork* w) {
  if (mode == 1) return dist_fcd_list(w);
  const Consts& k = consts();
  if (uint16_t code = check_dfs(w->n_df, w->d_df)) return code;
  if (greater(w->n_df, k.two_million) || greater(w->d_df, k.two_million)) return kErrMath;
  w->p = k.zero;
  if (equal(w->lower, w->upper)) return 0;
  // an error bound fails the comparison as well
  if (!less(w->lower, w->upper)) return kErrArgSize;
  if (!greater(w->upper, k.zero)) return 0;
  const BcdWork lower = negative(w->lower) ? k.zero : w->lower;
  const BcdWork h1 = mul(w->n_df, k.half), h2 = mul(w->d_df, k.half), r = div(w->n_df, w->d_df);
  BcdWork t_low, c_low, t_up, c_up;
  if (uint16_t code = tails(lower, h1, h2, r, &t_low, &c_low)) return code;
  if (uint16_t code = tails(w->upper, h1, h2, r, &t_up, &c_up)) return code;
  // the difference of the smaller tails
  const BcdWork p = at_most(t_low, k.half) ? minus(t_low, t_up) : minus(c_up, c_low);
  if (negative(p) || greater(p, k.one)) return kErrMath;
  w->p = mul(p, k.one);
  return dist_w_tidy(&w->p) ? kErrMath : 0;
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
  return dist_inv_upper_bisect(&area, upper_prob, dfs, out);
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
