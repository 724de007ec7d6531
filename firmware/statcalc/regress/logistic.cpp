// LogisticReg, y = c / (1 + a e^(-bx)): start values by the integral method
// (y' = b y - (b/c) y^2 fitted on running trapezoid integrals) and by a line
// through ln(c/y - 1), each carried to the least sum of squares by
// Levenberg-Marquardt in 23 digits; the lower sum wins. Ten damped
// Gauss-Newton steps to a tolerance of 7E-6 stopped far from the optimum or
// failed where a fit exists.
#include <cstring>
#include <initializer_list>

#include "firmware/statcalc/regress/fine_linear.h"
#include "firmware/statcalc/regress/fit_sse.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statcalc/regress/reg_services.h"
#include "firmware/statcalc/regress/reg_shared.h"
#include "firmware/statcalc/regress/regress.h"
#include "firmware/storage/workblock/workblock.h"

namespace {

using reg::add;
using reg::div;
using reg::mul;
using reg::sub;

struct Params {
  BcdReal c, a, b;
};

struct Fit {
  uint32_t n = 0, hx = 0, hy = 0;
  const BcdReal* x() const { return static_cast<const BcdReal*>(var_work_block_ptr(hx)); }
  const BcdReal* y() const { return static_cast<const BcdReal*>(var_work_block_ptr(hy)); }
  ~Fit() {
    if (hy) var_free(hy);
    if (hx) var_free(hx);
  }
};

BcdReal half() { return div(reg::integer(1), reg::integer(2)); }
BcdReal e_minus(const BcdReal& b, const BcdReal& x) { return reg::fn(reg::kFnExp, reg::fx(50, mul(b, x))); }

// 0 with the sum of squared residuals of p, or an error value's code.
uint16_t residuals(const Fit& fit, const Params& p, BcdReal* sum) {
  BcdReal s{};
  for (uint32_t i = 0; i < fit.n; ++i) {
    const BcdReal yhat = div(p.c, add(reg::integer(1), mul(p.a, e_minus(p.b, fit.x()[i]))));
    const BcdReal r = sub(fit.y()[i], yhat);
    s = add(s, mul(r, r));
  }
  *sum = s;
  return reg::is_error(s) ? s.bytes[1] : 0;
}

uint16_t start(const Fit& fit, Params* p, BcdReal* rss) {
  const BcdReal *x = fit.x(), *y = fit.y();
  BcdReal P{}, Q{}, pp{}, pq{}, qq{}, pd{}, qd{};
  for (uint32_t i = 0; i + 1 < fit.n; ++i) {
    const BcdReal h = mul(half(), sub(x[i + 1], x[i]));
    P = add(P, mul(h, add(y[i], y[i + 1])));
    Q = sub(Q, mul(h, add(mul(y[i], y[i]), mul(y[i + 1], y[i + 1]))));
    const BcdReal D = sub(y[i + 1], y[0]);
    pp = add(pp, mul(P, P)), pq = add(pq, mul(P, Q)), qq = add(qq, mul(Q, Q));
    pd = add(pd, mul(P, D)), qd = add(qd, mul(Q, D));
  }
  const BcdReal m[4] = {pp, pq, pq, qq}, r[2] = {pd, qd};
  BcdReal s[2];
  if (uint16_t e = reg_solve_small(2, m, r, s)) return e;
  p->b = s[0];
  p->c = div(s[0], s[1]);
  BcdReal num{}, den{};
  for (uint32_t i = 0; i < fit.n; ++i) {
    const BcdReal ye = mul(y[i], e_minus(p->b, x[i]));
    num = add(num, mul(sub(p->c, y[i]), ye));
    den = add(den, mul(ye, ye));
  }
  p->a = div(num, den);
  BcdReal yf{}, ff{};
  for (uint32_t i = 0; i < fit.n; ++i) {
    const BcdReal f = div(reg::integer(1), add(reg::integer(1), mul(p->a, e_minus(p->b, x[i]))));
    yf = add(yf, mul(y[i], f));
    ff = add(ff, mul(f, f));
  }
  p->c = div(yf, ff);
  for (const BcdReal& v : {p->a, p->b, p->c})
    if (reg::is_error(v)) return v.bytes[1];
  if (uint16_t e = residuals(fit, *p, rss)) return e;
  return reg_poll() ? 1 : 0;
}

// The model's sums at q = (c, a, b) in 23 digits: the residual sum of
// squares and, when jtj is given, J^T J and J^T r (J the derivatives of the
// model by c, a and b, r = y - model). False where a value is not finite.
struct Long {
  BcdExt v[3];  // c, a, b
};

bool sums(const Fit& fit, const Long& q, BcdExt* sse, BcdExt* jtj, BcdExt* jtr) {
  using fine::abs, fine::add, fine::div, fine::exp, fine::finite, fine::is_zero, fine::less, fine::mul, fine::neg,
      fine::negligible, fine::of, fine::of_real, fine::solve_small, fine::sub;
  const BcdExt one = of(1);
  BcdExt s = of(0);
  if (jtj)
    for (int k = 0; k < 9; ++k) jtj[k] = of(0), jtr[k / 3] = of(0);
  for (uint32_t i = 0; i < fit.n; ++i) {
    const BcdExt x = of_real(fit.x()[i]);
    const BcdExt e = exp(neg(mul(q.v[2], x)));
    const BcdExt f = div(one, add(one, mul(q.v[1], e)));
    const BcdExt r = sub(of_real(fit.y()[i]), mul(q.v[0], f));
    s = add(s, mul(r, r));
    if (!jtj) continue;
    const BcdExt cef2 = mul(mul(q.v[0], e), mul(f, f));
    const BcdExt j[3] = {f, neg(cef2), mul(mul(q.v[1], x), cef2)};
    for (int u = 0; u < 3; ++u) {
      jtr[u] = add(jtr[u], mul(j[u], r));
      for (int w = 0; w < 3; ++w) jtj[3 * u + w] = add(jtj[3 * u + w], mul(j[u], j[w]));
    }
  }
  *sse = s;
  if (!finite(s)) return false;
  if (jtj)
    for (int k = 0; k < 9; ++k)
      if (!finite(jtj[k]) || !finite(jtr[k / 3])) return false;
  return true;
}

// Levenberg-Marquardt from q to working precision: a failed solve or a
// step that does not lower the sum raises the damping tenfold, a taken
// step lowers it; the fit stands when no parameter would move beyond
// 1E-14 of itself (the sum has stopped falling). 0, 1 for a break, or 3
// when the start gives no finite sum.
uint16_t refine(const Fit& fit, Long* q, BcdExt* sse) {
  using fine::abs, fine::add, fine::div, fine::exp, fine::finite, fine::is_zero, fine::less, fine::mul, fine::neg,
      fine::negligible, fine::of, fine::of_real, fine::solve_small, fine::sub;
  constexpr int kMaxSteps = 2000;
  BcdExt jtj[9], jtr[3];
  if (!sums(fit, *q, sse, jtj, jtr)) return 3;
  BcdExt damping = of(1);
  bcd_scale10_ext(&damping, -3);
  for (int step = 0; step < kMaxSteps; ++step) {
    if (reg_poll()) return 1;
    BcdExt m[9], r[3], d[3];
    for (int k = 0; k < 9; ++k) m[k] = jtj[k];
    for (int k = 0; k < 3; ++k) {
      const BcdExt diag = is_zero(jtj[4 * k]) ? of(1) : jtj[4 * k];
      m[4 * k] = add(jtj[4 * k], mul(damping, diag));
      r[k] = jtr[k];
    }
    const bool solved = solve_small(3, m, r, d);
    bool moves = false;
    Long trial = *q;
    for (int k = 0; solved && k < 3; ++k) {
      trial.v[k] = add(q->v[k], d[k]);
      moves = moves || !negligible(d[k], is_zero(q->v[k]) ? of(1) : q->v[k], 14);
    }
    if (solved && !moves) return 0;
    BcdExt tsse, tjtj[9], tjtr[3];
    if (solved && sums(fit, trial, &tsse, tjtj, tjtr) && less(tsse, *sse)) {
      *q = trial, *sse = tsse;
      for (int k = 0; k < 9; ++k) jtj[k] = tjtj[k];
      for (int k = 0; k < 3; ++k) jtr[k] = tjtr[k];
      bcd_scale10_ext(&damping, -1);
      continue;
    }
    bcd_scale10_ext(&damping, 1);
  }
  return 0;
}

Long lengthen(const Params& p) { return {{fine::of_real(p.c), fine::of_real(p.a), fine::of_real(p.b)}}; }

// A second start where the integral method fails or lands far off: c a
// tenth of the spread above the largest y, then ln(c/y - 1) = ln a - b x
// fitted as a line (every y then between 0 and c). False where some y is
// not positive.
bool line_start(const Fit& fit, Params* p) {
  const BcdReal *x = fit.x(), *y = fit.y();
  BcdReal hi = y[0], lo = y[0];
  for (uint32_t i = 1; i < fit.n; ++i) {
    if (reg::holds(y[i], reg::kRelGt, hi)) hi = y[i];
    if (reg::holds(y[i], reg::kRelLt, lo)) lo = y[i];
  }
  if (num_sign(&lo) != kNum3FirstSmaller) return false;
  const BcdReal c = add(hi, div(sub(hi, lo), reg::integer(10)));
  BcdReal sx{}, sz{}, sxx{}, sxz{};
  const BcdReal n = reg::integer(static_cast<int32_t>(fit.n));
  for (uint32_t i = 0; i < fit.n; ++i) {
    const BcdReal z = reg::fn(reg::kFnLn, sub(div(c, y[i]), reg::integer(1)));
    sx = add(sx, x[i]), sz = add(sz, z), sxx = add(sxx, mul(x[i], x[i])), sxz = add(sxz, mul(x[i], z));
  }
  const BcdReal slope = div(sub(mul(n, sxz), mul(sx, sz)), sub(mul(n, sxx), mul(sx, sx)));
  const BcdReal lna = div(sub(sz, mul(slope, sx)), n);
  *p = {c, reg::fn(reg::kFnExp, lna), reg::fx(50, slope)};
  for (const BcdReal& v : {p->a, p->b, p->c})
    if (reg::is_error(v)) return false;
  return true;
}

// The least sum of squares reached from the integral method's start and
// from the line's: 0 with p, or the first start's code.
uint16_t fit_logistic(const Fit& fit, Params* p, BcdReal* sse) {
  Params first;
  BcdReal first_sse;
  const uint16_t code = start(fit, &first, &first_sse);
  if (code == 1) return 1;
  Params starts[2];
  int count = 0;
  if (!code) starts[count++] = first;
  Params second;
  if (line_start(fit, &second)) starts[count++] = second;
  bool found = false;
  BcdExt best_sse;
  Long best;
  for (int k = 0; k < count; ++k) {
    Long q = lengthen(starts[k]);
    BcdExt s;
    const uint16_t e = refine(fit, &q, &s);
    if (e == 1) return 1;
    if (e) continue;
    if (!found || fine::less(s, best_sse)) best = q, best_sse = s, found = true;
  }
  if (!found) return code ? code : 3;
  *p = {fine::to_real(best.v[0]), fine::to_real(best.v[1]), fine::to_real(best.v[2])};
  *sse = fine::to_real(best_sse);
  reg_sse_note(best_sse);
  return 0;
}

}  // namespace

