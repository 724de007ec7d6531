// SinReg, y = a sin(bx + c) + d. For a given b the fit is linear in d, A and
// B (y = d + A cos bx + B sin bx); the frequency b is the root of g(b), half
// the slope of that fit's residual sum of squares: started from the sign
// changes of y about its mean, bracketed by steps of a quarter period of the
// whole range, and refined by Brent's method to working precision; the
// searches from one sign change fewer and one more also run, and so do
// searches around the best minima of a grid over every b the points can
// resolve (sinreg_grid.h); the least residual sum of squares decides.
// Radians throughout, on x less its mean; the phase is turned back to raw x
// at the end.
#include <cstring>
#include <initializer_list>

#include "firmware/number/work/work_frame.h"
#include "firmware/statcalc/regress/fine_linear.h"
#include "firmware/statcalc/regress/fit_sse.h"
#include "firmware/statcalc/regress/list_sums.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statcalc/regress/reg_services.h"
#include "firmware/statcalc/regress/reg_shared.h"
#include "firmware/statcalc/regress/regress.h"
#include "firmware/statcalc/regress/sinreg_grid.h"
#include "firmware/storage/workblock/workblock.h"

namespace {

using reg::add;
using reg::div;
using reg::mul;
using reg::sub;

constexpr uint16_t kRadians = 1, kFnSin = 15, kFnCos = 16, kFnNegate = 50;
constexpr uint32_t kSinCount = 4;
constexpr int kEqualLimit = 5;
// One unit of the fifteenth digit; the rounding that x's differences may
// keep of an equal spacing (5E-13 of it).
constexpr uint32_t kLastDigit = num_digits_ulps(14), kSpacingUlps = 50;

BcdReal trig(uint16_t code, const BcdReal& x) {
  BcdReal r;
  num_func_angle(code, &x, kRadians, &r);
  return r;
}
BcdReal absolute(const BcdReal& x) { return reg::fn(reg::kFnAbs, x); }
using reg::is_zero;
bool greater(const BcdReal& a, const BcdReal& b) { return reg::holds(a, reg::kRelGt, b); }
bool less(const BcdReal& a, const BcdReal& b) { return reg::holds(a, reg::kRelLt, b); }

struct SinFit {
  uint32_t n = 0, hx = 0, hy = 0, hs = 0, hc = 0;
  BcdReal d0{};  // the spacing of equally spaced x, else 0
  BcdReal* x() const { return static_cast<BcdReal*>(var_work_block_ptr(hx)); }
  BcdReal* y() const { return static_cast<BcdReal*>(var_work_block_ptr(hy)); }
  BcdReal* s() const { return static_cast<BcdReal*>(var_work_block_ptr(hs)); }
  BcdReal* c() const { return static_cast<BcdReal*>(var_work_block_ptr(hc)); }
  ~SinFit() {
    for (uint32_t h : {hc, hs, hy, hx})
      if (h) var_free(h);
  }
};

// S = sin(b x) and C = cos(b x); equally spaced x by the rotation through
// b d0 from one point to the next.
uint16_t basis(const SinFit& f, const BcdReal& b) {
  BcdReal *s = f.s(), *c = f.c();
  const BcdReal* x = f.x();
  if (is_zero(f.d0)) {
    for (uint32_t i = 0; i < f.n; ++i) {
      const BcdReal bx = mul(b, x[i]);
      s[i] = trig(kFnSin, bx), c[i] = trig(kFnCos, bx);
    }
    return 0;
  }
  const BcdReal theta = mul(b, f.d0), ct = trig(kFnCos, theta), st = trig(kFnSin, theta);
  const BcdReal b0 = mul(b, x[0]);
  c[0] = trig(kFnCos, b0), s[0] = trig(kFnSin, b0);
  for (uint32_t i = 1; i < f.n; ++i) {
    c[i] = sub(mul(ct, c[i - 1]), mul(st, s[i - 1]));
    s[i] = add(mul(st, c[i - 1]), mul(ct, s[i - 1]));
    if (reg_poll()) return 1;
  }
  return 0;
}

// The linear fit at b: p = [d, A, B] and *g the half slope of its residual
// sum of squares by b. 0, or a code.
uint16_t fit_at(const SinFit& f, const BcdReal& b, BcdReal p[3], BcdReal* g) {
  if (uint16_t e = basis(f, b)) return e;
  const BcdReal *x = f.x(), *y = f.y(), *s = f.s(), *c = f.c();
  BcdReal sc{}, ss{}, scc{}, scs{}, sss{}, sy{}, syc{}, sys{};
  for (uint32_t i = 0; i < f.n; ++i) {
    sc = add(sc, c[i]), ss = add(ss, s[i]);
    scc = add(scc, mul(c[i], c[i])), scs = add(scs, mul(c[i], s[i])), sss = add(sss, mul(s[i], s[i]));
    sy = add(sy, y[i]), syc = add(syc, mul(y[i], c[i])), sys = add(sys, mul(y[i], s[i]));
  }
  // Sums that are rounding noise beside the others (their last digit) are
  // taken as zero.
  if (reg::near_zero(sc, scc, kLastDigit)) sc = BcdReal{};
  if (reg::near_zero(ss, sss, kLastDigit)) ss = BcdReal{};
  if (reg::near_zero(scs, scc, kLastDigit)) scs = BcdReal{};
  if (reg::near_zero(sy, sys, kLastDigit)) sy = BcdReal{};
  if (reg::near_zero(syc, sys, kLastDigit)) syc = BcdReal{};
  const BcdReal m[9] = {reg::integer(static_cast<int32_t>(f.n)), sc, ss, sc, scc, scs, ss, scs, sss};
  const BcdReal r[3] = {sy, syc, sys};
  if (uint16_t e = reg_solve_small(3, m, r, p)) return e;
  BcdReal sum{};
  for (uint32_t i = 0; i < f.n; ++i) {
    const BcdReal res = sub(sub(sub(y[i], p[0]), mul(p[1], c[i])), mul(p[2], s[i]));
    sum = add(sum, mul(mul(res, x[i]), sub(mul(p[1], s[i]), mul(p[2], c[i]))));
  }
  *g = sum;
  return reg::is_error(sum) ? sum.bytes[1] : 0;
}

uint16_t g_at(const SinFit& f, const BcdReal& b, BcdReal* g) {
  BcdReal p[3];
  return fit_at(f, b, p, g);
}

// The residual sum of squares of the linear fit at b and *g, half its
// slope there.
uint16_t sse_at(const SinFit& f, const BcdReal& b, BcdReal* sse, BcdReal* g) {
  BcdReal p[3];
  if (uint16_t e = fit_at(f, b, p, g)) return e;
  const BcdReal *y = f.y(), *s = f.s(), *c = f.c();
  BcdReal sum{};
  for (uint32_t i = 0; i < f.n; ++i) {
    const BcdReal res = sub(sub(sub(y[i], p[0]), mul(p[1], c[i])), mul(p[2], s[i]));
    sum = add(sum, mul(res, res));
  }
  *sse = sum;
  return reg::is_error(sum) ? sum.bytes[1] : 0;
}
uint16_t sse_at(const SinFit& f, const BcdReal& b, BcdReal* sse) {
  BcdReal g;
  return sse_at(f, b, sse, &g);
}

// A root of g in [lo, hi] (g(lo), g(hi) of opposite signs) by Brent's
// method, to half a bracket of the last digit of max(|b|, h): b to working
// precision (a stop at 5E-7 left a, b, c and d off in their seventh digit).
uint16_t refine(const SinFit& f, BcdReal lo, BcdReal glo, BcdReal hi, BcdReal ghi, const BcdReal& h, BcdReal* root) {
  const BcdReal two = reg::integer(2), three = reg::integer(3), one = reg::integer(1);
  BcdReal a = lo, fa = glo, b = hi, fb = ghi, c = b, fc = fb, d = sub(b, a), e = d;
  for (;;) {
    if ((greater(fb, BcdReal{}) && greater(fc, BcdReal{})) || (less(fb, BcdReal{}) && less(fc, BcdReal{})))
      c = a, fc = fa, d = e = sub(b, a);
    if (less(absolute(fc), absolute(fb))) a = b, b = c, c = a, fa = fb, fb = fc, fc = fa;
    const BcdReal tol = reg::tolerance(greater(absolute(b), h) ? absolute(b) : h, kLastDigit);
    const BcdReal xm = div(sub(c, b), two);
    if (reg::is_error(xm) || reg::is_error(fb)) return 3;
    if (!greater(absolute(xm), tol) || is_zero(fb)) return *root = b, 0;
    if (!less(absolute(e), tol) && greater(absolute(fa), absolute(fb))) {
      const BcdReal s = div(fb, fa);
      BcdReal p, q;
      if (reg::holds(a, reg::kRelEq, c)) {
        p = mul(mul(two, xm), s), q = sub(one, s);
      } else {
        const BcdReal qa = div(fa, fc), r = div(fb, fc);
        p = mul(s, sub(mul(mul(mul(two, xm), qa), sub(qa, r)), mul(sub(b, a), sub(r, one))));
        q = mul(mul(sub(qa, one), sub(r, one)), sub(s, one));
      }
      if (greater(p, BcdReal{})) q = reg::fx(kFnNegate, q);
      p = absolute(p);
      const BcdReal min1 = sub(mul(mul(three, xm), q), absolute(mul(tol, q))), min2 = absolute(mul(e, q));
      if (less(mul(two, p), less(min1, min2) ? min1 : min2)) {
        e = d, d = div(p, q);
      } else {
        d = xm, e = d;
      }
    } else {
      d = xm, e = d;
    }
    a = b, fa = fb;
    b = greater(absolute(d), tol) ? add(b, d) : (greater(xm, BcdReal{}) ? add(b, tol) : sub(b, tol));
    if (uint16_t err = g_at(f, b, &fb)) return err;
    if (reg_poll()) return 1;
  }
}

// The scan from b0 by steps of h to a sign change of g: 0 with the bracket.
uint16_t bracket(const SinFit& f, const BcdReal& b0, const BcdReal& h, BcdReal* lo, BcdReal* glo, BcdReal* hi,
                 BcdReal* ghi) {
  BcdReal b = b0, g;
  if (uint16_t e = g_at(f, b, &g)) return e;
  if (reg::is_error(g)) return 3;
  const bool down = greater(g, BcdReal{});
  int equal = 0;
  for (;;) {
    const BcdReal next = down ? sub(b, h) : add(b, h);
    if (down && less(next, h)) {  // no sign change above h: the bracket's lower end lies below h
      *lo = next, *hi = b, *glo = *ghi = g;
      return 0;
    }
    BcdReal gn;
    if (uint16_t e = g_at(f, next, &gn)) return e;
    if (reg_poll()) return 1;
    if (reg::is_error(gn)) return 3;
    equal = reg::holds(gn, reg::kRelEq, g) ? equal + 1 : 0;
    if (equal >= kEqualLimit) return 3;
    const bool changed = down ? !greater(gn, BcdReal{}) : !less(gn, BcdReal{});
    if (changed) {
      *lo = down ? next : b, *hi = down ? b : next;
      *glo = down ? gn : g, *ghi = down ? g : gn;
      return 0;
    }
    b = next, g = gn;
  }
}

// The frequency searched from b0: a bracket by quarter-period steps, then
// Brent; h where the bracket reaches below h.
uint16_t search_from(const SinFit& f, const BcdReal& b0, const BcdReal& h, BcdReal* b) {
  BcdReal lo, glo, hi, ghi;
  if (uint16_t e = bracket(f, b0, h, &lo, &glo, &hi, &ghi)) return e;
  if (less(lo, h)) return *b = h, 0;
  return refine(f, lo, glo, hi, ghi, h, b);
}

// The least found so far: b and its sum of squares.
struct Least {
  BcdReal b, sse;
  bool found = false;
  void offer(const BcdReal& at, const BcdReal& sum) {
    if (!found || less(sum, sse)) b = at, sse = sum, found = true;
  }
};

// A least of the sum of squares by the scan point b[1]: the root of g where
// it crosses from below 0 to above between b[side] and b[side + 1], else
// the point itself.
uint16_t refine_least(const SinFit& f, const BcdReal b[3], const BcdReal sse[3], const BcdReal g[3], int first_side,
                      const BcdReal& h, Least* least) {
  least->offer(b[1], sse[1]);
  for (int side = first_side; side < 2; ++side) {
    if (!less(g[side], BcdReal{}) || !greater(g[side + 1], BcdReal{})) continue;
    BcdReal root, sum;
    uint16_t e = refine(f, b[side], g[side], b[side + 1], g[side + 1], h, &root);
    if (!e) e = sse_at(f, root, &sum);
    if (e == 1) return 1;
    if (!e) least->offer(root, sum);
  }
  return 0;
}

// The search around each of the best minima of the ranking grid
// (sinreg_grid.h): the root of g where it crosses from below 0 to above
// beside the minimum, else the grid point itself; the last grid point taken
// as it is. The searches from the sign changes alone missed the optimum
// where a period holds fewer than three points; a search from every small
// minimum of a noisy sine took minutes.
constexpr int kBestMinima = 5;

uint16_t scan(const SinFit& f, const BcdReal& h, Least* least) {
  const int32_t last = 4 * static_cast<int32_t>(f.n - 1);
  int32_t best[kBestMinima];
  const int count = reg_sin_grid_minima(f.hx, f.hy, f.n, h, last, best, kBestMinima);
  if (count < 0) return static_cast<uint16_t>(-count);
  for (int k = 0; k < count; ++k) {
    const int32_t j = best[k];
    const int first_side = j == 1 ? 1 : 0;
    BcdReal b[3], sums[3], slopes[3];
    uint16_t e = 0;
    for (int side = first_side; side < 3 && !e; ++side) {
      b[side] = mul(reg::integer(j - 1 + side), h);
      e = sse_at(f, b[side], &sums[side], &slopes[side]);
    }
    if (e == 1) return 1;
    if (!e && refine_least(f, b, sums, slopes, first_side, h, least)) return 1;
  }
  BcdReal at = mul(reg::integer(last), h), sum;
  const uint16_t e = sse_at(f, at, &sum);
  if (e == 1) return 1;
  if (!e) least->offer(at, sum);
  return 0;
}

uint16_t frequency(const SinFit& f, BcdReal* b) {
  const BcdReal pi = reg::parse("3.1415926535898");
  // The mean of y and the sign changes about it.
  ListRef ys{};
  CalcValue v{}, mean;
  val_set_ref(&v, kValListKind, static_cast<uint16_t>(f.n), 1, f.hy, false);
  ys = reg::listref_of(v);
  if (!list_mean_plain(&ys, &mean)) return mean.b[1];
  const BcdReal ybar = reg::real_of(mean);
  int32_t changes = 0, sign = 0;
  for (uint32_t i = 0; i < f.n; ++i) {
    const BcdReal dy = sub(f.y()[i], ybar);
    const int s = num_sign(&dy) == kNum3FirstSmaller ? 1 : num_sign(&dy) == kNum3FirstGreater ? -1 : 0;
    if (!s) continue;
    if (sign && s != sign) ++changes;
    sign = s;
  }
  const BcdReal range = absolute(sub(f.x()[f.n - 1], f.x()[0]));
  const BcdReal h = div(mul(reg::parse("0.25"), pi), range);
  if (reg_poll()) return 1;
  if (changes == 0) return *b = mul(reg::integer(4), h), 0;
  // From k - 1, k and k + 1 sign changes (the count can miss the period by
  // one either way), then the scan over every b the data can resolve. The
  // least sum of squares wins.
  Least least;
  uint16_t first_error = 0;
  for (int32_t k : {changes, changes - 1, changes + 1}) {
    if (k < 1) continue;
    BcdReal candidate, sse;
    uint16_t e = search_from(f, div(mul(reg::integer(k), pi), range), h, &candidate);
    if (!e) e = sse_at(f, candidate, &sse);
    if (e == 1) return 1;
    if (e) {
      if (k == changes) first_error = e;
      continue;
    }
    least.offer(candidate, sse);
  }
  if (scan(f, h, &least)) return 1;
  if (!least.found) return first_error ? first_error : 3;
  *b = least.b;
  return 0;
}

// The residual sum of squares of the fit at p (S and C of its b in place),
// in 23 digits, for the fit measures.
void note_sse(const SinFit& f, const BcdReal p[3]) {
  using fine::add, fine::mul, fine::of_real, fine::sub;
  const BcdExt d = of_real(p[0]), ca = of_real(p[1]), sb = of_real(p[2]);
  BcdExt sum = fine::of(0);
  for (uint32_t i = 0; i < f.n; ++i) {
    const BcdExt fitted = add(d, add(mul(ca, of_real(f.c()[i])), mul(sb, of_real(f.s()[i]))));
    const BcdExt r = sub(of_real(f.y()[i]), fitted);
    sum = add(sum, mul(r, r));
  }
  reg_sse_note(sum);
}

// x less its mean, each difference in 23 digits and rounded once: sin(b x)
// at x near 7670 takes b x near 1000 radians in 15 digits, which cost the
// fit its last digits. The centre, or 0 where a difference would pass the
// stored range (x then stays as it is).
BcdReal centre_x(const SinFit& f) {
  using fine::of_real;
  BcdExt sum = fine::of(0);
  for (uint32_t i = 0; i < f.n; ++i) sum = fine::add(sum, of_real(f.x()[i]));
  const BcdReal centre = fine::to_real(fine::div(sum, fine::of(static_cast<int32_t>(f.n))));
  if (reg::is_error(centre)) return BcdReal{};
  for (uint32_t i = 0; i < f.n; ++i)
    if (reg::is_error(fine::to_real(fine::sub(of_real(f.x()[i]), of_real(centre))))) return BcdReal{};
  for (uint32_t i = 0; i < f.n; ++i) f.x()[i] = fine::to_real(fine::sub(of_real(f.x()[i]), of_real(centre)));
  return centre;
}

// y less its first value (after the sort), in the same way: a level taken
// out of the sums, so that y all equal give A = B = 0 exactly and not the
// rounding noise of their level. The level, or 0 (y as it is) where a
// difference would pass the stored range.
BcdReal level_y(const SinFit& f) {
  using fine::of_real;
  const BcdReal level = f.y()[0];
  for (uint32_t i = 0; i < f.n; ++i)
    if (reg::is_error(fine::to_real(fine::sub(of_real(f.y()[i]), of_real(level))))) return BcdReal{};
  for (uint32_t i = 0; i < f.n; ++i) f.y()[i] = fine::to_real(fine::sub(of_real(f.y()[i]), of_real(level)));
  return level;
}

// The phase for raw x of the phase c of the centred fit: c - b x̄ brought
// into (-pi, pi] in 23 digits.
BcdReal raw_phase(const BcdReal& c, const BcdReal& b, const BcdReal& centre) {
  using fine::mul, fine::of_real, fine::sub;
  const BcdExt two_pi = mul(kExtPi23, fine::of(2));
  BcdExt v = sub(of_real(c), mul(of_real(b), of_real(centre)));
  BcdExt turns = fine::div(v, two_pi);
  bcd_round_int(&turns);
  v = sub(v, mul(turns, two_pi));
  if (fine::greater(v, kExtPi23)) v = sub(v, two_pi);
  if (!fine::greater(v, fine::neg(kExtPi23))) v = fine::add(v, two_pi);
  return fine::to_real(v);
}

}  // namespace

