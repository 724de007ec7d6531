/*
 * Solves linear least squares by Householder reflections on a work matrix and a few statistics
 * lists. lsq_householder must run first: it leaves unit reflection vectors on and below the
 * diagonal, the triangular factor above it and that factor's diagonal in a separate list.
 * lsq_apply_solve then applies the same reflections to the dependent values, and can
 * back-substitute for the coefficients and sum the squared residuals. Loops stop at the first
 * error that the shared cell accessor records.
 */
#include "firmware/statcalc/tests/lsq/lsq_engine.h"

#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statcalc/tests/test_cells.h"
#include "firmware/statcalc/tests/test_real.h"
#include "firmware/storage/matrices/matrices.h"
#include "registry/error_codes.h"

using namespace test_real;

namespace {

// The work matrix's cells and the lists through one sticky error.
class Cells : public TestCells {
 public:
  R at(uint32_t i, uint32_t j) { return TestCells::at(kLsqMatrix, i, j); }
  void put(uint32_t i, uint32_t j, const R& v) { TestCells::put(kLsqMatrix, i, j, v); }
};

// From 1E50 upwards a square would reach 1E100 and overflow, so such values are scaled down by
// 1E-50 first.
const R& big() {
  static const R r = text("1E50");
  return r;
}
const R& tiny() {
  // Nonzero values up to 1E-50 are scaled up by 1E50 before squaring, as their squares would be
  // 1E-100 or less.
  static const R r = text("1E-50");
  return r;
}

// The work matrix's rows: 0, or 77 (missing), 79 (no column, or more
// columns than rows).
uint16_t dimensions(uint32_t last, uint32_t* rows) {
  uint32_t columns = 0;
  if (var_mat_dims(kLsqMatrix, rows, &columns, 1)) return ERR_NO_DATA;
  // Fewer rows than columns would leave the coefficients undetermined.
  return last < 1 || *rows < last ? ERR_NOT_ENOUGH_ELEMENTS : 0;
}

// x_j = x_j - 2 (v_k . x_j) v_k over rows k..rows of column j.
void reflect_column(Cells& c, uint32_t k, uint32_t j, uint32_t rows) {
  // Column k must already hold a unit vector from row k down; that is why the factor is plainly 2,
  // with no division by v·v. Rows above k stay untouched.
  R d{};
  for (uint32_t i = k; i <= rows && !c.code(); ++i) d = add(d, mul(c.at(i, k), c.at(i, j)));
  const R scale = mul(text("-2"), d);
  for (uint32_t i = k; i <= rows && !c.code(); ++i) c.put(i, j, add(c.at(i, j), mul(scale, c.at(i, k))));
  c.poll();
}

}  // namespace

uint16_t lsq_column_norm(uint32_t first, uint32_t column, int32_t m, R* out) {
  if (m < 0) {
    val_set_error(out->bytes, ERR_NO_DATA);
    return ERR_NO_DATA;
  }
  Cells c;
  if (m == 0) {
    *out = R{};
    return 0;
  }
  if (m == 1) {
    *out = abs(c.at(first, column));
    return c.code() ? c.code() : error_of(*out);
  }
  // Squares are gathered in three ranges, high and low in scaled units. Small values are skipped
  // once a high one has been seen, being negligible beside it.
  R high{}, mid{}, low{};
  for (uint32_t i = first; i < first + static_cast<uint32_t>(m); ++i) {
    const R a = abs(c.at(i, column));
    if (holds(big(), kRelAtMost, a)) {
      const R s = mul(a, tiny());
      high = add(high, mul(s, s));
    } else if (holds(tiny(), kRelLess, a)) {
      mid = add(mid, mul(a, a));
    } else if (holds(high, kRelAtMost, R{}) && holds(a, kRelGreater, R{})) {
      const R s = mul(a, big());
      low = add(low, mul(s, s));
    }
    if (c.poll()) break;
  }
  if (c.code()) {
    val_set_error(out->bytes, static_cast<uint8_t>(c.code()));
    return c.code();
  }
  // The largest range in use sets the scale, and the next lower one is converted by 1E-100. For
  // 3E60 and 4E60, high is 9E20 + 16E20, its root 5E10, and the norm 5E60.
  if (holds(high, kRelGreater, R{}))
    *out = mul(big(), sqrt(add(high, mul(mul(mid, tiny()), tiny()))));
  else if (holds(mid, kRelGreater, R{}))
    *out = sqrt(add(mid, mul(mul(low, tiny()), tiny())));
  else
    *out = mul(sqrt(low), tiny());
  return error_of(*out);
}

