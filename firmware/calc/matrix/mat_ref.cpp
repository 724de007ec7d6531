// Ref and Rref: copy, fractions where the fraction search finds them, the
// starting order, leading 1s, the elimination, leading 1s again and, for
// Rref, clearing above the leading 1s. The rank is then checked with the
// bounded reduction: a leading element that is only the rounding an exact
// cancellation left (a row of years over rows of digits) is no pivot.
#include <algorithm>
#include <cstring>
#include <vector>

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

// The leading column of every non-zero row, top to bottom.
std::vector<uint32_t> leading_columns(const CalcValue& m) {
  const uint32_t rows = val_rows(&m), cols = val_cols(&m);
  const CalcValue zero = mat_small(0);
  std::vector<uint32_t> leads;
  for (uint32_t i = 0; i < rows; ++i)
    for (uint32_t j = 0; j < cols; ++j) {
      CalcValue e;
      mat_get(&m, i * cols + j, &e);
      const CalcValue size = mat_modulus(e);
      if (mat_compare(&size, &zero, 5) == 1) continue;
      leads.push_back(j);
      break;
    }
  return leads;
}

// The echelon form whose rank the bounded reduction of src confirms. Where
// that reduction finds fewer pivots, Rref is its reduced form; Ref keeps its
// own rows when they lead in the same columns (the rows below are zero),
// else it is that reduced form too. A form of full rank or of a lower rank
// than the bounded one (an element below 1E-10 flushed) is kept as it is.
CalcValue rank_checked(const CalcValue& src, CalcValue m, bool reduce) {
  if (val_is_error(m.b)) return m;
  const std::vector<uint32_t> leads = leading_columns(m);
  const uint32_t rows = val_rows(&m), cols = val_cols(&m);
  if (leads.empty()) return m;
  CalcValue bounded = mat_rref_bounded(src);
  if (val_is_error(bounded.b)) {
    mat_release(&m);
    return bounded;
  }
  const std::vector<uint32_t> pivots = leading_columns(bounded);
  if (pivots.size() >= leads.size()) {
    mat_release(&bounded);
    return m;
  }
  if (!reduce && std::equal(pivots.begin(), pivots.end(), leads.begin())) {
    mat_release(&bounded);
    const CalcValue zero = mat_small(0);
    for (uint32_t k = static_cast<uint32_t>(pivots.size()) * cols; k < rows * cols; ++k) mat_put(&m, k, &zero);
    return m;
  }
  mat_release(&m);
  // a complex form whose elements all came out real is a real matrix
  return mat_is_cplx(&bounded) ? mat_rows_normalise_cplx(rows, cols, 0, bounded) : bounded;
}

CalcValue* run(const CalcValue* a, CalcValue* r, bool reduce) {
  if (val_pass_error(a, nullptr, r)) return r;
  const CalcValue out = rank_checked(*a, echelon_form(*a, reduce), reduce);
  val_consume(a, r);
  *r = out;
  return r;
}

}  // namespace

CalcValue* mat_ref(const CalcValue* a, CalcValue* r) { return run(a, r, false); }
CalcValue* mat_rref(const CalcValue* a, CalcValue* r) { return run(a, r, true); }
