#include "firmware/statcalc/regress/polynomial_fine.h"

#include "firmware/statcalc/regress/fine_linear.h"
#include "firmware/statcalc/regress/fit_centred.h"
#include "firmware/statcalc/regress/fit_sse.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "registry/error_codes.h"

using namespace fine;

namespace {
constexpr int kMaxDegree = 4, kSide = kMaxDegree + 1;

BcdExt ext(const BcdReal& r) { return of_real(r); }

// More than `degree` distinct x among the points of positive frequency:
// at most degree + 1 of them are kept to compare against, digit for digit
// (the fit centres and scales x, so x that agree in 13 places still fit).
// -1 for a break.
int enough_distinct(const ListRef* x, const ListRef* freq, uint32_t n, int degree) {
  BcdReal seen[kSide];
  int count = 0;
  for (uint32_t i = 0; i < n && count <= degree; ++i) {
    if (reg_poll()) return -1;
    if (freq) {
      const BcdReal f = reg::elem(*freq, i);
      if (num_sign(&f) != kNum3FirstSmaller) continue;
    }
    const BcdReal xi = reg::elem(*x, i);
    bool known = false;
    for (int k = 0; k < count && !known; ++k) known = reg::same(xi, seen[k]);
    if (!known) seen[count++] = xi;
  }
  return count > degree ? 1 : 0;
}
}  // namespace

uint16_t reg_polynomial_fine(const ListRef* x, const ListRef* y, const ListRef* freq, const BcdReal& count, int degree,
                             BcdReal* out) {
  const uint32_t n = listref_count(*x);
  const int d = degree, side = degree + 1;
  const int distinct = enough_distinct(x, freq, n, d);
  if (distinct < 0) return ERR_BREAK;
  if (distinct == 0) return ERR_INVALID_SETTING;
  const BcdExt total = ext(count);
  auto weight = [&](uint32_t i) { return freq ? ext(reg::elem(*freq, i)) : of(1); };
  BcdExt sx = of(0), sy = of(0), lo = ext(reg::elem(*x, 0)), hi = lo;
  for (uint32_t i = 0; i < n; ++i) {
    const BcdExt xi = ext(reg::elem(*x, i)), f = weight(i);
    sx = add(sx, mul(f, xi));
    sy = add(sy, mul(f, ext(reg::elem(*y, i))));
    if (less(xi, lo)) lo = xi;
    if (greater(xi, hi)) hi = xi;
    if (reg_poll()) return ERR_BREAK;
  }
  const BcdExt mx = div(sx, total), my = div(sy, total), scale = div(sub(hi, lo), of(2));
  // s[k] = sum f u^k, t[k] = sum f u^k v on u = (x - mx)/scale, v = y - my
  BcdExt s[2 * kMaxDegree + 1], t[kSide];
  for (BcdExt& v : s) v = of(0);
  for (BcdExt& v : t) v = of(0);
  s[0] = total;
  auto centred = [&](uint32_t i, BcdExt* u, BcdExt* v) {
    *u = div(sub(ext(reg::elem(*x, i)), mx), scale), *v = sub(ext(reg::elem(*y, i)), my);
  };
  for (uint32_t i = 0; i < n; ++i) {
    BcdExt u, v;
    centred(i, &u, &v);
    BcdExt p = weight(i);
    for (int k = 0; k <= 2 * d; ++k) {
      if (k > 0) s[k] = add(s[k], p);
      if (k <= d) t[k] = add(t[k], mul(p, v));
      p = mul(p, u);
    }
    if (reg_poll()) return ERR_BREAK;
  }
  BcdExt m[kSide * kSide], r[kSide], c[kSide];
  for (int row = 0; row < side; ++row) {
    for (int col = 0; col < side; ++col) m[row * side + col] = s[row + col];
    r[row] = t[row];
  }
  if (!solve_small(side, m, r, c)) return ERR_INVALID_SETTING;
  // The residual sum of squares of the centred fit, for the fit measures.
  BcdExt sse = of(0);
  for (uint32_t i = 0; i < n; ++i) {
    BcdExt u, v;
    centred(i, &u, &v);
    BcdExt fitted = c[d];
    for (int k = d - 1; k >= 0; --k) fitted = add(mul(fitted, u), c[k]);
    const BcdExt e = sub(v, fitted);
    sse = add(sse, mul(weight(i), mul(e, e)));
    if (reg_poll()) return ERR_BREAK;
  }
  reg_sse_note(sse);
  // y = my + sum c_k ((x - mx)/scale)^k: the powers of (x - mx) first, then
  // the Taylor shift by -mx to the powers of x.
  BcdExt q[kSide], unit = of(1);
  for (int k = 0; k < side; ++k) {
    q[k] = div(c[k], unit);
    unit = mul(unit, scale);
  }
  q[0] = add(q[0], my);
  RegCentred form{d, mx, {}};
  for (int k = 0; k < side; ++k) form.q[k] = q[k];
  reg_centred_note(form);
  const BcdExt shift = neg(mx);
  for (int i = 0; i < d; ++i)
    for (int j = d - 1; j >= i; --j) q[j] = add(q[j], mul(shift, q[j + 1]));
  for (int k = 0; k < side; ++k) out[k] = to_real(q[d - k]);
  return 0;
}