int reg_logistic(const ListRef* x, const ListRef* y, ListRef* slot) {
  reg_arm_break();
  if (uint16_t e = reg_check_lists(x, y, nullptr)) return reg_fail(slot, e);
  Fit fit;
  fit.n = listref_count(*x);
  if (fit.n < 3) return reg_fail(slot, 79);
  if (listref_count(*y) != fit.n) return reg_fail(slot, 9);
  fit.hx = var_alloc(12 * fit.n);
  fit.hy = fit.hx ? var_alloc(12 * fit.n) : 0;
  if (!fit.hy) return reg_fail(slot, 4);
  auto* xs = static_cast<BcdReal*>(var_work_block_ptr(fit.hx));
  auto* ys = static_cast<BcdReal*>(var_work_block_ptr(fit.hy));
  uint32_t changes = 1;
  for (uint32_t i = 0; i < fit.n; ++i) {
    xs[i] = reg::elem(*x, i), ys[i] = reg::elem(*y, i);
    // an error element is the result (the long arithmetic does not carry it)
    for (const BcdReal& v : {xs[i], ys[i]})
      if (reg::is_error(v)) return reg_fail_with(slot, v);
    if (i == 0) continue;
    const int same = num_compare(&xs[i], &xs[i - 1], reg::kRelEq);
    if (same < 0) return reg_fail(slot, 79);
    changes += same == 0;
  }
  if (changes < 3) return reg_fail(slot, 79);
  if (!reg_new_list(kRegResultCount, slot)) return reg_fail(slot, 4);
  if (int c = reg_sort_pairs(fit.n, xs, ys)) return reg_drop_list(slot, reg::error(static_cast<uint16_t>(c)));
  Params p;
  BcdReal rss;
  if (uint16_t e = fit_logistic(fit, &p, &rss)) return reg_drop_list(slot, reg::error(e));
  BcdReal* out = reg_list_elements(slot);
  out[0] = p.a, out[1] = p.b, out[2] = p.c, out[4] = rss;
  if (!reg_trim_list(slot)) return 0;
  const BcdReal a = reg_list_elements(slot)[0];
  if (num_sign(&a) != kNum3FirstSmaller) return reg_drop_list(slot, reg::error(3));
  return 1;
}
