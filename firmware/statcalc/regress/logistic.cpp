// LogisticReg, y = c / (1 + a e^(-bx)): start values by the integral method
// (y' = b y - (b/c) y^2 fitted on running trapezoid integrals), then at most
// ten damped Gauss-Newton steps, falling back to steepest descent when no
// step length lowers the residual sum of squares.
#include <cstring>
#include <initializer_list>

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

constexpr int kMaxIterations = 10, kTrials = 6;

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

// J^T J and J^T r at p, J the derivatives of the model by c, a and b.
uint16_t normal_eqs(const Fit& fit, const Params& p, BcdReal jtj[9], BcdReal jtr[3]) {
  std::memset(jtj, 0, 9 * sizeof(BcdReal));
  std::memset(jtr, 0, 3 * sizeof(BcdReal));
  for (uint32_t i = 0; i < fit.n; ++i) {
    const BcdReal e = e_minus(p.b, fit.x()[i]);
    const BcdReal f = div(reg::integer(1), add(reg::integer(1), mul(p.a, e)));
    const BcdReal cef2 = mul(mul(p.c, e), mul(f, f));
    const BcdReal j[3] = {f, reg::fx(50, cef2), mul(mul(p.a, fit.x()[i]), cef2)};
    const BcdReal r = sub(fit.y()[i], mul(p.c, f));
    for (int u = 0; u < 3; ++u) {
      jtr[u] = add(jtr[u], mul(j[u], r));
      for (int v = 0; v < 3; ++v) jtj[3 * u + v] = add(jtj[3 * u + v], mul(j[u], j[v]));
    }
  }
  for (int k = 0; k < 9; ++k)
    if (reg::is_error(jtj[k])) return jtj[k].bytes[1];
  for (int k = 0; k < 3; ++k)
    if (reg::is_error(jtr[k])) return jtr[k].bytes[1];
  return 0;
}

Params moved(const Params& p, const BcdReal& s, const BcdReal d[3]) {
  return {add(p.c, mul(s, d[0])), add(p.a, mul(s, d[1])), add(p.b, mul(s, d[2]))};
}

// Trials p + s d for s = s0/10, s0/100, ... (six of them): 0 with *taken
// set when one does not raise the sum (p, rss and s then that trial's),
// else p the last trial's; 1 a break.
uint16_t trials(const Fit& fit, Params* p, BcdReal* rss, BcdReal s, const BcdReal d[3], bool* taken, BcdReal* step) {
  const Params from = *p;
  *taken = false;
  for (int t = 0; t < kTrials; ++t) {
    s = div(s, reg::integer(10));
    const Params trial = moved(from, s, d);
    BcdReal sum;
    const uint16_t e = residuals(fit, trial, &sum);
    *p = trial;
    *step = s;
    if (reg_poll()) return 1;
    if (!e && !reg::holds(sum, reg::kRelGt, *rss)) {
      *rss = sum;
      *taken = true;
      return 0;
    }
  }
  return 0;
}

uint16_t iterate(const Fit& fit, Params* p, BcdReal* rss, BcdReal* last_rss) {
  BcdReal tol = reg::integer(5);
  num_scale10(&tol, -11, &tol);
  tol = reg::fn(reg::kFnSqrt, tol);
  for (int it = 0; it < kMaxIterations; ++it) {
    *last_rss = *rss;
    BcdReal jtj[9], jtr[3], d[3];
    if (uint16_t e = normal_eqs(fit, *p, jtj, jtr)) return e;
    if (uint16_t e = reg_solve_small(3, jtj, jtr, d)) return e;
    const Params before = *p;
    bool taken = false;
    BcdReal s{};
    if (uint16_t e = trials(fit, p, rss, reg::integer(10), d, &taken, &s)) return e;
    if (!taken) {
      // Steepest descent along g = J^T r, scaled by (g.g) / (g.(J^T J) g).
      BcdReal gg{}, gjg{};
      for (int u = 0; u < 3; ++u) {
        gg = add(gg, mul(jtr[u], jtr[u]));
        for (int v = 0; v < 3; ++v) gjg = add(gjg, mul(mul(jtr[u], jtj[3 * u + v]), jtr[v]));
      }
      *p = before;
      std::memcpy(d, jtr, sizeof d);
      if (uint16_t e = trials(fit, p, rss, mul(reg::integer(10), div(gg, gjg)), d, &taken, &s)) return e;
      if (!taken) return 0;
    }
    const BcdReal da = reg::fn(reg::kFnAbs, div(mul(s, d[1]), before.a));
    const BcdReal db = reg::fn(reg::kFnAbs, div(mul(s, d[2]), before.b));
    const BcdReal change = reg::holds(da, reg::kRelGt, db) ? da : db;
    if (reg::is_error(change)) return change.bytes[1];
    if (!reg::holds(change, reg::kRelGt, tol)) return 0;
  }
  return reg_poll() ? 1 : 0;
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
    if (i == 0) continue;
    const int same = num_compare(&xs[i], &xs[i - 1], reg::kRelEq);
    if (same < 0) return reg_fail(slot, 79);
    changes += same == 0;
  }
  if (changes < 3) return reg_fail(slot, 79);
  if (!reg_new_list(kRegResultCount, slot)) return reg_fail(slot, 4);
  if (int c = reg_sort_pairs(fit.n, xs, ys)) return reg_drop_list(slot, reg::error(static_cast<uint16_t>(c)));
  Params p;
  BcdReal rss, last_rss;
  if (uint16_t e = start(fit, &p, &rss)) return reg_drop_list(slot, reg::error(e));
  last_rss = rss;
  if (uint16_t e = iterate(fit, &p, &rss, &last_rss)) return reg_drop_list(slot, reg::error(e));
  BcdReal* out = reg_list_elements(slot);
  out[0] = p.a, out[1] = p.b, out[2] = p.c, out[4] = last_rss;
  if (!reg_trim_list(slot)) return 0;
  const BcdReal a = reg_list_elements(slot)[0];
  if (num_sign(&a) != kNum3FirstSmaller) return reg_drop_list(slot, reg::error(3));
  return 1;
}
