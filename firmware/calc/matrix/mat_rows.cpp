// The row routines of the echelon forms: zero tests, exchanges, the starting
// orders, scaling to leading 1s and clearing above the leading 1s.
#include <cstring>

#include "firmware/calc/matrix/mat_echelon.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/workblock/workblock.h"

namespace {

uint32_t index_of(const CalcValue* m, uint32_t r, uint32_t c) { return r * val_cols(m) + c; }

CalcValue at(const CalcValue* m, uint32_t r, uint32_t c) {
  CalcValue e;
  mat_get(m, index_of(m, r, c), &e);
  return e;
}

// The record is const because the write goes to the block it refers to, so a function that takes
// the matrix by value still changes the caller's elements.
void set(const CalcValue* m, uint32_t r, uint32_t c, const CalcValue& v) { mat_put(m, index_of(m, r, c), &v); }

CalcValue imag_of(const CalcValue& v) {
  CalcValue im{};
  if (val_is_complex(v.b)) std::memcpy(im.b, v.b + 12, 12);
  return im;
}

// |v| below 1E-10; a failed comparison counts as below.
bool below_tolerance(const CalcValue& v) {
  static const CalcValue tiny = mat_tiny(-10);  // fixed: the zero of the tolerance flag, element by element
  CalcValue a;
  val_abs(&v, &a, kMatMode);
  return mat_compare(&a, &tiny, 8) != 0;
}

// A failed comparison counts as not zero here, the opposite of below_tolerance.
bool exactly_zero(const CalcValue& v) {
  const CalcValue zero = mat_small(0);
  return mat_compare(&v, &zero, 5) == 1;
}

bool zero_for(bool cplx, const CalcValue* m, uint32_t r, uint32_t c) {
  return cplx ? mat_elem_is_zero_cplx(m, r, c) : mat_elem_is_zero(0, m, r, c);
}

// For each target row t the columns are searched left to right, and the first row from t down with
// a non-zero element there is exchanged into t. Rows (0, 2), (3, 4) become (3, 4), (0, 2).
CalcValue leading_order(CalcValue m, bool cplx) {
  const uint32_t rows = val_rows(&m), cols = val_cols(&m);
  for (uint32_t t = 0; t + 1 < rows; ++t) {
    bool found = false;
    for (uint32_t c = 0; c < cols && !found; ++c)
      for (uint32_t r = t; r < rows && !found; ++r)
        if (!zero_for(cplx, &m, r, c)) {
          found = true;
          mat_swap_rows(&m, t, r);
        }
    if (!found) break;  // the remaining rows are all zero
  }
  return m;
}

using ZeroTest = int (*)(int tolerance, const CalcValue* m, uint32_t row, uint32_t col);
using Divide = CalcValue* (*)(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode);

// Every row: elements that test as zero before the leading one become
// exact zeros, the leading one becomes 1 and the rest are divided by it.
void scale_rows(uint32_t rows, uint32_t cols, int tolerance, const CalcValue& m, ZeroTest is_zero, Divide divide) {
  const CalcValue zero = mat_small(0), one = mat_small(1);
  for (uint32_t r = 0; r < rows; ++r) {
    uint32_t c = 0;
    for (; c < cols && is_zero(tolerance, &m, r, c); ++c) set(&m, r, c, zero);
    if (c == cols) continue;  // an all-zero row stays
    // Read before the 1 overwrites it, since the rest of the row is divided by it: (0, 2, 6)
    // becomes (0, 1, 3).
    const CalcValue lead = at(&m, r, c);
    set(&m, r, c, one);
    for (uint32_t j = c + 1; j < cols; ++j) {
      CalcValue e = at(&m, r, j);
      divide(&e, &lead, &e, kMatMode);
      set(&m, r, j, e);
    }
  }
}

// For routines that consume m: the block is freed and the error takes the matrix's place as the
// result.
CalcValue fail_with(CalcValue* m, const CalcValue& err) {
  mat_release(m);
  return err;
}

}  // namespace

int mat_elem_is_zero(int tolerance, const CalcValue* m, uint32_t row, uint32_t col) {
  const CalcValue e = at(m, row, col);
  if (tolerance) return below_tolerance(e) ? 1 : 0;
  return exactly_zero(e) ? 1 : 0;
}

int mat_elem_is_zero_cplx(const CalcValue* m, uint32_t row, uint32_t col) {
  const CalcValue e = at(m, row, col);
  return exactly_zero(e) && exactly_zero(imag_of(e)) ? 1 : 0;
}

// The real and imaginary parts are tested separately, so 1E-11 + 1i is not zero although its real
// part is below the tolerance.
int mat_elem_is_tiny_cplx(int tolerance, const CalcValue* m, uint32_t row, uint32_t col) {
  if (!tolerance) return mat_elem_is_zero_cplx(m, row, col);
  const CalcValue e = at(m, row, col);
  CalcValue re{};
  const BcdReal x = mat_real_part(&e);
  std::memcpy(re.b, x.bytes, 12);
  return below_tolerance(re) && below_tolerance(imag_of(e)) ? 1 : 0;
}

