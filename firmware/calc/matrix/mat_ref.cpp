// Ref and Rref: copy, fractions where the fraction search finds them, the
// starting order, leading 1s, the elimination, leading 1s again and, for
// Rref, clearing above the leading 1s.
#include <cstring>

#include "firmware/calc/calc_commands.h"
#include "firmware/calc/matrix/mat_echelon.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"

namespace {

CalcValue echelon_form(const CalcValue& src, bool reduce) {
  const uint32_t rows = val_rows(&src), cols = val_cols(&src);
  if (rows == 0 || cols == 0 || rows > 999 || cols > 999) return mat_error_value(9);
  const bool cplx = mat_is_cplx(&src);
  if (!mat_block_readable(&src)) return mat_error_value(4);
  CalcValue m;
  if (!mat_new(&m, kValMatrixKind, rows, cols, cplx)) return mat_error_value(4);
  for (uint32_t k = 0; k < rows * cols; ++k) {
    if (mat_poll_break()) {
      mat_release(&m);
      return mat_error_value(1);
    }
    CalcValue e;
    mat_get(&src, k, &e);
    mat_put(&m, k, &e);
  }
  val_to_fraction(&m, &m);
  if (val_is_error(m.b)) return m;
  if (mat_is_cplx(&m)) {
    m = mat_rows_by_leading_column_cplx(m);
    m = mat_rows_normalise_cplx(rows, cols, 0, m);
  } else {
    m = mat_rows_by_leading_column(m);
    m = mat_rows_by_magnitude(m);
    m = mat_rows_normalise(rows, cols, 0, m);
  }
  if (val_is_error(m.b)) return m;
  m = mat_echelon(m, rows, cols);
  if (val_is_error(m.b)) return m;
  m = mat_is_cplx(&m) ? mat_rows_normalise_cplx(rows, cols, 0, m) : mat_rows_normalise(rows, cols, 0, m);
  if (val_is_error(m.b) || !reduce) return m;
  return mat_is_cplx(&m) ? mat_rref_back_cplx(1, m) : mat_rref_back(0, m);
}

CalcValue* run(const CalcValue* a, CalcValue* r, bool reduce) {
  if (val_pass_error(a, nullptr, r)) return r;
  const CalcValue out = echelon_form(*a, reduce);
  val_consume(a, r);
  *r = out;
  return r;
}

}  // namespace

CalcValue* mat_ref(const CalcValue* a, CalcValue* r) { return run(a, r, false); }
CalcValue* mat_rref(const CalcValue* a, CalcValue* r) { return run(a, r, true); }
