// The inverse from 4 x 4 on: decompose a copy, then solve L.y = e_j and
// U.x = y for every column j of the identity, the right-hand sides taking
// the row order the pivoting left in the permutation list.
#include <cstring>
#include <vector>

#include "firmware/calc/matrix/mat_inverse.h"
#include "firmware/calc/matrix/mat_lu.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/value/value_ops.h"

namespace {

CalcValue at(const CalcValue* m, uint32_t k) {
  CalcValue e;
  mat_get(m, k, &e);
  return e;
}

int lu_inverse(const CalcValue* src, CalcValue* result, CalcValue* work, CalcValue* perm, CalcValue* y, CalcValue* x) {
  const uint32_t n = val_rows(src);
  for (uint32_t i = 0; i < n; ++i) {
    const CalcValue row = mat_small(static_cast<int16_t>(i));
    mat_put(perm, i, &row);
  }
  std::memcpy(val_block(work), val_block(src), 12 * n * n * (mat_is_cplx(src) ? 2 : 1));
  int32_t swaps = 0;
  int done = mat_pivot_column(perm, &swaps, work, 0);
  // a pivot within the rounding it inherited is zero: a singular matrix of
  // 15-digit data is found as one
  if (done == 1) done = mat_lu_decompose(work, perm, &swaps, MatZero::kResidue);
  if (done != 1) {
    mat_mark_error(result, mat_error_code(work));
    return 0;
  }
  std::vector<int16_t> order(n);
  for (uint32_t i = 0; i < n; ++i) {
    const CalcValue e = at(perm, i);
    const BcdReal v = mat_real_part(&e);
    order[i] = num_to_int16(&v);
  }
  const CalcValue one = mat_small(1), zero = mat_small(0);
  for (uint32_t j = 0; j < n; ++j) {
    for (uint32_t i = 0; i < n; ++i) mat_put(perm, i, order[i] == static_cast<int16_t>(j) ? &one : &zero);
    mat_lu_substitute(work, perm, y, x);
    for (uint32_t i = 0; i < n; ++i) {
      const CalcValue e = at(x, i);
      if (val_is_error(e.b)) {
        mat_mark_error(result, mat_error_code(&e));
        return 0;
      }
      mat_put(result, i * n + j, &e);
    }
  }
  return 1;
}

}  // namespace

int mat_inverse_lu_real(const CalcValue* src, CalcValue* result, CalcValue* work, CalcValue* perm, CalcValue* y,
                        CalcValue* x) {
  return lu_inverse(src, result, work, perm, y, x);
}

int mat_inverse_lu_cplx(const CalcValue* src, CalcValue* result, CalcValue* work, CalcValue* perm, CalcValue* y,
                        CalcValue* x) {
  return lu_inverse(src, result, work, perm, y, x);
}