void mat_swap_rows(const CalcValue* m, uint32_t a, uint32_t b) {
  const uint32_t cols = val_cols(m);
  for (uint32_t c = 0; c < cols; ++c) mat_swap_elems(m, a * cols + c, b * cols + c);
}

void mat_swap_rows_cplx(const CalcValue* m, uint32_t a, uint32_t b) { mat_swap_rows(m, a, b); }

CalcValue mat_rows_by_leading_column(CalcValue m) { return leading_order(m, false); }
CalcValue mat_rows_by_leading_column_cplx(CalcValue m) { return leading_order(m, true); }

// Expects the leading-column order, which puts the rows with a non-zero element in row 0's leading
// column c0 together at the top.
CalcValue mat_rows_by_magnitude(CalcValue m) {
  const uint32_t rows = val_rows(&m), cols = val_cols(&m);
  uint32_t c0 = 0;
  while (c0 < cols && mat_elem_is_zero(0, &m, 0, c0)) ++c0;
  if (c0 == cols) return m;
  for (uint32_t r = 0; r + 1 < rows; ++r) {
    CalcValue best;
    const CalcValue lead = at(&m, r, c0);
    val_abs(&lead, &best, kMatMode);
    for (uint32_t s = r + 1; s < rows; ++s) {
      // Ends the whole ordering, not just this pass: 1, 2, 3, 0 in column c0 become 3, 1, 2, 0,
      // with the largest in row 0 for the elimination to start from.
      if (mat_elem_is_zero(0, &m, s, c0)) return m;
      CalcValue size;
      const CalcValue e = at(&m, s, c0);
      val_abs(&e, &size, kMatMode);
      if (mat_compare(&size, &best, 7) == 1) {
        mat_swap_rows(&m, r, s);
        // best grows with each exchange, so the restarts come to an end.
        best = size;
        s = r;  // row r again from r + 1
      }
    }
  }
  return m;
}

CalcValue mat_rows_normalise(uint32_t rows, uint32_t cols, int tolerance, CalcValue m) {
  scale_rows(rows, cols, tolerance, m, mat_elem_is_zero, val_div_frac);
  return m;
}

// rows and cols must be those of the record, whose own column count is used for indexing. The
// result may be a real record, so callers must go on with the returned one.
CalcValue mat_rows_normalise_cplx(uint32_t rows, uint32_t cols, int tolerance, CalcValue m) {
  scale_rows(rows, cols, tolerance, m, mat_elem_is_tiny_cplx, val_div);
  for (uint32_t k = 0; k < rows * cols; ++k) {
    CalcValue e;
    mat_get(&m, k, &e);
    if (val_is_complex(e.b)) return m;
  }
  // no complex quotient: the block shrinks to the real size
  const uint32_t h = var_realloc(val_handle(&m), rows * cols * 12);
  if (!h) return fail_with(&m, mat_error_value(4));
  // The handle may have changed and elements now take 12 bytes. The shrink keeps the front of the
  // block, so it relies on the real parts lying together there.
  val_set_ref(&m, kValMatrixKind, static_cast<uint16_t>(rows), static_cast<uint16_t>(cols), h, false);
  return m;
}

// Needs leading 1s, as the factor is the element above, undivided. With rows (1, 2, 5), (0, 1, 3)
// the factor is 2, 5 - 2 * 3 gives -1, and the upper row becomes (1, 0, -1). Columns cleared
// earlier stay clear because row r is zero left of its leading 1.
CalcValue mat_rref_back(int cplx, CalcValue m) {
  const uint32_t rows = val_rows(&m), cols = val_cols(&m);
  for (uint32_t r = 1; r < rows; ++r) {
    // In echelon form row r cannot lead before column r.
    uint32_t c = r;
    while (c < cols && zero_for(cplx, &m, r, c)) ++c;
    if (c >= cols) continue;
    for (uint32_t u = 0; u < r; ++u) {
      if (zero_for(cplx, &m, u, c)) continue;
      const CalcValue f = at(&m, u, c);
      for (uint32_t j = c + 1; j < cols; ++j) {
        if (mat_poll_break()) return fail_with(&m, mat_error_value(1));
        CalcValue e = at(&m, u, j), p;
        const CalcValue x = at(&m, r, j);
        val_mul(&f, &x, &p, kMatMode);
        val_sub(&e, &p, &e, kMatMode);
        if (val_is_error(e.b)) return fail_with(&m, e);
        set(&m, u, j, e);
      }
      set(&m, u, c, mat_small(0));
    }
  }
  return m;
}

CalcValue mat_rref_back_cplx(int cplx, CalcValue m) { return mat_rref_back(cplx, m); }
