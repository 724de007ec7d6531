// LogisticReg, y = c / (1 + a e^(-bx)): start values by the integral method
// (y' = b y - (b/c) y^2 fitted on running trapezoid integrals), by the
// crossing of half a ceiling above the data and by lines through
// ln(c/y - 1), each carried to the least sum of squares by
// Levenberg-Marquardt in 23 digits on centred x; the lowest sum wins. Ten
// damped Gauss-Newton steps to a tolerance of 7E-6 stopped far from the
// optimum or failed where a fit exists.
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

// The fit runs on x centred on its mean as y = c / (1 + e^(k - b u)),
// u = x - mean, k = b m for the midpoint m: a = e^(k + b mean) only at the
// end. On raw years the columns of a and b in the step's equations nearly
// coincide (a near 1E80) and the steps went nowhere. The exponent is linear
// in k and b: where a steep set puts a single point on the rise, the sums
// of squares keep a valley along k - b u of that point, straight in k and
// b but curved in m and b, where the steps crept a little at a time.
struct Long {
  BcdExt v[3];  // c, k, b
};

// A start from its midpoint m.
Long start_at(const BcdExt& c, const BcdExt& m, const BcdExt& b) { return {{c, fine::mul(b, m), b}}; }

struct Centred {
  const Fit& fit;
  BcdExt mean, range;
  BcdExt u(uint32_t i) const { return fine::sub(fine::of_real(fit.x()[i]), mean); }
};

// The Newton system of the sum of squares at a point: h = J^T J - sum r_i
// H_i and g = J^T r (J the derivatives of the model by c, m and b, H_i its
// second derivatives at point i, r = y - model), and the diagonal of J^T J
// that scales the damping. J^T J alone misses the curvature that the large
// residuals of a steep set put along its valley: Gauss-Newton's steps
// there crawled for thousands of steps short of the least.
struct Newton {
  BcdExt h[9], g[3], diag[3];
};

// The model's sums at q: the residual sum of squares and, when nt is
// given, its Newton system. False where a value is not finite.
bool sums(const Centred& z, const Long& q, BcdExt* sse, Newton* nt) {
  using fine::add, fine::div, fine::exp, fine::finite, fine::mul, fine::neg, fine::of, fine::of_real, fine::sub;
  const BcdExt one = of(1);
  BcdExt s = of(0);
  if (nt)
    for (int k = 0; k < 9; ++k) nt->h[k] = of(0), nt->g[k / 3] = nt->diag[k / 3] = of(0);
  for (uint32_t i = 0; i < z.fit.n; ++i) {
    const BcdExt& b = q.v[2];
    const BcdExt w = z.u(i), e = exp(sub(q.v[1], mul(b, w)));
    const BcdExt f = div(one, add(one, e));
    const BcdExt r = sub(of_real(z.fit.y()[i]), mul(q.v[0], f));
    s = add(s, mul(r, r));
    if (!nt) continue;
    // f' = f (1 - f) = e f^2 and f'' = f' (1 - 2f) by t = b u - k
    const BcdExt d1 = mul(e, mul(f, f)), c1 = mul(q.v[0], d1), c2 = mul(c1, sub(one, add(f, f)));
    const BcdExt j[3] = {f, neg(c1), mul(c1, w)};
    const BcdExt ck = neg(d1), cb = mul(w, d1), kb = neg(mul(c2, w)), bb = mul(c2, mul(w, w));
    const BcdExt second[9] = {of(0), ck, cb, ck, c2, kb, cb, kb, bb};
    for (int a = 0; a < 3; ++a) {
      nt->g[a] = add(nt->g[a], mul(j[a], r));
      const BcdExt jj = mul(j[a], j[a]);
      nt->diag[a] = add(nt->diag[a], jj);
      nt->h[4 * a] = add(nt->h[4 * a], sub(jj, mul(r, second[4 * a])));
      for (int c = a + 1; c < 3; ++c)
        nt->h[3 * a + c] = add(nt->h[3 * a + c], sub(mul(j[a], j[c]), mul(r, second[3 * a + c])));
    }
  }
  *sse = s;
  if (nt)
    for (int a = 1; a < 3; ++a)
      for (int c = 0; c < a; ++c) nt->h[3 * a + c] = nt->h[3 * c + a];
  if (!finite(s)) return false;
  if (nt)
    for (int k = 0; k < 9; ++k)
      if (!finite(nt->h[k]) || !finite(nt->g[k / 3])) return false;
  return true;
}

