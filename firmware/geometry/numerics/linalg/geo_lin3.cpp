// 3 x 3 systems by Gaussian elimination with partial pivoting.
#include <utility>

#include "firmware/geometry/numerics/linalg/geo_linalg.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {

BcdWork& at(BcdWork a[9], int row, int column) { return a[3 * row + column]; }

bool below(const BcdWork& x, const BcdWork& limit) { return geo_num_less(geo_num_abs(x), limit); }

// The row from k down whose entry in column k is largest in magnitude (the
// first of equal ones), or -1 when even that is below 1E-30.
int pivot_row(BcdWork a[9], int k) {
  BcdWork best = geo_num_zero();
  int row = k;
  for (int i = k; i < 3; ++i) {
    const BcdWork magnitude = geo_num_abs(at(a, i, k));
    if (geo_num_less(best, magnitude)) {
      best = magnitude;
      row = i;
    }
  }
  return geo_num_less(best, kGeoPivotFloor) ? -1 : row;
}

void swap_rows(BcdWork a[9], BcdWork b[3], int k, int p) {
  for (int j = k; j < 3; ++j) std::swap(at(a, k, j), at(a, p, j));
  std::swap(b[k], b[p]);
}

// Rows below k lose their column-k part; the entries below the diagonal
// are not written, as nothing reads them again.
void eliminate(BcdWork a[9], BcdWork b[3], int k) {
  const BcdWork r = geo_num_div(kGeoMinusOne, at(a, k, k));
  for (int i = k + 1; i < 3; ++i) {
    const BcdWork f = geo_num_mul(r, at(a, i, k));
    b[i] = geo_num_add(b[i], geo_num_mul(f, b[k]));
    for (int j = k + 1; j < 3; ++j) at(a, i, j) = geo_num_add(at(a, i, j), geo_num_mul(f, at(a, k, j)));
  }
}

}  // namespace

int geo_lin3_solve(BcdWork x[3], BcdWork a[9], BcdWork b[3], int32_t* flag) {
  *flag = 0;
  for (int k = 0; k < 2; ++k) {
    const int p = pivot_row(a, k);
    if (p < 0) {
      *flag = 1;
      return 1;
    }
    if (p != k) swap_rows(a, b, k, p);
    eliminate(a, b, k);
  }
  // A vanishing last pivot leaves 0 = b[2]: solvable (that unknown is then
  // free and taken as 0) only when b[2] vanishes too.
  if (below(at(a, 2, 2), kGeoZeroTolerance) && !below(b[2], kGeoZeroTolerance)) {
    *flag = 1;
    return 1;
  }
  for (int i = 2; i >= 0; --i) {
    BcdWork s = geo_num_zero();
    for (int j = i + 1; j < 3; ++j) s = geo_num_add(s, geo_num_mul(at(a, i, j), x[j]));
    if (below(at(a, i, i), kGeoZeroTolerance))
      x[i] = geo_num_zero();
    else
      x[i] = geo_num_div(geo_num_sub(b[i], s), at(a, i, i));
  }
  return 0;
}
