// Ref and Rref: copy, fractions where the fraction search finds them, the
// starting order, leading 1s, the elimination, leading 1s again and, for
// Rref, clearing above the leading 1s. That plain elimination pivots on
// what comes first, not on what is largest: its form is then checked
// against the pivoted, bounded reduction, which decides the pivots (a
// leading element that is only the rounding an exact cancellation left is
// none) and, where the two differ, gives the form.
#include <algorithm>
#include <cstring>
#include <vector>

#include "firmware/calc/calc_commands.h"
#include "firmware/calc/matrix/mat_echelon.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/tolerance/num_tolerance.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"

namespace {

// A new work block holding src's elements, polling the break key before
// every element (error 1, the block freed).
CalcValue copy_of(const CalcValue& src) {
  const uint32_t rows = val_rows(&src), cols = val_cols(&src);
  CalcValue m;
  if (!mat_new(&m, kValMatrixKind, rows, cols, mat_is_cplx(&src))) return mat_error_value(4);
  for (uint32_t k = 0; k < rows * cols; ++k) {
    if (mat_poll_break()) {
      mat_release(&m);
      return mat_error_value(1);
    }
    CalcValue e;
    mat_get(&src, k, &e);
    mat_put(&m, k, &e);
  }
  return m;
}

// The plain echelon form (Ref) of src: ordered, scaled, eliminated, scaled.
CalcValue echelon_form(const CalcValue& src) {
  const uint32_t rows = val_rows(&src), cols = val_cols(&src);
  if (rows == 0 || cols == 0 || rows > 999 || cols > 999) return mat_error_value(9);
  if (!mat_block_readable(&src)) return mat_error_value(4);
  CalcValue m = copy_of(src);
  if (val_is_error(m.b)) return m;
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
  return mat_is_cplx(&m) ? mat_rows_normalise_cplx(rows, cols, 0, m) : mat_rows_normalise(rows, cols, 0, m);
}

// The entries above the leading 1s cleared; m consumed.
CalcValue reduced(CalcValue m) {
  if (val_is_error(m.b)) return m;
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

// Two forms of one shape agree where each element of a differs from that of
// b by no more than the rounding of the largest modulus in its column (of
// both), by the number library's rule (1E-12 of it): the plain form is kept
// only where it is as good as the pivoted one but for the last digits,
// which a well-conditioned matrix loses either way.
bool agree(const CalcValue& a, const CalcValue& b) {
  const uint32_t rows = val_rows(&a), cols = val_cols(&a);
  auto element = [](const CalcValue& m, uint32_t k) {
    CalcValue e;
    mat_get(&m, k, &e);
    return e;
  };
  for (uint32_t c = 0; c < cols; ++c) {
    CalcValue largest = mat_small(0);
    for (uint32_t r = 0; r < rows; ++r) {
      mat_note_term(&largest, element(a, r * cols + c));
      mat_note_term(&largest, element(b, r * cols + c));
    }
    const BcdReal scale = mat_real_part(&largest);
    for (uint32_t r = 0; r < rows; ++r) {
      const CalcValue x = element(a, r * cols + c), y = element(b, r * cols + c);
      CalcValue d;
      val_sub(&x, &y, &d, kMatMode);
      const CalcValue size = mat_modulus(d);
      if (val_is_error(d.b) || !num_near_zero(mat_real_part(&size), scale)) return false;
    }
  }
  return true;
}

// The plain elimination keeps its pivots only where the pivoted, bounded
// reduction of src confirms them: the plain rows that lead in the pivot
// columns of that reduction (rows below them are what rounding left of an
// exact cancellation and become zero), reduced, must agree with it. Then
// Ref is the plain form and Rref its reduced form; else both are the
// bounded reduced form. ref is consumed.
CalcValue checked(const CalcValue& src, CalcValue ref, bool reduce) {
  if (val_is_error(ref.b)) return ref;
  CalcValue bounded = mat_rref_bounded(src, val_cols(&src));
  if (val_is_error(bounded.b)) {
    mat_release(&ref);
    return bounded;
  }
  const uint32_t rows = val_rows(&ref), cols = val_cols(&ref);
  const std::vector<uint32_t> leads = leading_columns(ref), pivots = leading_columns(bounded);
  if (leads.size() >= pivots.size() && std::equal(pivots.begin(), pivots.end(), leads.begin())) {
    const CalcValue zero = mat_small(0);
    for (uint32_t k = static_cast<uint32_t>(pivots.size()) * cols; k < rows * cols; ++k) mat_put(&ref, k, &zero);
    CalcValue plain = reduced(reduce ? ref : copy_of(ref));
    if (val_is_error(plain.b) || agree(plain, bounded)) {
      mat_release(&bounded);
      if (reduce || val_is_error(plain.b)) {
        if (!reduce) mat_release(&ref);
        return plain;
      }
      mat_release(&plain);
      return ref;
    }
    mat_release(&plain);
    if (reduce) ref = mat_small(0);  // consumed by the reduction
  }
  mat_release(&ref);
  // a complex form whose elements all came out real is a real matrix
  return mat_is_cplx(&bounded) ? mat_rows_normalise_cplx(rows, cols, 0, bounded) : bounded;
}

CalcValue* run(const CalcValue* a, CalcValue* r, bool reduce) {
  if (val_pass_error(a, nullptr, r)) return r;
  const CalcValue out = checked(*a, echelon_form(*a), reduce);
  val_consume(a, r);
  *r = out;
  return r;
}

}  // namespace

CalcValue* mat_ref(const CalcValue* a, CalcValue* r) { return run(a, r, false); }
CalcValue* mat_rref(const CalcValue* a, CalcValue* r) { return run(a, r, true); }
