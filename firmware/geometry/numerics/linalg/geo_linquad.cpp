// Linear equations and one quadric: the basic unknowns are eliminated by
// pivoting, the held ones fixed, and the one left over becomes the
// parameter t of a quadratic in t.
#include <utility>

#include "firmware/geometry/numerics/linalg/geo_linalg.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {

// A pivot within 1E-10 of the largest number of the equations is zero: the
// equations of a figure 3E-6 across are no more singular than its 1E6
// enlargement.
bool vanishes(const BcdWork& x, const BcdWork& size) { return geo_num_near_zero(x, size, num_digits_ulps(10)) != 0; }

// The column exchanges made, replayed backwards at the end.
struct Exchanges {
  int pairs[8][2];
  int count = 0;
};

struct Problem {
  int n, m;
  BcdWork (*a)[5];
  BcdWork* b;
  BcdWork (*h)[6];
  BcdWork* v;
  int32_t* flag;
  Exchanges exchanges;
  BcdWork size;  // the largest magnitude of the equations' numbers
  int rows() const { return n - m - 1; }
  void measure() {
    size = geo_num_zero();
    for (int r = 1; r <= rows(); ++r) {
      size = geo_num_max(size, geo_num_abs(b[r]));
      for (int c = 1; c <= n; ++c) size = geo_num_max(size, geo_num_abs(a[r][c]));
    }
  }
};

// Unknowns i and j change places: their columns in every equation, their
// held values and their index of the quadric (rows and columns).
void swap_unknowns(Problem& p, int i, int j) {
  Exchanges& e = p.exchanges;
  if (e.count < 8) {
    e.pairs[e.count][0] = i;
    e.pairs[e.count][1] = j;
    ++e.count;
  }
  for (int r = 1; r <= p.rows(); ++r) std::swap(p.a[r][i], p.a[r][j]);
  std::swap(p.v[i], p.v[j]);
  for (int k = 1; k <= p.n + 1; ++k) std::swap(p.h[i][k], p.h[j][k]);
  for (int k = 1; k <= p.n + 1; ++k) std::swap(p.h[k][i], p.h[k][j]);
}

// Pivot step i of the equations: the largest entry of rows i.. in the
// columns from each row's own index on; false (flag set) when it vanishes
// at the equations' size.
bool pivot_step(Problem& p, int i) {
  BcdWork best = geo_num_zero();
  int row = i, column = i;
  for (int r = i; r <= p.rows(); ++r)
    for (int c = r; c <= p.n; ++c) {
      const BcdWork magnitude = geo_num_abs(p.a[r][c]);
      if (geo_num_less(best, magnitude)) {
        best = magnitude;
        row = r;
        column = c;
      }
    }
  if (vanishes(best, p.size)) {
    *p.flag = 1;
    return false;
  }
  if (column != i) swap_unknowns(p, i, column);
  for (int c = i; c <= p.n; ++c) std::swap(p.a[i][c], p.a[row][c]);
  std::swap(p.b[i], p.b[row]);
  for (int r = i + 1; r <= p.rows(); ++r)
    p.b[r] = geo_num_sub(p.b[r], geo_num_div_plain(geo_num_mul(p.b[i], p.a[r][i]), p.a[i][i]));
  for (int j = i + 1; j <= p.n; ++j) {
    const BcdWork t = geo_num_div_plain(p.a[i][j], p.a[i][i]);
    for (int r = i + 1; r <= p.rows(); ++r) p.a[r][j] = geo_num_sub(p.a[r][j], geo_num_mul(t, p.a[r][i]));
  }
  return true;
}

// Pass k of the choice of held unknowns and the parameter: the column of
// the last equation with the k-th smallest magnitude, ties to the later one.
int choose_unknown(const Problem& p, int k) {
  const int row = p.rows(), first = p.rows(), last = p.n;
  int order[6];
  BcdWork magnitude[6];
  for (int c = first; c <= last; ++c) {
    order[c] = c;
    magnitude[c] = geo_num_abs(p.a[row][c]);
  }
  for (int pass = 0; pass < k; ++pass)
    for (int c = first; c < last; ++c)
      if (geo_num_less(magnitude[order[c]], magnitude[order[c + 1]])) std::swap(order[c], order[c + 1]);
  return order[p.n - k + 1];
}

// x = w + t u over 1..n+1; false (flag set) for a vanishing basic pivot.
bool parametrise(Problem& p, BcdWork* u, BcdWork* w) {
  const int n = p.n, t = n - p.m;
  for (int k = 1; k <= n + 1; ++k) u[k] = w[k] = geo_num_zero();
  w[n + 1] = kGeoOne;
  for (int k = t + 1; k <= n; ++k) w[k] = p.v[k];
  u[t] = kGeoOne;
  for (int k = t - 1; k >= 1; --k) {
    if (vanishes(p.a[k][k], p.size)) {
      *p.flag = 1;
      return false;
    }
    BcdWork sw = geo_num_zero(), su = geo_num_zero();
    for (int j = k + 1; j <= n; ++j) sw = geo_num_add(sw, geo_num_mul(p.a[k][j], w[j]));
    for (int j = k + 1; j <= n; ++j) su = geo_num_add(su, geo_num_mul(p.a[k][j], u[j]));
    w[k] = geo_num_div_plain(geo_num_sub(p.b[k], sw), p.a[k][k]);
    u[k] = geo_num_div_plain(geo_num_sub(geo_num_zero(), su), p.a[k][k]);
  }
  return true;
}

