// Ref and Rref: copy, fractions where the fraction search finds them, the
// starting order, leading 1s, the elimination, leading 1s again and, for
// Rref, clearing above the leading 1s. That plain elimination pivots on
// what comes first, not on what is largest: its form is then checked
// against the pivoted, bounded reduction, which decides the pivots (a
// leading element that is only the rounding an exact cancellation left is
// none) and, where the two differ, gives the form: for Ref its row echelon
// form, for Rref its reduced form. Only Rref clears above the leading 1s.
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

CalcValue element(const CalcValue& m, uint32_t k) {
  CalcValue e;
  mat_get(&m, k, &e);
  return e;
}

// The largest modulus in column c of a and b (of one shape).
BcdReal column_scale(const CalcValue& a, const CalcValue& b, uint32_t c) {
  const uint32_t rows = val_rows(&a), cols = val_cols(&a);
  CalcValue largest = mat_small(0);
  for (uint32_t r = 0; r < rows; ++r) {
    mat_note_term(&largest, element(a, r * cols + c));
    mat_note_term(&largest, element(b, r * cols + c));
  }
  return mat_real_part(&largest);
}

// Two forms of one shape agree where each element of a differs from that of
// b by no more than the rounding of the largest modulus in its column (of
// both), by the number library's rule (1E-12 of it): the plain form is kept
// only where it is as good as the pivoted one but for the last digits,
// which a well-conditioned matrix loses either way.
bool agree(const CalcValue& a, const CalcValue& b) {
  const uint32_t rows = val_rows(&a), cols = val_cols(&a);
  for (uint32_t c = 0; c < cols; ++c) {
    const BcdReal scale = column_scale(a, b, c);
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

struct Carried {
  CalcValue v;
  CalcValue bound;
};

// Whether the plain row echelon form holds by its own rows: cleared above
// its leading 1s with every element carried with the bound of its rounding
// (its own last digits to start with), it lands on the bounded reduced form
// within the two forms' bounds together, or at zero by the number
// library's rule at its column's largest. Clearing it in 15 digits and
// asking for the last digits would fault accurate rows wherever the
// entries above the leading 1s are large, which multiply the rows'
// rounding; and the bounded form is itself only as good as its bounds.
// *holds receives the answer; the result is 0, or the error that stopped
// the clearing (1 for a break).
uint16_t rows_hold(const CalcValue& ref, const CalcValue& bounded, const CalcValue& bounds, bool* holds) {
  const uint32_t rows = val_rows(&ref), cols = val_cols(&ref);
  std::vector<std::vector<Carried>> g(rows, std::vector<Carried>(cols));
  for (uint32_t r = 0; r < rows; ++r)
    for (uint32_t c = 0; c < cols; ++c) {
      g[r][c] = {element(ref, r * cols + c), mat_small(0)};
      mat_add_share(&g[r][c].bound, g[r][c].v);
    }
  const std::vector<uint32_t> leads = leading_columns(ref);
  const CalcValue zero = mat_small(0);
  for (size_t p = leads.size(); p-- > 1;) {
    const uint32_t c = leads[p];
    for (size_t m = 0; m < p; ++m) {
      const Carried f = g[m][c];
      const CalcValue size = mat_modulus(f.v);
      if (mat_compare(&size, &zero, 5) == 1) continue;
      for (uint32_t j = c + 1; j < cols; ++j) {
        if (mat_poll_break()) return 1;
        Carried& e = g[m][j];
        CalcValue product, d;
        val_mul(&f.v, &g[p][j].v, &product, kMatMode);
        val_sub(&e.v, &product, &d, kMatMode);
        if (val_is_error(d.b)) return mat_error_code(&d);
        mat_add_share(&e.bound, e.v);
        mat_add_share(&e.bound, product);
        mat_add_product_bound(&e.bound, f.v, f.bound, g[p][j].v, g[p][j].bound);
        e.v = d;
      }
      g[m][c] = {zero, zero};
    }
  }
  *holds = true;
  for (uint32_t c = 0; c < cols && *holds; ++c) {
    const BcdReal scale = column_scale(ref, bounded, c);
    for (uint32_t r = 0; r < rows && *holds; ++r) {
      const CalcValue y = element(bounded, r * cols + c), by = element(bounds, r * cols + c);
      CalcValue d, within;
      val_sub(&g[r][c].v, &y, &d, kMatMode);
      val_add(&g[r][c].bound, &by, &within, kMatMode);
      const CalcValue size = mat_modulus(d);
      *holds = !val_is_error(d.b) && (mat_flush_within(&d, within) || num_near_zero(mat_real_part(&size), scale));
    }
  }
  return 0;
}

// The plain elimination keeps its pivots only where the pivoted, bounded
// reduction of src confirms them: the plain rows that lead in the pivot
// columns of that reduction (rows below them are what rounding left of an
// exact cancellation and become zero). Rref is their reduced form where it
// agrees with the bounded one, else the bounded reduced form; Ref is the
// plain rows where they hold by themselves (rows_hold), else the bounded
// reduction's row echelon form. ref is consumed.
CalcValue checked(const CalcValue& src, CalcValue ref, bool reduce) {
  if (val_is_error(ref.b)) return ref;
  CalcValue forward = mat_small(0), bounds = mat_small(0);
  CalcValue bounded = mat_rref_bounded(src, val_cols(&src), reduce ? nullptr : &forward, reduce ? nullptr : &bounds);
  auto release_all = [&] {
    mat_release(&ref);
    mat_release(&bounded);
    mat_release(&forward);
    mat_release(&bounds);
  };
  for (const CalcValue* failed : {&bounded, &forward, &bounds})
    if (val_is_error(failed->b)) {
      const CalcValue error = *failed;
      release_all();
      return error;
    }
  const uint32_t rows = val_rows(&ref), cols = val_cols(&ref);
  const std::vector<uint32_t> leads = leading_columns(ref), pivots = leading_columns(bounded);
  if (leads.size() >= pivots.size() && std::equal(pivots.begin(), pivots.end(), leads.begin())) {
    const CalcValue zero = mat_small(0);
    for (uint32_t k = static_cast<uint32_t>(pivots.size()) * cols; k < rows * cols; ++k) mat_put(&ref, k, &zero);
    if (reduce) {
      CalcValue plain = reduced(ref);
      ref = mat_small(0);  // consumed by the reduction
      if (val_is_error(plain.b) || agree(plain, bounded)) {
        mat_release(&bounded);
        return plain;
      }
      mat_release(&plain);
    } else {
      bool holds = false;
      if (const uint16_t code = rows_hold(ref, bounded, bounds, &holds)) {
        release_all();
        return mat_error_value(code);
      }
      if (holds) {
        const CalcValue kept = ref;
        ref = mat_small(0);
        release_all();
        return kept;
      }
    }
  }
  CalcValue form = reduce ? bounded : forward;
  (reduce ? bounded : forward) = mat_small(0);
  release_all();
  // a complex form whose elements all came out real is a real matrix
  return mat_is_cplx(&form) ? mat_rows_normalise_cplx(rows, cols, 0, form) : form;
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
