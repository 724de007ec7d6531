// The central critical value of the t distribution: a start from the normal
// critical value (exact for one and two degrees of freedom), Newton steps on
// the upper tail, and the inverse search where Newton does not land.
#include <initializer_list>

#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_normal.h"
#include "firmware/statcalc/dist/dist_w_checks.h"
#include "firmware/statcalc/dist/special/dist_special.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "firmware/statcalc/dist/special/special_ops.h"
#include "firmware/statcalc/dist/t/dist_t.h"
#include "firmware/statcalc/dist/t/t_consts.h"
#include "registry/error_codes.h"

using namespace special;

namespace {
constexpr int kNewtonSteps = 13;

bool failed(const BcdWork& v) { return num_work_error_code(&v) != 0; }

BcdWork eighth_root(BcdWork v) { return sqrt(sqrt(sqrt(v))); }
BcdWork eighth_power(BcdWork v) {
  for (int k = 0; k < 3; ++k) v = mul(v, v);
  return v;
}

// cot(pi h) = tan(pi C / 2) on 23 digits: near C = 1 the tangent's argument
// lies within 1E-10 of its pole, where the working form's pi misplaces it.
BcdWork cot_pi(const BcdWork& h) {
  const BcdExt pi = fine::add(fine::of(num("3.14159265358979")), fine::of(num("3.23846264338328E-15")));
  BcdExt x = fine::mul(pi, fine::of(h));
  bcd_tan(&x, kBcdUnitRadians);
  BcdWork out;
  if (fine::round(fine::div(fine::of(1), x), &out)) num_work_set_error(&out, ERR_MATH);
  return out;
}

// The start value, or an error value where its formula has none.
BcdWork start_value(const BcdWork& nu, const BcdWork& z, const BcdWork& h, const BcdWork& c, int* exact) {
  const TConsts& k = t_consts();
  const BcdWork s = mul(k.sqrt2, sqrt(nu));
  BcdWork t0 = z;
  if (less(z, s)) {
    const BcdWork g = minus(k.one, div(k.one, mul(k.four, nu))), zs = div(z, s);
    t0 = div(z, sqrt(minus(mul(g, g), mul(zs, zs))));
  }
  // from 2E6 on t0 inverts the plainer large-nu form, within 2E-13 of t:
  // Newton on the tail settles it in a step
  if (less(nu, k.ten) || !less(z, s)) {
    const BcdWork t1 = cot_pi(h);                                                  // exact for nu = 1
    const BcdWork t2 = div(div(c, k.sqrt2), mul(sqrt(h), sqrt(minus(k.one, h))));  // exact for nu = 2
    if (equal(nu, k.one)) return *exact = 1, t1;
    if (equal(nu, k.two)) return *exact = 1, t2;
    const BcdWork a1 = eighth_root(t1), a2 = eighth_root(t2), r8 = eighth_root(z);
    const BcdWork r = div(minus(a2, r8), minus(a1, a2));
    t0 = eighth_power(div(plus(minus(mul(r, a1), r8), mul(r8, nu)), plus(minus(r, k.one), nu)));
  }
  return t0;
}

// Newton on P(T > t) = h from t. 0 with *t settled or not; 1 for the break
// key; any other code when a step fails or leaves t <= 0.
uint16_t newton(const BcdWork& nu, const BcdWork& h, BcdWork* t) {
  const TConsts& k = t_consts();
  BcdWork lb;
  const BcdWork half_nu = mul(nu, k.half);
  if (uint16_t code = dist_log_beta_half(&half_nu, &lb)) return code;
  for (int step = 0; step < kNewtonSteps; ++step) {
    BcdWork tail, kernel;
    if (uint16_t code = dist_t_tail(t, &nu, &tail)) return code;
    if (uint16_t code = dist_t_log_kernel(&nu, t, &kernel)) return code;
    const BcdWork delta = div(minus(h, tail), exp(minus(kernel, lb)));
    *t = minus(*t, delta);
    if (failed(*t)) return num_work_error_code(t);
    if (!greater(*t, k.zero)) return ERR_MATH;
    if (less(abs(delta), mul(k.newton_tol, *t))) return 0;
    if (dist_poll()) return ERR_BREAK;
  }
  return 0;
}

// |h - P(T > t)| within 1E-6 h + 1E-14.
bool lands(const BcdWork& nu, const BcdWork& h, const BcdWork& t) {
  const TConsts& k = t_consts();
  BcdWork tail;
  if (dist_t_tail(&t, &nu, &tail)) return false;
  return !greater(abs(minus(h, tail)), plus(mul(k.miss_rel, h), k.miss_abs));
}
}  // namespace

uint16_t dist_t_quantile(const BcdWork* nu, BcdWork* out, const BcdWork* h, const BcdWork* c) {
  const TConsts& k = t_consts();
  if (equal(*h, k.half)) return *out = k.zero, 0;
  BcdWork y;
  if (uint16_t code = dist_inv_erf(c, &y, c, 0)) return num_work_set_error(out, code);
  const BcdWork z = mul(k.sqrt2, y);
  int exact = 0;
  BcdWork t = start_value(*nu, z, *h, *c, &exact);
  if (exact && !failed(t)) return put(out, t);
  // Newton from a start far up the tail can overshoot to the wrong side or
  // settle on a wrong root: such a t is replaced by the search's.
  if (!failed(t)) {
    const uint16_t code = newton(*nu, *h, &t);
    if (code == ERR_BREAK) return num_work_set_error(out, ERR_BREAK);
    if (code == 0 && lands(*nu, *h, t)) return put(out, t);
  }
  BcdWork searched;
  if (uint16_t code = dist_inv_t_upper(*h, *nu, &searched)) return num_work_set_error(out, code);
  return put(out, searched);
}

uint16_t dist_t_interval_crit(TWork* w) {
  const TConsts& k = t_consts();
  for (const BcdWork* in : {&w->df, &w->area})
    if (uint16_t code = dist_w_input(in)) return code;
  if (dist_w_check_positive(&w->df) || dist_w_check_prob(&w->area)) return ERR_OUT_OF_DOMAIN;
  const BcdWork h = mul(minus(k.one, w->area), k.half);
  BcdWork t;
  if (uint16_t code = dist_t_quantile(&w->df, &t, &h, &w->area)) return code;
  if (negative(t)) return ERR_MATH;
  w->t_up = t;
  w->x_inv = neg(t);
  if (uint16_t code = dist_w_tidy(&w->t_up)) return code;
  return dist_w_tidy(&w->x_inv);
}

uint16_t dist_t_critical(TParams* block) {
  TWork w;
  dist_t_params_in(block, &w);
  const uint16_t code = dist_t_interval_crit(&w);
  dist_t_params_out(&w, block);
  return code;
}