void back_substitute(const Problem& p, GeoLqVector x) {
  for (int k = p.rows(); k >= 1; --k) {
    BcdWork s = geo_num_zero();
    for (int j = k + 1; j <= p.n; ++j) s = geo_num_add(s, geo_num_mul(p.a[k][j], x[j]));
    x[k] = geo_num_div_plain(geo_num_sub(p.b[k], s), p.a[k][k]);
  }
}

void unpermute(const Problem& p, GeoLqVector x) {
  for (int e = p.exchanges.count - 1; e >= 0; --e) std::swap(x[p.exchanges.pairs[e][0]], x[p.exchanges.pairs[e][1]]);
}

}  // namespace

int geo_linquad_solve(GeoLqVector s1, int32_t* flag, int n, GeoLqMatrix a, GeoLqVector b, GeoLqVector s2,
                      GeoLqQuadric h, int m, GeoLqVector v) {
  *flag = 0;
  if (n < 2 || n > 4 || m < 0 || m > n - 1) {
    *flag = 1;
    return 0;
  }
  Problem p{n, m, a, b, h, v, flag, {}, geo_num_zero()};
  p.measure();
  for (int i = 1; i <= n - m - 2; ++i)
    if (!pivot_step(p, i)) return 0;
  for (int k = 1; k <= m + 1; ++k) {
    const int position = n - k + 1;
    const int chosen = choose_unknown(p, k);
    if (chosen != position) swap_unknowns(p, chosen, position);
    s1[position] = s2[position] = kGeoOne;
  }
  BcdWork u[6], w[6];
  if (!parametrise(p, u, w)) return 0;
  BcdWork qa = geo_num_zero(), qb = geo_num_zero(), qc = geo_num_zero();
  // Each coefficient's size: the sum of its terms' magnitudes, what it
  // cancelled from.
  GeoQuadraticSizes sizes{qa, qb, qc};
  for (int i = 1; i <= n + 1; ++i)
    for (int j = 1; j <= n + 1; ++j) {
      const BcdWork ta = geo_num_mul(geo_num_mul(u[i], h[i][j]), u[j]);
      const BcdWork tb = geo_num_mul(geo_num_add(geo_num_mul(w[i], u[j]), geo_num_mul(u[i], w[j])), h[i][j]);
      const BcdWork tc = geo_num_mul(geo_num_mul(w[i], h[i][j]), w[j]);
      qa = geo_num_add(qa, ta);
      qb = geo_num_add(qb, tb);
      qc = geo_num_add(qc, tc);
      sizes.a = geo_num_add(sizes.a, geo_num_abs(ta));
      sizes.b = geo_num_add(sizes.b, geo_num_abs(tb));
      sizes.c = geo_num_add(sizes.c, geo_num_abs(tc));
    }
  const int t = n - m;
  const int count = geo_quadratic_roots_sized(&s1[t], &s2[t], qa, qb, qc, sizes);
  for (int k = t + 1; k <= n; ++k) s1[k] = s2[k] = v[k];
  back_substitute(p, s1);
  back_substitute(p, s2);
  unpermute(p, s1);
  unpermute(p, s2);
  return count;
}

namespace {
int quadric_solve(GeoLqVector b, GeoLqVector s1, GeoLqMatrix a, GeoLqVector s2, int32_t* flag, GeoLqVector c,
                  const BcdWork& r, bool cone) {
  GeoLqQuadric h;
  for (auto& row : h)
    for (auto& x : row) x = geo_num_zero();
  h[1][1] = h[2][2] = kGeoOne;
  h[1][4] = h[4][1] = geo_num_neg(c[1]);
  h[2][4] = h[4][2] = geo_num_neg(c[2]);
  BcdWork constant = geo_num_add(geo_num_mul(c[1], c[1]), geo_num_mul(c[2], c[2]));
  if (cone) {
    h[3][3] = kGeoMinusOne;
    h[3][4] = h[4][3] = c[3];
    constant = geo_num_sub(constant, geo_num_mul(c[3], c[3]));
  } else {
    c[3] = geo_num_zero();
  }
  h[4][4] = geo_num_sub(constant, geo_num_mul(r, r));
  return geo_linquad_solve(s1, flag, 3, a, b, s2, h, 0, c);
}
}  // namespace

int geo_linquad_circle(GeoLqVector b, GeoLqVector s1, GeoLqMatrix a, GeoLqVector s2, int32_t* flag, GeoLqVector c,
                       const BcdWork& r) {
  return quadric_solve(b, s1, a, s2, flag, c, r, false);
}

int geo_linquad_cone(GeoLqVector b, GeoLqVector s1, GeoLqMatrix a, GeoLqVector s2, int32_t* flag, GeoLqVector c,
                     const BcdWork& r) {
  return quadric_solve(b, s1, a, s2, flag, c, r, true);
}
