#include "firmware/statcalc/tests/linreg_t/linreg_t.h"

#include "firmware/number/typed/typed_block.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/tests/dist_checks.h"
#include "firmware/statcalc/tests/list_stats.h"
#include "firmware/statcalc/tests/p_values.h"
#include "firmware/statcalc/tests/test_real.h"

using namespace test_real;

namespace {

constexpr uint16_t kErrBreak = 1, kErrDimension = 9;
constexpr uint16_t kRelEqual = 5;
constexpr uint16_t kSign = 28;

bool has_frequencies(const TestList& freq) {
  if (!freq.value) return freq.number != 0;
  const CalcValue v = test_list_as_value(*freq.value);
  return val_kind(&v) == ValKind::List;
}

// A t that no stored real holds: eleven nines.
const R& beyond() {
  static const R r = text("9.9999999999E99");
  return r;
}

// Syy − b·Sxy, where rounded sx and sy meet a directly summed Sxy: on exactly
// linear data it may come out a rounding below 0, which counts as 0.
R residual(const R& syy, const R& b, const R& sxy) {
  const R d = sub(syy, mul(b, sxy));
  if (holds(d, kRelLess, R{}) && holds(neg(d), kRelAtMost, mul(text("4E-10"), syy))) return R{};
  return d;
}

// t from r and df; |r| at 1 (or a rounding above it) gives ±9.9999999999E99.
R statistic(const R& r, const R& r2, const R& df) {
  const R n = mul(r, sqrt(df));
  const R rest = sub(one(), r2);
  const bool at_one = holds(rest, kRelLess, R{}) && holds(r2, kRelAtMost, text("1.0000000004"));
  if (at_one || holds(mul(top(), sqrt(rest)), kRelAtMost, abs(n))) {
    R sign;
    num_func(kSign, &r, &sign);
    return mul(beyond(), sign);
  }
  return div(n, sqrt(rest));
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
  if (!holds(n, kRelGreater, text("2"))) return kErrTooFew;
  const R sxx = mul(mul(sx, sx), sub(n, one()));
  R ybar, sy, ny;
  if (uint16_t e = test_list_stats_of(&ybar, &sy, &ny, y, freq)) return e;
  if (!holds(ny, kRelEqual, n)) return kErrDimension;
  const R syy = mul(mul(sy, sy), sub(ny, one()));
  R sxy;
  if (uint16_t e = test_sum_xy(&sxy, x, y, freq, xbar, ybar)) return e;
  if (holds(one(), kRelGreater, sxx) && holds(mul(sxx, top()), kRelLess, abs(sxy))) return kErrMath;
  const R b = div(sxy, sxx);
  if (uint16_t e = error_of(b)) return e;
  const R a = sub(ybar, mul(b, xbar));
  if (uint16_t e = error_of(a)) return e;
  const R r = div(sxy, mul(mul(sub(ny, one()), sx), sy));
  if (uint16_t e = error_of(r)) return e;
  const R df = sub(ny, text("2"));
  const R s = sqrt(div(residual(syy, b, sxy), df));
  if (uint16_t e = error_of(s)) return e;
  const R r2 = mul(r, r);
  if (uint16_t e = error_of(r2)) return e;
  const R t = statistic(r, r2, df);
  if (uint16_t e = error_of(t)) return e;
  store(&rec->t, t);
  store(&rec->df, df);
  store(&rec->a, a);
  store(&rec->b, b);
  store(&rec->s, s);
  store(&rec->r, r);
  store(&rec->r2, r2);
  if (uint16_t e = p_of(cond, t, df, &rec->p)) return e;
  if (holds(rec->r2, kRelEqual, one())) {
    if (holds(rec->r, kRelGreater, R{})) rec->t = top();
    if (holds(rec->r, kRelLess, R{})) rec->t = neg(top());
  }
  return 0;
}

}  // namespace

uint16_t test_sum_xy(R* sum, const TestList& x, const TestList& y, const TestList& freq, const R& xbar, const R& ybar) {
  const uint32_t n = test_list_count(x);
  if (test_list_count(y) != n) return kErrDimension;
  const bool weighted = has_frequencies(freq);
  R total{};
  for (uint32_t i = 1; i <= n; ++i) {
    R xi, yi;
    if (uint16_t e = test_list_get(x, i, &xi)) return e;
    if (uint16_t e = test_list_get(y, i, &yi)) return e;
    R term = mul(sub(xi, xbar), sub(yi, ybar));
    if (weighted) {
      R f;
      if (uint16_t e = test_list_get(freq, i, &f)) return e;
      if (uint16_t e = dist_check_nonneg_int(&f)) return e;
      term = mul(term, f);
    }
    total = add(total, term);
    if (dist_poll()) return kErrBreak;
  }
  *sum = total;
  return error_of(total);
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
