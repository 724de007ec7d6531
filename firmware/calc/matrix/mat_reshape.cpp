// The reshaping routines of the elimination worker: each builds a new work
// block, polling the break key before every element it moves, and frees the
// work blocks it consumes.
#include "firmware/calc/matrix/mat_echelon.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/typed/typed_block.h"

namespace {

// Where element (r, c) of a new matrix comes from: row r + row (or always
// row `row` when fixed), column c + col; a column before 0 is an exact zero.
struct Shift {
  int32_t row, col;
  bool fixed_row;
};

CalcValue build(const CalcValue& src, uint32_t rows, uint32_t cols, bool cplx, Shift s) {
  CalcValue out;
  if (!mat_new(&out, kValMatrixKind, rows, cols, cplx)) return mat_error_value(4);
  const CalcValue zero = mat_small(0);
  for (uint32_t r = 0; r < rows; ++r)
    for (uint32_t c = 0; c < cols; ++c) {
      if (mat_poll_break()) {
        mat_release(&out);
        return mat_error_value(1);
      }
      const int64_t sr = s.fixed_row ? s.row : int64_t{r} + s.row, sc = int64_t{c} + s.col;
      CalcValue e = zero;
      if (sc >= 0) mat_get(&src, static_cast<uint32_t>(sr * val_cols(&src) + sc), &e);
      mat_put(&out, r * cols + c, &e);
    }
  return out;
}

CalcValue row_copy(const CalcValue& m, uint32_t i, bool cplx) {
  return build(m, 1, val_cols(&m), cplx, {static_cast<int32_t>(i), 0, true});
}

// Consumes m into the shape that s gives.
CalcValue reshape(CalcValue m, uint32_t rows, uint32_t cols, bool cplx, Shift s) {
  CalcValue out = build(m, rows, cols, cplx, s);
  mat_release(&m);
  return out;
}

CalcValue stack(CalcValue a, CalcValue b, bool cplx) {
  const uint32_t ra = val_rows(&a), rb = val_rows(&b), cols = val_cols(&a);
  CalcValue out;
  if (!mat_new(&out, kValMatrixKind, ra + rb, cols, cplx)) {
    out = mat_error_value(4);
  } else {
    for (uint32_t k = 0; k < (ra + rb) * cols; ++k) {
      if (mat_poll_break()) {
        mat_release(&out);
        out = mat_error_value(1);
        break;
      }
      CalcValue e;
      if (k < ra * cols)
        mat_get(&a, k, &e);
      else
        mat_get(&b, k - ra * cols, &e);
      mat_put(&out, k, &e);
    }
  }
  mat_release(&a);
  mat_release(&b);
  return out;
}

CalcValue drop_first(CalcValue m, bool cplx) {
  return reshape(m, val_rows(&m) - 1u, val_cols(&m) - 1u, cplx, {1, 1, false});
}

CalcValue prepend_zero(CalcValue m, bool cplx) {
  return reshape(m, val_rows(&m), val_cols(&m) + 1u, cplx, {0, -1, false});
}

CalcValue zero_column(CalcValue m, bool cplx) {
  const uint32_t rows = val_rows(&m), cols = val_cols(&m);
  CalcValue rest = reshape(m, rows, cols - 1, cplx, {0, 1, false});
  if (val_is_error(rest.b)) return rest;
  rest = cplx ? mat_echelon_cplx(rest, rows, cols - 1) : mat_echelon(rest, rows, cols - 1);
  if (val_is_error(rest.b)) return rest;
  return prepend_zero(rest, cplx);
}

}  // namespace

CalcValue mat_row_copy(const CalcValue& m, uint32_t i) { return row_copy(m, i, false); }
CalcValue mat_row_copy_cplx(const CalcValue& m, uint32_t i) { return row_copy(m, i, true); }
CalcValue mat_stack_rows(CalcValue a, CalcValue b) { return stack(a, b, false); }
CalcValue mat_stack_rows_cplx(CalcValue a, CalcValue b) { return stack(a, b, true); }
CalcValue mat_drop_first_row_column(CalcValue m) { return drop_first(m, false); }
CalcValue mat_drop_first_row_column_cplx(CalcValue m) { return drop_first(m, true); }
CalcValue mat_prepend_zero_column(CalcValue m) { return prepend_zero(m, false); }
CalcValue mat_prepend_zero_column_cplx(CalcValue m) { return prepend_zero(m, true); }
CalcValue mat_echelon_zero_column(CalcValue m) { return zero_column(m, false); }
CalcValue mat_echelon_zero_column_cplx(CalcValue m) { return zero_column(m, true); }
