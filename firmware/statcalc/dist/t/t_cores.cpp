// The t distribution's density, cumulative probability and inverse cores.
#include <initializer_list>

#include "firmware/statcalc/dist/dist_family_cores.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_upper_search.h"
#include "firmware/statcalc/dist/dist_w_checks.h"
#include "firmware/statcalc/dist/special/dist_special.h"
#include "firmware/statcalc/dist/special/special_ops.h"
#include "firmware/statcalc/dist/t/dist_t.h"
#include "firmware/statcalc/dist/t/t_consts.h"
#include "registry/error_codes.h"

using namespace special;

namespace {
// P(T > x) and P(T <= x), the tail itself on its side: a difference with
// P(T > 9.99E99) moved the answers for areas near 1E-99 with one degree of
// freedom by 3 %.
uint16_t search_prob(const BcdWork* x, const void* nu, BcdWork* upper, BcdWork* lower) {
  // nu arrives untyped: it is the BcdWork whose address dist_inv_t_search passes along with this
  // function.
  const BcdWork& df = *static_cast<const BcdWork*>(nu);
  if (dist_w_check_positive(&df)) return ERR_OUT_OF_DOMAIN;
  BcdWork tail;
  if (uint16_t code = dist_t_tail(x, &df, &tail)) return code;
  // dist_t_tail works on |x|, so for x = -2 it gives P(T > 2), which by symmetry is P(T <= -2):
  // the tail then belongs in lower and its complement in upper.
  const BcdWork rest = minus(t_consts().one, tail);
  *upper = negative(*x) ? rest : tail;
  *lower = negative(*x) ? tail : rest;
  return 0;
}
}  // namespace

// The density is built as a logarithm, K minus ln B(nu/2, 1/2), and raised to e only at the end,
// so that very large or small factors are not multiplied directly. Mode 1 hands the block to the
// list loop before the checks here.
uint16_t dist_t_pd_core(uint16_t mode, TWork* w) {
  if (mode == 1) return dist_tpd_list(w);
  for (const BcdWork* in : {&w->x, &w->df})
    if (uint16_t code = dist_w_input(in)) return code;
  if (dist_w_check_positive(&w->df)) return ERR_OUT_OF_DOMAIN;
  BcdWork lb, kernel;
  const BcdWork half_nu = mul(w->df, t_consts().half);
  dist_log_beta_half(&half_nu, &lb);
  if (uint16_t code = dist_t_log_kernel(&w->df, &w->x, &kernel)) return code;
  w->density = exp(minus(kernel, lb));
  if (dist_w_tidy(&w->density) || negative(w->density)) return ERR_MATH;
  return 0;
}

uint16_t dist_t_cd_core(uint16_t mode, TWork* w) {
  if (mode == 1) return dist_tcd_list(w);
  const TConsts& k = t_consts();
  if (uint16_t code = dist_w_input(&w->df)) return code;
  if (uint16_t code = dist_w_check_bounds(&w->lower, &w->upper)) return code;
  if (dist_w_check_positive(&w->df)) return ERR_OUT_OF_DOMAIN;
  // Stored before the early returns below, so that equal and symmetric bounds leave them set too.
  w->x_inv = w->lower;  // tLow and tUp: the bounds themselves
  w->t_up = w->upper;
  if (equal(w->lower, w->upper)) {
    w->p = k.zero;
    return dist_w_tidy(&w->p) ? ERR_MATH : 0;
  }
  BcdWork above_up, above_low;
  if (uint16_t code = dist_t_tail(&w->upper, &w->df, &above_up)) return code;
  // One tail is enough here: for -2..2 the two outer tails are equal, so p = 1 - 2 P(T > 2).
  if (equal(w->lower, neg(w->upper))) {
    w->p = minus(k.one, mul(k.two, above_up));
    return dist_w_tidy(&w->p, false);
  }
  if (uint16_t code = dist_t_tail(&w->lower, &w->df, &above_low)) return code;
  BcdWork p;
  // Both tails belong to the bounds' absolute values. For -2..-1 the area is P(T > 1) - P(T > 2),
  // for 1..2 the same, and for -1..2 it is 1 - P(T > 1) - P(T > 2).
  if (at_most(w->upper, k.zero))
    p = minus(above_up, above_low);
  else if (at_most(w->lower, k.zero))
    p = minus(minus(k.one, above_low), above_up);
  else
    p = minus(above_low, above_up);
  if (greater(abs(p), k.one)) return ERR_MATH;
  w->p = p;
  return dist_w_tidy(&w->p) ? ERR_MATH : 0;
}

uint16_t dist_inv_t_core(uint16_t mode, TWork* w) {
  if (mode == 1) return dist_invtcd_list(w);
  for (const BcdWork* in : {&w->area, &w->df})
    if (uint16_t code = dist_w_input(in)) return code;
  if (dist_w_check_prob(&w->area) || dist_w_check_positive(&w->df)) return ERR_OUT_OF_DOMAIN;
  return dist_inv_t_upper(w->area, w->df, &w->x_inv);
}

uint16_t dist_inv_t_upper(BcdWork area, BcdWork nu, BcdWork* out) {
  const TConsts& k = t_consts();
  if (dist_w_check_prob(&area) || dist_w_check_positive(&nu)) return ERR_OUT_OF_DOMAIN;
  if (is_zero(area)) return *out = k.max, 0;
  if (equal(area, k.one)) return *out = k.neg_max, 0;
  if (equal(area, k.half)) return *out = k.zero, 0;
  if (!greater(area, k.half)) return dist_inv_t_search(area, nu, out);
  // An area above one half is mirrored: 0.9 searches for 0.1 and negates the result, which keeps
  // the search below 0.5. The local x leaves out untouched when the search fails.
  BcdWork x;
  if (uint16_t code = dist_inv_t_search(minus(k.one, area), nu, &x)) return code;
  return *out = neg(x), 0;
}

uint16_t dist_inv_t_search(BcdWork area, BcdWork nu, BcdWork* out) {
  return dist_inv_upper_bisect(&area, search_prob, &nu, out);
}
