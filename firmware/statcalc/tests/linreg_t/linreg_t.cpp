#include "firmware/statcalc/tests/linreg_t/linreg_t.h"

#include <initializer_list>

#include "firmware/number/typed/typed_block.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/regress/fine_linear.h"
#include "firmware/statcalc/tests/dist_checks.h"
#include "firmware/statcalc/tests/list_stats.h"
#include "firmware/statcalc/tests/p_values.h"
#include "firmware/statcalc/tests/test_real.h"
#include "registry/error_codes.h"

using namespace test_real;

namespace {

constexpr uint16_t kRelEqual = 5;
constexpr uint16_t kSign = 28;

bool has_frequencies(const TestList& freq) {
  if (!freq.value) return freq.number != 0;
  const CalcValue v = test_list_as_value(*freq.value);
  return val_kind(&v) == ValKind::List;
}

// t = b √Sxx ÷ s from the 23-digit sums, finite whenever the points leave
// the line at all (1 − r² of 1E-14 still gives a t of some 1E7 beside its
// p). A line through every point (s = 0), or a t past the largest real,
// gives ±9.99E99 by the sign of r, the largest t the screens show.
R statistic(const BcdExt& b, const BcdExt& sxx, const BcdExt& s, const R& r) {
  const BcdExt n = fine::mul(b, fine::sqrt(sxx));
  if (fine::is_zero(s) || !fine::less(fine::abs(n), fine::mul(fine::of_real(top()), s))) {
    R sign;
    num_func(kSign, &r, &sign);
    return mul(top(), sign);
  }
  return fine::to_real(fine::div(n, s));
}

uint16_t p_of(int32_t cond, const R& t, const R& df, R* p) {
  R q;
  uint16_t code;
  if (cond == 0) {
    // twice the upper tail, formed directly: 1 - P(|T| < |t|) lost small p
    const R a = abs(t);
    code = test_t_between(holds(top(), kRelLess, a) ? top() : a, top(), df, &q);
    q = mul(text("2"), q);
  } else if (cond == 1) {
    const R lower = neg(top());
    code = test_t_between(lower, holds(t, kRelLess, lower) ? lower : t, df, &q);
  } else {
    code = test_t_between(holds(top(), kRelLess, t) ? top() : t, top(), df, &q);
  }
  return test_store_p(code, q, p);
}

uint16_t linreg_t(LinRegTRecord* rec, int32_t cond, const TestList& x, const TestList& y, const TestList& freq) {
  R xbar, sx, n;
  if (uint16_t e = test_list_stats_of(&xbar, &sx, &n, x, freq)) return e;
  if (!holds(n, kRelGreater, text("2"))) return ERR_NOT_ENOUGH_ELEMENTS;
  R ybar, sy, ny;
  if (uint16_t e = test_list_stats_of(&ybar, &sy, &ny, y, freq)) return e;
  if (!holds(ny, kRelEqual, n)) return ERR_DIMENSION;
  TestLineSums sums;
  if (uint16_t e = test_line_sums(&sums, x, y, freq)) return e;
  using fine::to_real;
  const R sxx = to_real(sums.sxx), sxy = to_real(sums.sxy);
  if (holds(one(), kRelGreater, sxx) && holds(mul(sxx, top()), kRelLess, abs(sxy))) return ERR_MATH;
  if (fine::is_zero(sums.sxx)) return ERR_MATH;
  const BcdExt slope = fine::div(sums.sxy, sums.sxx);
  const R b = to_real(slope);
  if (uint16_t e = error_of(b)) return e;
  const R a = test_line_intercept(sums, slope);
  if (uint16_t e = error_of(a)) return e;
  const BcdExt spread = fine::sqrt(fine::mul(sums.sxx, sums.syy));
  if (fine::is_zero(spread)) return ERR_MATH;  // all y equal: r has no value
  const BcdExt r_long = fine::div(sums.sxy, spread);
  const R r = to_real(r_long);
  if (uint16_t e = error_of(r)) return e;
  const R df = sub(ny, text("2"));
  const BcdExt s_long = fine::sqrt(fine::div(sums.sse, fine::of_real(df)));
  const R s = to_real(s_long);
  if (uint16_t e = error_of(s)) return e;
  const R r2 = to_real(fine::mul(r_long, r_long));
  if (uint16_t e = error_of(r2)) return e;
  const R t = statistic(slope, sums.sxx, s_long, r);
  if (uint16_t e = error_of(t)) return e;
  store(&rec->t, t);
  store(&rec->df, df);
  store(&rec->a, a);
  store(&rec->b, b);
  store(&rec->s, s);
  store(&rec->r, r);
  store(&rec->r2, r2);
  return p_of(cond, t, df, &rec->p);
}

// Point i (from 1) of the lists with its frequency (1 without a list),
// the frequency checked: 0 or a code.
uint16_t point(const TestList& x, const TestList& y, const TestList& freq, bool weighted, uint32_t i, BcdExt p[3]) {
  R xi, yi, f = one();
  if (uint16_t e = test_list_get(x, i, &xi)) return e;
  if (uint16_t e = test_list_get(y, i, &yi)) return e;
  if (weighted) {
    if (uint16_t e = test_list_get(freq, i, &f)) return e;
    if (uint16_t e = dist_check_nonneg_int(&f)) return e;
  }
  for (const R& v : {xi, yi, f})
    if (uint16_t e = error_of(v)) return e;
  p[0] = fine::of_real(xi), p[1] = fine::of_real(yi), p[2] = fine::of_real(f);
  return dist_poll() ? ERR_BREAK : 0;
}

}  // namespace

