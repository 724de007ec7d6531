/*
 * Computes a two-way analysis of variance by comparing the residual sums of squares of nested
 * least-squares fits. Preparation leaves level numbers and shifted values in the work lists,
 * write_codes turns the levels into effect-code columns of the work matrix, and the lsq calls
 * reduce those columns and return a residual. The fits share that matrix and must keep their
 * order, because later ones reuse columns already reduced. The cell-means path fits the full model
 * alone and expands its coefficients into a table. Both paths hold a WorkItems object, which frees
 * the work storage on return.
 */
#include "firmware/statcalc/tests/anova2/anova_two_way.h"

#include <vector>

#include "firmware/number/value/value_ops.h"
#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statcalc/tests/lsq/lsq_engine.h"
#include "firmware/statcalc/tests/p_values.h"
#include "firmware/statcalc/tests/test_cells.h"
#include "firmware/statcalc/tests/test_real.h"
#include "firmware/storage/matrices/matrices.h"
#include "registry/error_codes.h"

using namespace test_real;

namespace {

constexpr uint8_t kAnswerMatrix = 0;
constexpr int32_t kLevelA = 103, kLevelB = 104;

// Deletes the work matrix and the work lists on every way out; the cell
// means keep STAT1 and STAT2.
struct WorkItems {
  // Set only after preparation has succeeded, so a failed preparation still deletes lists 101 and
  // 102.
  bool keep_levels = false;
  ~WorkItems() {
    stat_delete_matrix(kLsqMatrix);
    for (int32_t n : {kLsqCoefficients, kLsqDiagonal, 101, 102, kLsqDependent, kLevelB, kLevelA})
      if (!keep_levels || n > 102) stat_delete_list(n);
  }
};

// STAT6, STAT7 (a*b elements) and the work matrix n x a*b.
uint16_t make_work(uint32_t n, uint32_t cells) {
  for (int32_t list : {kLsqDiagonal, kLsqCoefficients})
    if (uint16_t e = stat_make_list(list, cells)) return e;
  return var_mat_ensure(kLsqMatrix, n, cells, 1) ? ERR_MEMORY : 0;
}

// Writes columns first..first+count-1 of every row with the entries
// from..from+count-1 of its effect-code row, polling the break per row.
uint16_t write_codes(uint32_t n, uint32_t a, uint32_t b, uint32_t first, uint32_t from, uint32_t count) {
  // For a = 2 and b = 3 a row holds the intercept at 0, the interaction at 1 and 2, A at 3 and B
  // at 4 and 5. The entry number from counts from 0, while the matrix column first counts from 1.
  TestCells c;
  std::vector<int8_t> row(a * b);
  const R codes[] = {neg(one()), R{}, one()};
  for (uint32_t r = 1; r <= n && !c.code(); ++r) {
    const R i = c.item(kLevelA, r), j = c.item(kLevelB, r);
    if (c.code()) break;
    anova_effect_codes(a, row.data(), num_to_uint32(&i), num_to_uint32(&j), b);
    for (uint32_t k = 0; k < count; ++k) c.put(kLsqMatrix, r, first + k, codes[row[from + k] + 1]);
    c.poll();
  }
  return c.code();
}

// A factor row: SS, MS, F and p into the record (p an error value: its code).
uint16_t factor_row(AnovaFactorRow* out, uint32_t df, const R& ss, const AnovaRow& error) {
  // The record row is written only once p is known to be no error value, so a failing row keeps
  // its old contents.
  const R dfr = whole(df), ms = div(ss, dfr);
  R f, p;
  anova_row_f_p(ms, dfr, error.ms, error.df, &f, &p);
  if (uint16_t e = error_of(p)) return e;
  store(&out->df, dfr);
  store(&out->ss, ss);
  store(&out->ms, ms);
  store(&out->f, f);
  store(&out->p, p);
  return 0;
}

uint16_t two_way(AnovaTwoWayRecord* r, const TestList& dependent, const TestList& factor_a, const TestList& factor_b) {
  WorkItems work;
  uint32_t n = 0, a = 0, b = 0;
  R offset;  // the sums of squares do not depend on it
  if (uint16_t e = anova_two_way_prepare(dependent, factor_a, factor_b, &n, &a, &b, &offset)) return e;
  const uint32_t cells = a * b, df_ab = (a - 1) * (b - 1);
  // One observation per cell leaves the full model no degrees of freedom for error, so the
  // interaction serves as error: a = 2, b = 3, n = 6 uses df_ab = 2 where n - cells would be 0.
  const bool single = n == cells;
  r->flag.set(uint32_t{single ? 1u : 0u});
  if (uint16_t e = make_work(n, cells)) return e;
  TestCells c;
  R rss1, rss2, rss3, rssf;
  // {1, A, B}
  c.fail(write_codes(n, a, b, 1, 0, 1));
  c.fail(write_codes(n, a, b, 2, df_ab + 1, a + b - 2));
  // The intercept column is common to all the models. Reducing it alone, and never rewriting
  // column 1, lets the second model start its reduction at column 2.
  if (!c.code()) c.fail(lsq_householder(1, 1));
  if (!c.code()) c.fail(lsq_householder(2, a + b - 1));
  if (!c.code()) c.fail(lsq_apply_solve(1, a + b - 1, &rss1, false, false, true));
  // {1, AB, B}: the intercept's reflector is kept
  if (!c.code()) c.fail(write_codes(n, a, b, 2, 1, df_ab));
  if (!c.code()) c.fail(write_codes(n, a, b, df_ab + 2, df_ab + a, b - 1));
  if (!c.code()) c.fail(lsq_householder(2, df_ab + b));
  if (!c.code()) c.fail(lsq_apply_solve(1, df_ab + b, &rss2, false, false, true));
  // {1, AB, A}, then the full model on its transformed values
  if (!c.code()) c.fail(write_codes(n, a, b, df_ab + 2, df_ab + 1, a + b - 2));
  // The interaction columns 2 to df_ab + 1 are still reduced from the previous fit, so work
  // resumes behind them. With a = 2, b = 3 this reduces column 4, and the full model then adds
  // columns 5 and 6.
  if (!c.code()) c.fail(lsq_householder(df_ab + 2, df_ab + a));
  if (!c.code()) c.fail(lsq_apply_solve(1, df_ab + a, &rss3, false, true, true));
  if (!c.code()) c.fail(lsq_householder(df_ab + a + 1, cells));
  if (!c.code()) c.fail(lsq_apply_solve(df_ab + a + 1, cells, &rssf, false, false, true));
  if (c.code()) return c.code();
  AnovaRow& error = r->error;
  const R sse = single ? abs(rss1) : rssf;
  error.df = whole(single ? df_ab : n - cells);
  error.ss = sse;
  error.ms = div(sse, error.df);
  const R base = single ? R{} : rssf;
  // Leaving A out raises the residual from rssf to rss2, and that rise is the sum of squares of A;
  // rss3 does the same for B. abs turns a slightly negative difference from rounding positive.
  if (uint16_t e = factor_row(&r->a, a - 1, abs(sub(rss2, base)), error)) return e;
  if (uint16_t e = factor_row(&r->b, b - 1, abs(sub(rss3, base)), error)) return e;
  if (!single)
    if (uint16_t e = factor_row(&r->ab, df_ab, abs(sub(rss1, rssf)), error)) return e;
  const R df_e = error.df, ms_e = error.ms;
  store(&error.df, df_e);
  store(&error.ss, sse);
  store(&error.ms, ms_e);
  return 0;
}

}  // namespace