int reg_sin(const ListRef* x, const ListRef* y, ListRef* slot) {
  reg_arm_break();
  if (uint16_t e = reg_check_lists(x, y, nullptr)) return reg_fail(slot, e);
  SinFit f;
  f.n = listref_count(*x);
  if (f.n < 4) return reg_fail(slot, 79);
  if (listref_count(*y) != f.n) return reg_fail(slot, 9);
  for (uint32_t* h : {&f.hx, &f.hy, &f.hs, &f.hc})
    if (!(*h = var_alloc(12 * f.n))) return reg_fail(slot, 4);
  for (uint32_t i = 0; i < f.n; ++i) f.x()[i] = reg::elem(*x, i), f.y()[i] = reg::elem(*y, i);
  if (int c = reg_sort_pairs(f.n, f.x(), f.y())) return reg_fail(slot, static_cast<uint16_t>(c));
  // digit for digit: stamps 1E-4 apart at 1.7E9 agree in 13 places
  uint32_t distinct = 1;
  for (uint32_t i = 1; i < f.n && distinct < 4; ++i) distinct += !reg::same(f.x()[i], f.x()[i - 1]);
  if (distinct < 4) return reg_fail(slot, 79);
  if (reg_poll()) return reg_fail(slot, 1);
  const BcdReal centre = centre_x(f), level = level_y(f);
  f.d0 = sub(f.x()[1], f.x()[0]);
  for (uint32_t i = 1; i < f.n; ++i)
    if (!reg::close(sub(f.x()[i], f.x()[i - 1]), f.d0, f.d0, kSpacingUlps)) f.d0 = BcdReal{};
  if (reg_poll()) return reg_fail(slot, 1);
  BcdReal b;
  if (uint16_t e = frequency(f, &b)) return reg_fail(slot, e);
  BcdReal p[3], g;
  if (uint16_t e = fit_at(f, b, p, &g)) return reg_fail(slot, e);
  note_sse(f, p);
  BcdReal a{}, c{};
  if (!is_zero(p[1]) || !is_zero(p[2])) {
    a = reg::fn(reg::kFnSqrt, add(mul(p[1], p[1]), mul(p[2], p[2])));
    num_arg_xy(&p[2], &p[1], kRadians, &c);
    if (!is_zero(centre)) c = raw_phase(c, b, centre);
  }
  if (!reg_new_list(kSinCount, slot)) return reg_fail(slot, 4);
  BcdReal* out = reg_list_elements(slot);
  out[0] = a, out[1] = b, out[2] = c;
  out[3] = fine::to_real(fine::add(fine::of_real(p[0]), fine::of_real(level)));
  if (reg_poll()) return reg_drop_list(slot, reg::error(1));
  return reg_trim_list(slot);
}
