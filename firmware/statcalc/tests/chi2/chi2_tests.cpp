/*
 * Runs the chi-square test of independence on a matrix of counts and the goodness-of-fit test on
 * two lists. Both validate each count as they read it, accumulate the statistic while writing a
 * table to main memory, and take p as the upper tail from chi2_between. The matrix test makes two
 * passes: the first forms row totals and the grand total, the second forms each column total and
 * then that column's expected counts. Statistic and degrees of freedom reach the record only after
 * p has been obtained.
 */
#include "firmware/statcalc/tests/chi2/chi2_tests.h"

#include <cstring>

#include "firmware/number/typed/typed_block.h"
#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statcalc/dist/dist_family_cores.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/tests/dist_checks.h"
#include "firmware/statcalc/tests/p_values.h"
#include "firmware/statcalc/tests/test_lists.h"
#include "firmware/statcalc/tests/test_real.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/matrices/matrices.h"
#include "registry/error_codes.h"

using namespace test_real;

namespace {

constexpr uint8_t kAnswerMatrix = 0;

// P(lower < X < upper) for chi-square with df.
uint16_t chi2_between(const R& lower, const R& upper, const R& df, R* p) {
  ChiParams block{};
  block.setup19.set(uint32_t{1});
  block.lower = lower;
  block.upper = upper;
  block.df = df;
  ChiWork work{};
  dist_chi2_params_in(&block, &work);
  const uint16_t code = dist_chi2_cd_core(0, &work);
  dist_chi2_params_out(&work, &block);
  *p = block.p;
  return code;
}

// The observed matrix: by matrix code, or a matrix value's element block
// (row by row).
struct Observed {
  uint8_t code = 0;
  CalcValue value{};  // kind 0: by code
  uint32_t rows = 0, columns = 0;
};

// The dimensions of the observed matrix (0 x 0 when it is missing or no
// matrix): false when its element block cannot be found.
bool observed_open(int form, const Chi2TwoWayRecord* r, Observed* m) {
  if (!form) {
    m->code = static_cast<uint8_t>(r->matrix.u32());
    // The range test looks at the full number because code keeps only its low 8 bits: 256 would
    // otherwise select matrix 0. The 0 x 0 size then makes the test return
    // ERR_NOT_ENOUGH_ELEMENTS.
    if (r->matrix.u32() > 255 || var_mat_dims(m->code, &m->rows, &m->columns, 1)) m->rows = m->columns = 0;
    return true;
  }
  // The matrix value arrives in the field that later receives the statistic, so it is copied out
  // first.
  std::memcpy(m->value.b, r->chi2.bytes, 12);
  if (val_kind(&m->value) != ValKind::Matrix) return true;
  m->rows = val_rows(&m->value);
  m->columns = val_cols(&m->value);
  return val_block(&m->value) != nullptr;
}

// An observed count: its error code, 16 negative, 64 not whole.
uint16_t observed(const Observed& m, uint32_t i, uint32_t j, R* o) {
  if (m.rows && val_kind(&m.value) == ValKind::Matrix) {
    if (val_is_complex(m.value.b)) return ERR_COMPLEX_IN_MATRIX;
    // Elements take 12 bytes each and i and j count from 1: with 3 columns, i = 2, j = 1 lies at
    // byte 12 * 3 = 36.
    std::memcpy(o->bytes, val_block(&m.value) + 12 * ((i - 1) * m.columns + (j - 1)), 12);
  } else if (uint16_t e = stat_get_matrix_element(m.code, i, j, o)) {
    return e;
  }
  return dist_check_nonneg_int(o);
}

CalcValue value_of(const R& r) {
  CalcValue v{};
  std::memcpy(v.b, r.bytes, 12);
  return v;
}

uint16_t put_answer(uint32_t i, uint32_t j, const R& r) {
  const CalcValue v = value_of(r);
  return var_mat_store_element(kAnswerMatrix, i, j, &v, 1) ? ERR_MEMORY : 0;
}

uint16_t get_answer(uint32_t i, uint32_t j, R* r) {
  CalcValue v;
  if (var_mat_get(kAnswerMatrix, &v, i, j, 1)) return ERR_NO_DATA;
  if (val_is_complex(v.b)) return ERR_COMPLEX_IN_MATRIX;
  std::memcpy(r->bytes, v.b, 12);
  return 0;
}

// The expected count of a cell, without overflow for large totals.
R expected(const R& row, const R& column, const R& total) {
  // Asks whether row * column stays below top() by dividing instead of multiplying, so the
  // question itself cannot overflow. It needs a positive row, which the caller has checked.
  if (holds(div(top(), row), kRelGreater, column)) return div(mul(column, row), total);
  const R scale = text("1E50");
  // Both factors are scaled down before the product and the scale is put back after dividing by
  // the total. Row and column 1E60 with total 1E61 give 1E10 * 1E10 = 1E20, then 1E-41, and
  // finally 1E59.
  return mul(mul(div(mul(div(row, scale), div(column, scale)), total), scale), scale);
}

}  // namespace