// Level numbers are 1-based and row needs room for a * b entries. For a = 2, b = 3, the
// observation i = 2, j = 1 gives 1, -1, 0, -1, 1, 0: the first interaction entry is the B code 1
// times the A code -1.
void anova_effect_codes(uint32_t a, int8_t* row, uint32_t i, uint32_t j, uint32_t b) {
  for (uint32_t k = 0; k < a * b; ++k) row[k] = 0;
  auto code = [](uint32_t level, uint32_t p, uint32_t last) -> int8_t {
    return level == last ? -1 : level == p ? 1 : 0;
  };
  row[0] = 1;
  uint32_t k = 1;
  for (uint32_t q = 1; q < b; ++q)
    for (uint32_t p = 1; p < a; ++p) row[k++] = static_cast<int8_t>(code(j, q, b) * code(i, p, a));
  for (uint32_t p = 1; p < a; ++p) row[k++] = code(i, p, a);
  for (uint32_t q = 1; q < b; ++q) row[k++] = code(j, q, b);
}

void anova_row_f_p(const R& ms, const R& df, const R& mse, const R& dfe, R* f, R* p) {
  if (is_zero(ms)) {
    *f = R{};
    if (is_zero(mse))
      val_set_error(p->bytes, ERR_MATH);
    else
      *p = one();
    return;
  }
  // Detects an F beyond top() without dividing. mse below 1 is tested first so that the product
  // cannot overflow; from 1 upward the quotient cannot exceed ms. An mse of 0 also ends here when
  // ms is positive, which keeps it away from the division.
  if (holds(one(), kRelGreater, mse) && holds(mul(mse, top()), kRelLess, ms)) {
    *f = top();
    *p = R{};
    return;
  }
  *f = div(ms, mse);
  // Errors travel in p, the one output factor_row examines for them.
  if (error_of(*f)) {
    *p = *f;
    return;
  }
  R q;
  if (uint16_t e = test_f_between(*f, top(), df, dfe, &q))
    val_set_error(p->bytes, static_cast<uint8_t>(e));
  else
    *p = q;
}

