/*
 * Fits a weighted parabola in two passes over the points. The first pass collects the means and
 * the range of x, which the second needs to form the centred values and their power sums. These
 * sums fill a symmetric 3x3 system that solve3 reduces in place, and its solution is then
 * rewritten in powers of the raw x. Everything stays in the extended form until real() rounds the
 * three results, and out is written only on success.
 */
#include "firmware/statcalc/regress/quadratic_fine.h"

#include "firmware/number/work/num_work.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"

using namespace fine;

namespace {
constexpr uint16_t kErrBreak = 1, kErrNoSingleFit = 69;

BcdExt ext(const BcdReal& r) {
  BcdWork w;
  num_to_work(&r, &w);
  return of(w);
}

BcdReal real(const BcdExt& v) {
  BcdWork w;
  fine::round(v, &w);
  BcdReal r;
  num_from_work(&w, &r);
  return r;
}

// Solves the 3x3 system m z = r in place by elimination with partial
// pivoting; false when a pivot vanishes against the matrix's size.
bool solve3(BcdExt m[3][3], BcdExt r[3], BcdExt z[3]) {
  // Taken before the elimination changes the matrix, so that all three pivots are measured against
  // the same size.
  const BcdExt size = abs(m[0][0]);
  for (int col = 0; col < 3; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 3; ++row)
      if (greater(abs(m[row][col]), abs(m[pivot][col]))) pivot = row;
    if (negligible(m[pivot][col], size, 20)) return false;
    for (int c = 0; c < 3; ++c) {
      const BcdExt t = m[col][c];
      m[col][c] = m[pivot][c];
      m[pivot][c] = t;
    }
    const BcdExt t = r[col];
    r[col] = r[pivot];
    r[pivot] = t;
    for (int row = col + 1; row < 3; ++row) {
      // The factor is computed before the row changes, because the inner loop starts by
      // overwriting m[row][col].
      const BcdExt f = div(m[row][col], m[col][col]);
      for (int c = col; c < 3; ++c) m[row][c] = sub(m[row][c], mul(f, m[col][c]));
      r[row] = sub(r[row], mul(f, r[col]));
    }
  }
  for (int row = 2; row >= 0; --row) {
    BcdExt s = r[row];
    for (int c = row + 1; c < 3; ++c) s = sub(s, mul(m[row][c], z[c]));
    z[row] = div(s, m[row][row]);
  }
  return true;
}
}  // namespace

uint16_t reg_quadratic_fine(const ListRef* x, const ListRef* y, const ListRef* freq, const BcdReal& count,
                            BcdReal out[3]) {
  const uint32_t n = listref_count(*x);
  const BcdExt total = ext(count);
  auto weight = [&](uint32_t i) { return freq ? ext(reg::elem(*freq, i)) : of(1); };
  BcdExt sx = of(0), sy = of(0), lo = ext(reg::elem(*x, 0)), hi = lo;
  for (uint32_t i = 0; i < n; ++i) {
    const BcdExt xi = ext(reg::elem(*x, i)), f = weight(i);
    sx = add(sx, mul(f, xi));
    sy = add(sy, mul(f, ext(reg::elem(*y, i))));
    if (less(xi, lo)) lo = xi;
    if (greater(xi, hi)) hi = xi;
    if (reg_poll()) return kErrBreak;
  }
  // u spans a width of 2 but need not stay within -1..1: x = 0, 1, 5 gives mean 2, scale 2.5 and u
  // = -0.8, -0.4, 1.2. The scale is nonzero only because the caller rules out equal x.
  const BcdExt mx = div(sx, total), my = div(sy, total), scale = div(sub(hi, lo), of(2));
  BcdExt s[5] = {total, of(0), of(0), of(0), of(0)}, t[3] = {of(0), of(0), of(0)};
  for (uint32_t i = 0; i < n; ++i) {
    const BcdExt u = div(sub(ext(reg::elem(*x, i)), mx), scale), v = sub(ext(reg::elem(*y, i)), my), f = weight(i);
    BcdExt p = f;
    // p runs through f, fu, fu^2 and so on. s[0] already holds the total, so k = 0 adds to t
    // alone.
    for (int k = 0; k < 5; ++k) {
      if (k > 0) s[k] = add(s[k], p);
      if (k < 3) t[k] = add(t[k], mul(p, v));
      p = mul(p, u);
    }
    if (reg_poll()) return kErrBreak;
  }
  // rows for the powers 2, 1, 0 of u
  BcdExt m[3][3] = {{s[4], s[3], s[2]}, {s[3], s[2], s[1]}, {s[2], s[1], s[0]}}, r[3] = {t[2], t[1], t[0]}, c[3];
  // The x need not be all equal to end here: x = 1, 1, 2 has two distinct values, and the third
  // pivot vanishes.
  if (!solve3(m, r, c)) return kErrNoSingleFit;
  // y = c0 u^2 + c1 u + c2 + my with u = (x - mx)/scale
  const BcdExt a = div(div(c[0], scale), scale), b1 = div(c[1], scale);
  out[0] = real(a);
  // For (1,1), (2,4), (3,9) the mean of x is 2, the scale 1 and c = 1, 4, -2/3. Then b = 4 - 2*1*2
  // = 0 and the constant is 4 - 8 + (-2/3 + 14/3) = 0, which is y = x^2.
  out[1] = real(sub(b1, mul(mul(of(2), a), mx)));
  out[2] = real(add(sub(mul(mul(a, mx), mx), mul(b1, mx)), add(c[2], my)));
  return 0;
}
