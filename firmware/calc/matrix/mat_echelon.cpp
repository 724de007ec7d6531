// The forward elimination behind Ref and Rref: division-free, row by row in
// fresh blocks, recursing on a smaller matrix where a column has no pivot.
#include "firmware/calc/matrix/mat_echelon.h"

#include "firmware/calc/mat_builders.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"

namespace {

CalcValue at(const CalcValue& m, uint32_t r, uint32_t c) {
  CalcValue e;
  mat_get(&m, r * val_cols(&m) + c, &e);
  return e;
}

bool is_zero(bool cplx, const CalcValue& m, uint32_t r, uint32_t c) {
  return cplx ? mat_elem_is_zero_cplx(&m, r, c) : mat_elem_is_zero(0, &m, r, c);
}

CalcValue row_copy(bool cplx, const CalcValue& m, uint32_t i) {
  return cplx ? mat_row_copy_cplx(m, i) : mat_row_copy(m, i);
}

CalcValue stack(bool cplx, CalcValue a, CalcValue b) {
  if (val_is_error(a.b) || val_is_error(b.b)) {
    mat_release(&a);
    mat_release(&b);
    return val_is_error(a.b) ? a : b;
  }
  return cplx ? mat_stack_rows_cplx(a, b) : mat_stack_rows(a, b);
}

// Rows from..to-1 of m under top (top consumed, m kept).
CalcValue stack_rows_of(bool cplx, CalcValue top, const CalcValue& m, uint32_t from, uint32_t to) {
  for (uint32_t i = from; i < to && !val_is_error(top.b); ++i) top = stack(cplx, top, row_copy(cplx, m, i));
  return top;
}

// The row so far with one more element joined on (Augment); both consumed.
CalcValue append(bool cplx, CalcValue row, const CalcValue& v) {
  CalcValue e;
  if (!mat_new(&e, kValMatrixKind, 1, 1, cplx)) {
    mat_release(&row);
    return mat_error_value(4);
  }
  mat_put(&e, 0, &v);
  CalcValue joined;
  mat_augment(&joined, &row, &e);
  mat_release(&row);
  mat_release(&e);
  return joined;
}

// Row i combined with the pivot row k: zeros in columns 0..k, then
// a(k, k) x a(i, j) - a(k, j) x a(i, k), scaled to a leading 1.
CalcValue new_row(bool cplx, const CalcValue& m, uint32_t k, uint32_t i) {
  const uint32_t cols = val_cols(&m);
  const CalcValue zero = mat_small(0);
  CalcValue row;
  if (!mat_new(&row, kValMatrixKind, 1, 1, cplx)) return mat_error_value(4);
  mat_put(&row, 0, &zero);
  for (uint32_t j = 1; j <= k && !val_is_error(row.b); ++j) row = append(cplx, row, zero);
  const CalcValue akk = at(m, k, k), aik = at(m, i, k);
  for (uint32_t j = k + 1; j < cols && !val_is_error(row.b); ++j) {
    if (mat_poll_break()) {
      mat_release(&row);
      return mat_error_value(1);
    }
    CalcValue p, q, e;
    const CalcValue aij = at(m, i, j), akj = at(m, k, j);
    val_mul(&akk, &aij, &p, kMatMode);
    val_mul(&akj, &aik, &q, kMatMode);
    val_sub(&p, &q, &e, kMatMode);
    if (val_is_error(e.b)) {
      mat_release(&row);
      return e;
    }
    row = append(cplx, row, e);
  }
  if (val_is_error(row.b)) return row;
  return cplx ? mat_rows_normalise_cplx(1, cols, 1, row) : mat_rows_normalise(1, cols, 1, row);
}

CalcValue echelon(bool cplx, CalcValue m, uint32_t rows, uint32_t cols) {
  if (cols == 1) {
    if (!is_zero(cplx, m, 0, 0)) {
      const CalcValue one = mat_small(1), zero = mat_small(0);
      mat_put(&m, 0, &one);
      for (uint32_t i = 1; i < rows; ++i) mat_put(&m, i, &zero);
    }
    return m;
  }
  if (is_zero(cplx, m, 0, 0)) return cplx ? mat_echelon_zero_column_cplx(m) : mat_echelon_zero_column(m);
  for (uint32_t k = 0; k + 1 < rows && k < cols; ++k) {
    CalcValue top = stack_rows_of(cplx, row_copy(cplx, m, 0), m, 1, k + 1);
    if (!val_is_error(top.b) && k > 0 && is_zero(cplx, m, k, k)) {
      // no pivot in column k: the echelon form of the lower right part
      // behind k zero columns; its row 0 is row k, which top holds
      CalcValue sub = m;
      for (uint32_t t = 0; t < k && !val_is_error(sub.b); ++t)
        sub = cplx ? mat_drop_first_row_column_cplx(sub) : mat_drop_first_row_column(sub);
      if (!val_is_error(sub.b)) sub = echelon(cplx, sub, rows - k, cols - k);
      for (uint32_t t = 0; t < k && !val_is_error(sub.b); ++t)
        sub = cplx ? mat_prepend_zero_column_cplx(sub) : mat_prepend_zero_column(sub);
      if (val_is_error(sub.b)) {
        mat_release(&top);
        return sub;
      }
      top = stack_rows_of(cplx, top, sub, 1, rows - k);
      mat_release(&sub);
      return top;
    }
    for (uint32_t i = k + 1; i < rows && !val_is_error(top.b); ++i) top = stack(cplx, top, new_row(cplx, m, k, i));
    if (!val_is_error(top.b) && k + 2 < rows)
      top = cplx ? mat_rows_by_leading_column_cplx(top) : mat_rows_by_leading_column(top);
    mat_release(&m);
    if (val_is_error(top.b)) return top;
    m = top;
  }
  return m;
}

}  // namespace

CalcValue mat_echelon(CalcValue m, uint32_t rows, uint32_t cols) {
  if (mat_is_cplx(&m)) return mat_echelon_cplx(m, rows, cols);
  return echelon(false, m, rows, cols);
}

CalcValue mat_echelon_cplx(CalcValue m, uint32_t rows, uint32_t cols) { return echelon(true, m, rows, cols); }