// True when step d moves a parameter of q beyond 1E-14 of itself (k of b
// times the range of x).
bool moves(const Centred& z, const Long& q, const BcdExt* d) {
  using fine::greater, fine::is_zero, fine::of;
  const BcdExt spread = fine::abs(fine::mul(q.v[2], z.range));
  for (int k = 0; k < 3; ++k) {
    BcdExt scale = fine::abs(q.v[k]);
    if (k == 1 && greater(spread, scale)) scale = spread;
    if (!fine::negligible(d[k], is_zero(scale) ? of(1) : scale, 14)) return true;
  }
  return false;
}

// Levenberg-Marquardt on the Newton system from q to working precision: a
// failed solve or a step that does not lower the sum raises the damping
// tenfold, a taken step lowers it. The fit stands where the gradient is 0
// or the undamped step moves no parameter (a damped step that small says
// nothing: on a steep set the damping had grown until every step was), or
// where no step lowers the sum any more, the damping past 1E30. 0, 1 for a
// break, or 3 when the start gives no finite sum.
uint16_t refine(const Centred& z, Long* q, BcdExt* sse) {
  using fine::add, fine::is_zero, fine::less, fine::mul, fine::of, fine::solve_small;
  constexpr int kMaxSteps = 2000;
  Newton nt;
  if (!sums(z, *q, sse, &nt)) return 3;
  BcdExt damping = of(1), ceiling = of(1);
  bcd_scale10_ext(&damping, -3);
  bcd_scale10_ext(&ceiling, 30);
  for (int step = 0; step < kMaxSteps; ++step) {
    if (reg_poll()) return 1;
    if (is_zero(nt.g[0]) && is_zero(nt.g[1]) && is_zero(nt.g[2])) return 0;
    BcdExt m[9], r[3], d[3];
    for (int k = 0; k < 9; ++k) m[k] = nt.h[k];
    for (int k = 0; k < 3; ++k) r[k] = nt.g[k];
    if (solve_small(3, m, r, d) && !moves(z, *q, d)) return 0;
    for (int k = 0; k < 9; ++k) m[k] = nt.h[k];
    for (int k = 0; k < 3; ++k) {
      m[4 * k] = add(nt.h[4 * k], mul(damping, is_zero(nt.diag[k]) ? of(1) : nt.diag[k]));
      r[k] = nt.g[k];
    }
    const bool solved = solve_small(3, m, r, d);
    Long trial = *q;
    for (int k = 0; solved && k < 3; ++k) trial.v[k] = add(q->v[k], d[k]);
    // the sum alone first: most trials near the end are refused
    BcdExt tsse;
    Newton tnt;
    if (solved && sums(z, trial, &tsse, nullptr) && less(tsse, *sse) && sums(z, trial, &tsse, &tnt)) {
      *q = trial, *sse = tsse, nt = tnt;
      bcd_scale10_ext(&damping, -1);
      continue;
    }
    bcd_scale10_ext(&damping, 1);
    if (fine::greater(damping, ceiling)) return 0;
  }
  return 0;
}

