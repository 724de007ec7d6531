// 3 x 3 and 2 x 2 systems by Gaussian elimination with partial pivoting.
#include <utility>

#include "firmware/geometry/numerics/linalg/geo_linalg.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {

// The elimination on n unknowns (2 or 3), the matrix row by row.
template <int n>
BcdWork& at(BcdWork* a, int row, int column) {
  return a[n * row + column];
}

bool below(const BcdWork& x, const BcdWork& limit) { return geo_num_less(geo_num_abs(x), limit); }

// The row from k down whose entry in column k is largest in magnitude (the
// first of equal ones), or -1 when even that is below 1E-30.
template <int n>
int pivot_row(BcdWork* a, int k) {
  BcdWork best = geo_num_zero();
  int row = k;
  for (int i = k; i < n; ++i) {
    const BcdWork magnitude = geo_num_abs(at<n>(a, i, k));
    if (geo_num_less(best, magnitude)) {
      best = magnitude;
      row = i;
    }
  }
  return geo_num_less(best, kGeoPivotFloor) ? -1 : row;
}

template <int n>
void swap_rows(BcdWork* a, BcdWork* b, int k, int p) {
  for (int j = k; j < n; ++j) std::swap(at<n>(a, k, j), at<n>(a, p, j));
  std::swap(b[k], b[p]);
}

// Rows below k lose their column-k part; the entries below the diagonal
// are not written, as nothing reads them again.
template <int n>
void eliminate(BcdWork* a, BcdWork* b, int k) {
  const BcdWork r = geo_num_div(kGeoMinusOne, at<n>(a, k, k));
  for (int i = k + 1; i < n; ++i) {
    const BcdWork f = geo_num_mul(r, at<n>(a, i, k));
    b[i] = geo_num_add(b[i], geo_num_mul(f, b[k]));
    for (int j = k + 1; j < n; ++j) at<n>(a, i, j) = geo_num_add(at<n>(a, i, j), geo_num_mul(f, at<n>(a, k, j)));
  }
}

// 0 solved into x, 1 singular (x untouched).
template <int n>
int solve(BcdWork* x, BcdWork* a, BcdWork* b) {
  for (int k = 0; k < n - 1; ++k) {
    const int p = pivot_row<n>(a, k);
    if (p < 0) return 1;
    if (p != k) swap_rows<n>(a, b, k, p);
    eliminate<n>(a, b, k);
  }
  // A vanishing last pivot leaves 0 = b[last]: solvable (that unknown is
  // then free and taken as 0) only when b[last] vanishes too.
  if (below(at<n>(a, n - 1, n - 1), kGeoZeroTolerance) && !below(b[n - 1], kGeoZeroTolerance)) return 1;
  for (int i = n - 1; i >= 0; --i) {
    BcdWork s = geo_num_zero();
    for (int j = i + 1; j < n; ++j) s = geo_num_add(s, geo_num_mul(at<n>(a, i, j), x[j]));
    if (below(at<n>(a, i, i), kGeoZeroTolerance))
      x[i] = geo_num_zero();
    else
      x[i] = geo_num_div(geo_num_sub(b[i], s), at<n>(a, i, i));
  }
  return 0;
}

}  // namespace

int geo_lin3_solve(BcdWork x[3], BcdWork a[9], BcdWork b[3], int32_t* flag) {
  *flag = solve<3>(x, a, b);
  return *flag;
}

int32_t geo_solve_2x2(const BcdWork a[4], const BcdWork b[2], GeoPoint* out) {
  BcdWork work_a[4] = {a[0], a[1], a[2], a[3]}, work_b[2] = {b[0], b[1]}, x[2];
  if (solve<2>(x, work_a, work_b)) return 0;
  *out = {x[0], x[1]};
  return 1;
}
