/*
 * Both conversions pass through a BcdWork, while the solver stays in BcdExt throughout, reducing
 * the matrix to an upper triangle and then substituting backwards.
 */
#include "firmware/statcalc/regress/fine_linear.h"

#include "firmware/number/work/num_work.h"
#include "firmware/statcalc/regress/reg_arith.h"

namespace fine {

BcdExt of_real(const BcdReal& r) {
  BcdWork w;
  num_to_work(&r, &w);
  return of(w);
}

BcdReal to_real(const BcdExt& v) {
  BcdWork w;
  // Finiteness is tested first, so round only meets a finite v; a nonzero return from round gives
  // the same error.
  if (!finite(v) || fine::round(v, &w)) return reg::error(3);
  BcdReal r;
  num_from_work(&w, &r);
  return r;
}

bool solve_small(int n, BcdExt* m, BcdExt* r, BcdExt* z) {
  auto at = [&](int row, int col) -> BcdExt& { return m[row * n + col]; };
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int row = col + 1; row < n; ++row)
      if (greater(abs(at(row, col)), abs(at(pivot, col)))) pivot = row;
    if (is_zero(at(pivot, col)) || !finite(at(pivot, col))) return false;
    for (int c = 0; c < n; ++c) {
      const BcdExt t = at(col, c);
      at(col, c) = at(pivot, c);
      at(pivot, c) = t;
    }
    const BcdExt t = r[col];
    r[col] = r[pivot];
    r[pivot] = t;
    for (int row = col + 1; row < n; ++row) {
      const BcdExt f = div(at(row, col), at(col, col));
      // Starting at col is harmless to the factor, as f was copied before its entry is
      // overwritten.
      for (int c = col; c < n; ++c) at(row, c) = sub(at(row, c), mul(f, at(col, c)));
      r[row] = sub(r[row], mul(f, r[col]));
    }
  }
  // Last unknown first: each row needs only the z values already found below it.
  for (int row = n - 1; row >= 0; --row) {
    BcdExt s = r[row];
    for (int c = row + 1; c < n; ++c) s = sub(s, mul(at(row, c), z[c]));
    z[row] = div(s, at(row, row));
    if (!finite(z[row])) return false;
  }
  return true;
}

}  // namespace fine