// Starts for a ceiling c above the data: m at the crossing of c/2 between
// neighbouring points with b = 4 (slope there) / c, and b, m from the line
// ln(c/y - 1) = -b (u - m) over all points (every y between 0 and c). Each
// found is added to the list.
void starts_below(const Centred& z, const BcdExt& c, Long* list, int* count) {
  using fine::add, fine::div, fine::is_zero, fine::less, fine::ln, fine::mul, fine::neg, fine::of, fine::of_real,
      fine::sub;
  const Fit& fit = z.fit;
  const BcdExt half = div(c, of(2));
  for (uint32_t i = 0; i + 1 < fit.n; ++i) {
    const BcdExt y0 = of_real(fit.y()[i]), y1 = of_real(fit.y()[i + 1]);
    if (less(y0, half) == less(y1, half) || is_zero(sub(y1, y0))) continue;
    const BcdExt u0 = z.u(i), du = sub(z.u(i + 1), u0), dy = sub(y1, y0);
    const BcdExt m = add(u0, mul(du, div(sub(half, y0), dy)));
    list[(*count)++] = start_at(c, m, div(mul(of(4), div(dy, du)), c));
    break;
  }
  BcdExt su = of(0), sz = of(0), suu = of(0), suz = of(0);
  for (uint32_t i = 0; i < fit.n; ++i) {
    const BcdExt y = of_real(fit.y()[i]);
    if (!less(of(0), y) || !less(y, c)) return;
    const BcdExt u = z.u(i), v = ln(sub(div(c, y), of(1)));
    su = add(su, u), sz = add(sz, v), suu = add(suu, mul(u, u)), suz = add(suz, mul(u, v));
  }
  const BcdExt n = of(static_cast<int32_t>(fit.n));
  const BcdExt slope = div(sub(mul(n, suz), mul(su, sz)), sub(mul(n, suu), mul(su, su)));
  const BcdExt level = div(sub(sz, mul(slope, su)), n);
  if (is_zero(slope) || !fine::finite(slope) || !fine::finite(level)) return;
  list[(*count)++] = start_at(c, div(level, neg(slope)), neg(slope));
}

// The least sum of squares reached from the integral method's start and
// from the starts below ceilings 1.1, 1.5 and 3 times the largest y: 0
// with p and the sum, or the integral start's code.
uint16_t fit_logistic(const Fit& fit, Params* p, BcdReal* sse) {
  using fine::add, fine::div, fine::ln, fine::mul, fine::of, fine::of_real, fine::sub;
  Centred z{fit, of(0), of(0)};
  BcdExt lo = of_real(fit.x()[0]), hi = lo, top = of_real(fit.y()[0]);
  for (uint32_t i = 0; i < fit.n; ++i) {
    const BcdExt x = of_real(fit.x()[i]), y = of_real(fit.y()[i]);
    z.mean = add(z.mean, x);
    if (fine::less(x, lo)) lo = x;
    if (fine::greater(x, hi)) hi = x;
    if (fine::greater(y, top)) top = y;
  }
  z.mean = div(z.mean, of(static_cast<int32_t>(fit.n))), z.range = sub(hi, lo);
  Long starts[7];
  int count = 0;
  Params first;
  BcdReal first_sse;
  const uint16_t code = start(fit, &first, &first_sse);
  if (code == 1) return 1;
  if (!code && num_sign(&first.a) == kNum3FirstSmaller && !reg::is_zero(first.b)) {
    const BcdExt b = of_real(first.b);
    starts[count++] = start_at(of_real(first.c), sub(div(ln(of_real(first.a)), b), z.mean), b);
  }
  if (fine::greater(top, of(0)))
    for (const char* factor : {"1.1", "1.5", "3"}) {
      BcdWork w;
      num_parse_text(factor, &w);
      starts_below(z, mul(top, fine::of(w)), starts, &count);
    }
  bool found = false;
  BcdExt best_sse;
  Long best;
  for (int k = 0; k < count; ++k) {
    Long q = starts[k];
    BcdExt s;
    const uint16_t e = refine(z, &q, &s);
    if (e == 1) return 1;
    if (e) continue;
    if (!found || fine::less(s, best_sse)) best = q, best_sse = s, found = true;
  }
  if (!found) return code ? code : 3;
  const BcdExt a = fine::exp(add(best.v[1], mul(best.v[2], z.mean)));
  *p = {fine::to_real(best.v[0]), fine::to_real(a), fine::to_real(best.v[2])};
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
    // digit for digit, as x a few units of the 13th place apart fit
    const int same = num_compare_exact(&xs[i], &xs[i - 1], reg::kRelEq);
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