uint16_t anova_cell_means(uint32_t a, uint32_t b, const R& offset) {
  if (var_mat_ensure(kAnswerMatrix, a, b, 1)) return ERR_MEMORY;
  TestCells c;
  const uint32_t df_ab = (a - 1) * (b - 1);
  // The fit was made to y - offset, which moves only the intercept, so adding the offset back here
  // corrects all cells.
  const R mu = add(c.item(kLsqCoefficients, 1), offset);
  for (uint32_t i = 1; i <= a; ++i)
    for (uint32_t j = 1; j <= b; ++j) c.put(kAnswerMatrix, i, j, mu);
  auto shift = [&](uint32_t i, uint32_t j, const R& v) {
    c.put(kAnswerMatrix, i, j, add(c.at(kAnswerMatrix, i, j), v));
  };
  for (uint32_t i = 1; i < a && !c.code(); ++i) {
    const R alpha = c.item(kLsqCoefficients, df_ab + 1 + i);
    for (uint32_t j = 1; j <= b; ++j) {
      shift(i, j, alpha);
      // The last level is coded -1 throughout, so its row collects the negative of each alpha:
      // with a = 3 and alphas 2 and 5, row 3 is shifted by -7.
      shift(a, j, neg(alpha));
    }
  }
  for (uint32_t j = 1; j < b && !c.code(); ++j) {
    const R beta = c.item(kLsqCoefficients, df_ab + a + j);
    for (uint32_t i = 1; i <= a; ++i) {
      shift(i, j, beta);
      shift(i, b, neg(beta));
    }
  }
  R total{};
  for (uint32_t j = 1; j < b && !c.code(); ++j)
    for (uint32_t i = 1; i < a && !c.code(); ++i) {
      // Follows the interaction order of the effect-code row, counted from 1: a = 3, i = 2, j = 2
      // reads element 1 + 2 * 1 + 2 = 5.
      const R gamma = c.item(kLsqCoefficients, 1 + (a - 1) * (j - 1) + i);
      shift(i, j, gamma);
      shift(a, j, neg(gamma));
      shift(i, b, neg(gamma));
      total = add(total, gamma);
    }
  // In the corner cell two codes of -1 multiply to 1, so the gammas enter with a plus sign.
  shift(a, b, total);
  if (c.code()) stat_delete_matrix(kAnswerMatrix);
  return c.code();
}

uint16_t test_anova_two_way(AnovaTwoWayRecord* r, int form) {
  if (!form)
    return two_way(r, test_list_number(r->dependent.i32()), test_list_number(r->factor_a.i32()),
                   test_list_number(r->factor_b.i32()));
  // the results overwrite the list values: read them from copies
  const R dependent = r->a.df, factor_a = r->a.f, factor_b = r->a.p;
  return two_way(r, test_list_value(&dependent), test_list_value(&factor_a), test_list_value(&factor_b));
}

uint16_t test_anova_cell_means(AnovaTwoWayRecord* r) {
  WorkItems work;
  uint32_t n = 0, a = 0, b = 0;
  R offset;
  if (uint16_t e = anova_two_way_prepare(test_list_number(r->dependent.i32()), test_list_number(r->factor_a.i32()),
                                         test_list_number(r->factor_b.i32()), &n, &a, &b, &offset))
    return e;
  work.keep_levels = true;
  const uint32_t cells = a * b;
  if (n == cells) {
    r->flag.set(uint32_t{1});
    return ERR_MATH;
  }
  if (uint16_t e = make_work(n, cells)) return e;
  TestCells c;
  c.fail(write_codes(n, a, b, 1, 0, cells));
  if (!c.code()) c.fail(lsq_householder(1, cells));
  R unused;
  if (!c.code()) c.fail(lsq_apply_solve(1, cells, &unused, true, false, false));
  // Released before the answer matrix is made, so that the two need not fit in memory together.
  stat_delete_matrix(kLsqMatrix);
  if (!c.code()) c.fail(anova_cell_means(a, b, offset));
  return c.code();
}