uint16_t lsq_householder(uint32_t first, uint32_t last) {
  uint32_t rows = 0;
  if (uint16_t e = dimensions(last, &rows)) return e;
  Cells c;
  // New columns must first take the reflections of the columns already factored, in their original
  // order. With first = 1 there are none.
  for (uint32_t k = 1; k < first && !c.code(); ++k)
    for (uint32_t j = first; j <= last && !c.code(); ++j) reflect_column(c, k, j, rows);
  const R root2 = text("1.4142135623731");
  for (uint32_t k = first; k <= last && !c.code(); ++k) {
    R sigma;
    if (c.fail(lsq_column_norm(k, k, static_cast<int32_t>(rows - k + 1), &sigma))) break;
    const R x = c.at(k, k);
    const bool negative = holds(R{}, kRelGreater, x);
    // Sigma is added with the sign of x, so the two never cancel. A column (3, 4) has sigma 5,
    // alpha 8 and diagonal -5.
    const R alpha = negative ? sub(x, sigma) : add(x, sigma);
    // The diagonal needs its own list because cell (k, k) holds the head of the reflection vector.
    c.set(kLsqDiagonal, k, negative ? sigma : neg(sigma));
    c.put(k, k, alpha);
    // v·v equals 2·sigma·|alpha|, so this makes v a unit vector; separate roots avoid forming that
    // product. In the example above, (8, 4) / √80 is (0.894, 0.447).
    const R scale = div(one(), mul(mul(root2, sqrt(sigma)), sqrt(abs(alpha))));
    for (uint32_t i = k; i <= rows && !c.code(); ++i) c.put(i, k, mul(c.at(i, k), scale));
    for (uint32_t j = k + 1; j <= last && !c.code(); ++j) reflect_column(c, k, j, rows);
    c.poll();
  }
  return c.code();
}

uint16_t lsq_apply_solve(uint32_t first, uint32_t last, R* rss, bool solve, bool copy, bool sum) {
  uint32_t rows = 0;
  if (uint16_t e = dimensions(last, &rows)) return e;
  Cells c;
  struct Scratch {  // never outlives the call
    ~Scratch() { stat_delete_list(kLsqScratch); }
  } scratch;
  stat_delete_list(kLsqScratch);
  if (stat_make_list(kLsqScratch, rows)) return ERR_MEMORY;
  // The work is done on a copy, so the dependent list changes only when copy is set. With first
  // above 1 it must already carry the earlier reflections, as a previous call with copy leaves it.
  for (uint32_t i = 1; i <= rows && !c.code(); ++i) c.set(kLsqScratch, i, c.item(kLsqDependent, i));
  for (uint32_t k = first; k <= last && !c.code(); ++k) {
    R d{};
    for (uint32_t i = k; i <= rows && !c.code(); ++i) d = add(d, mul(c.at(i, k), c.item(kLsqScratch, i)));
    const R scale = mul(text("-2"), d);
    for (uint32_t i = k; i <= rows && !c.code(); ++i)
      c.set(kLsqScratch, i, add(c.item(kLsqScratch, i), mul(scale, c.at(i, k))));
    c.poll();
  }
  // This must precede the solve, which overwrites the scratch list's leading entries.
  if (copy)
    for (uint32_t i = 1; i <= rows && !c.code(); ++i) c.set(kLsqDependent, i, c.item(kLsqScratch, i));
  if (solve) {
    // Back-substitution runs from the last coefficient up, removing each found term from the rows
    // above. With diagonal (-5, 4), upper cell 2 and right side (1, 8), the second is 2 and the
    // first (1 - 4) / -5 = 0.6.
    for (uint32_t k = last; k >= 1 && !c.code(); --k) {
      const R beta = div(c.item(kLsqScratch, k), c.item(kLsqDiagonal, k));
      c.set(kLsqScratch, k, beta);
      for (uint32_t i = 1; i < k && !c.code(); ++i)
        c.set(kLsqScratch, i, sub(c.item(kLsqScratch, i), mul(c.at(i, k), beta)));
      c.poll();
    }
    for (uint32_t k = 1; k <= last && !c.code(); ++k) c.set(kLsqCoefficients, k, c.item(kLsqScratch, k));
  }
  // Entries past last are what the columns cannot fit, and the solve leaves them alone. When rows
  // equals last the sum is 0.
  if (sum && !c.code()) {
    R total{};
    for (uint32_t i = last + 1; i <= rows && !c.code(); ++i) {
      const R w = c.item(kLsqScratch, i);
      total = add(total, mul(w, w));
    }
    *rss = total;
    c.fail(error_of(total));
  }
  return c.code();
}