uint16_t test_line_sums(TestLineSums* out, const TestList& x, const TestList& y, const TestList& freq) {
  using fine::add, fine::div, fine::mul, fine::of, fine::sub;
  const uint32_t n = test_list_count(x);
  if (test_list_count(y) != n) return ERR_DIMENSION;
  const bool weighted = has_frequencies(freq);
  BcdExt p[3], count = of(0), sx = of(0), sy = of(0);
  for (uint32_t i = 1; i <= n; ++i) {
    if (uint16_t e = point(x, y, freq, weighted, i, p)) return e;
    count = add(count, p[2]), sx = add(sx, mul(p[2], p[0])), sy = add(sy, mul(p[2], p[1]));
  }
  if (fine::is_zero(count)) return ERR_NOT_ENOUGH_ELEMENTS;
  TestLineSums s;
  s.xbar = div(sx, count), s.ybar = div(sy, count);
  s.sxx = s.sxy = s.syy = s.sse = of(0);
  for (uint32_t i = 1; i <= n; ++i) {
    if (uint16_t e = point(x, y, freq, weighted, i, p)) return e;
    const BcdExt u = sub(p[0], s.xbar), v = sub(p[1], s.ybar);
    s.sxx = add(s.sxx, mul(p[2], mul(u, u)));
    s.sxy = add(s.sxy, mul(p[2], mul(u, v)));
    s.syy = add(s.syy, mul(p[2], mul(v, v)));
  }
  // The residuals about their own mean: x̄ and ȳ of data near 1E9 carry a
  // last-digit error of some 1E-14 that would add to every residual alike
  // and leave points on a line a spread of that size.
  const BcdExt b = fine::is_zero(s.sxx) ? of(0) : div(s.sxy, s.sxx);
  BcdExt sr = of(0), srr = of(0);
  for (uint32_t i = 1; i <= n; ++i) {
    if (uint16_t e = point(x, y, freq, weighted, i, p)) return e;
    const BcdExt r = sub(sub(p[1], s.ybar), mul(b, sub(p[0], s.xbar)));
    sr = add(sr, mul(p[2], r));
    srr = add(srr, mul(p[2], mul(r, r)));
  }
  s.sse = sub(srr, div(mul(sr, sr), count));
  // Below 1E-40 of Syy (1 - r² of 1E-40) the rest is the sums' own
  // rounding: the points lie on the line.
  static const BcdExt kOnLine = fine::of_real(text("1E-40"));
  if (!fine::greater(s.sse, mul(s.syy, kOnLine))) s.sse = of(0);
  *out = s;
  return 0;
}

BcdReal test_line_intercept(const TestLineSums& sums, const BcdExt& slope) {
  const BcdExt through = fine::mul(slope, sums.xbar), intercept = fine::sub(sums.ybar, through);
  return fine::negligible(intercept, through, 20) ? BcdReal{} : fine::to_real(intercept);
}

uint16_t test_linreg_t(LinRegTRecord* r, int form) {
  const int32_t cond = r->cond.i32();
  if (!form)
    return linreg_t(r, cond, test_list_number(r->xlist.i32()), test_list_number(r->ylist.i32()),
                    test_list_number(r->freq.i32()));
  // the results overwrite the list values: read them from copies
  const R x = r->t, y = r->p, freq = r->df;
  return linreg_t(r, cond, test_list_value(&x), test_list_value(&y), test_list_value(&freq));
}