uint16_t test_chi2_two_way(int form, Chi2TwoWayRecord* r) {
  Observed m;
  if (!observed_open(form, r, &m)) return ERR_NO_DATA;
  const uint32_t rows = m.rows, columns = m.columns;
  if (rows <= 1 || columns <= 1) return ERR_NOT_ENOUGH_ELEMENTS;
  if (var_mat_ensure(kAnswerMatrix, rows, columns, 1)) return ERR_MEMORY;
  // the row totals wait in the last column until their cells are replaced
  R total{};
  for (uint32_t i = 1; i <= rows; ++i) {
    R sum{}, o;
    for (uint32_t j = 1; j <= columns; ++j) {
      if (uint16_t e = observed(m, i, j, &o)) return e;
      sum = add(sum, o);
      if (uint16_t e = error_of(sum)) return e;
      if (dist_poll()) return ERR_BREAK;
    }
    // An empty row would make its expected counts 0, and the statistic divides by their roots;
    // empty columns are refused below for the same reason.
    if (!holds(sum, kRelGreater, R{})) return ERR_MATH;
    if (uint16_t e = put_answer(i, columns, sum)) return e;
    total = add(total, sum);
    if (uint16_t e = error_of(total)) return e;
  }
  R chi2{};
  for (uint32_t j = 1; j <= columns; ++j) {
    R column{}, o;
    for (uint32_t i = 1; i <= rows; ++i) {
      if (uint16_t e = observed(m, i, j, &o)) return e;
      column = add(column, o);
      if (uint16_t e = error_of(column)) return e;
      if (dist_poll()) return ERR_BREAK;
    }
    if (!holds(column, kRelGreater, R{})) return ERR_MATH;
    for (uint32_t i = 1; i <= rows; ++i) {
      R row;
      // Columns must run left to right: the last column holds the row totals until its own turn,
      // and even there each total is read just before its cell is overwritten.
      if (uint16_t e = get_answer(i, columns, &row)) return e;
      const R e_ij = expected(row, column, total);
      if (uint16_t e = put_answer(i, j, e_ij)) return e;
      if (uint16_t e = observed(m, i, j, &o)) return e;
      // (o / root - root) squared equals (o - e)^2 / e without squaring the raw difference. For o
      // = 9 and e = 4 it is 4.5 - 2 = 2.5, squared 6.25, the same as 25 / 4.
      const R root = sqrt(e_ij), term = sub(div(o, root), root);
      chi2 = add(chi2, mul(term, term));
      if (uint16_t e = error_of(chi2)) return e;
      if (dist_poll()) return ERR_BREAK;
    }
  }
  const R rows_r = whole(rows), columns_r = whole(columns);
  // A 3 x 4 table has (4 - 1) * (3 - 1) = 6 degrees of freedom.
  const R df = mul(sub(columns_r, one()), sub(rows_r, one()));
  const R far = text("1E11");
  R p;
  // Caps the lower limit at the upper one, so a huge statistic yields an empty interval and not a
  // reversed one.
  const R lower = holds(chi2, kRelGreater, far) ? far : chi2;
  if (uint16_t e = test_store_p(chi2_between(lower, far, df, &p), p, &r->p)) return e;
  store(&r->chi2, chi2);
  store(&r->df, df);
  return 0;
}

namespace {

uint16_t gof(Chi2GofRecord* r, const TestList& obs, const TestList& exp) {
  const uint32_t n = test_list_count(obs);
  if (n <= 1) return ERR_NOT_ENOUGH_ELEMENTS;
  // a number that names no list has the count 23 and fails at its first read
  if (test_list_named(obs) && test_list_count(exp) != n) return ERR_DIMENSION;
  // Checked before the contribution list is made, so a bad df leaves that step untouched.
  if (uint16_t e = dist_check_positive_int(&r->df)) return e;
  if (var_list_ensure(0, 0, n)) return ERR_MEMORY;
  R chi2{};
  for (uint32_t i = 1; i <= n; ++i) {
    R o, e_i;
    if (uint16_t e = test_list_get(obs, i, &o)) return e;
    if (uint16_t e = test_list_get(exp, i, &e_i)) return e;
    if (uint16_t e = dist_check_nonneg_int(&o)) return e;
    // The expected count must be above 0 because it is the divisor below; unlike the observed
    // count it need not be whole.
    if (uint16_t e = dist_check_positive(&e_i)) return e;
    const R d = sub(o, e_i);
    if (uint16_t e = error_of(d)) return e;
    if (dist_poll()) return ERR_BREAK;
    const R c = div(mul(d, d), e_i);
    // Tested before storing, so no error value enters the contribution list.
    if (uint16_t e = error_of(c)) return e;
    const CalcValue v = value_of(c);
    if (var_list_store_element(0, 0, i, &v)) return ERR_MEMORY;
    chi2 = add(chi2, c);
    if (uint16_t e = error_of(chi2)) return e;
  }
  R p;
  if (uint16_t e = test_store_p(chi2_between(chi2, top(), r->df, &p), p, &r->p)) return e;
  store(&r->chi2, chi2);
  store(&r->df_out, r->df);
  return 0;
}

}  // namespace

uint16_t test_chi2_gof(Chi2GofRecord* r, int form) {
  if (!form) return gof(r, test_list_number(r->observed.i32()), test_list_number(r->expected.i32()));
  // the results overwrite the list values: read them from copies
  const R observed = r->chi2, expected = r->p;
  const uint16_t code = gof(r, test_list_value(&observed), test_list_value(&expected));
  if (code) stat_delete_list(0);  // no partial contributions in the value form
  return code;
}
