// The reduced echelon form of the simultaneous equations' singular analysis:
// Gauss-Jordan elimination with the pivot of largest modulus, each element
// carried with an estimate of its rounding error (see the LU's Bounds), so
// that what an exact cancellation leaves behind becomes an exact zero.
//
// Taking the columns in order, the elimination may pass through large
// intermediate values (rows that mix millions and small integers), and the
// bounds grow with them past a small real difference, such as a constant
// moved by 0.01 among millions. The rank is therefore told again by an
// elimination with complete pivoting, whose values and bounds stay near the
// size of the data; where it finds more pivots, the columns whose flushed
// values stood highest against their bounds keep their values and pivot.
#include <algorithm>
#include <vector>

#include "firmware/calc/matrix/mat_echelon.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"

namespace {

struct Cell {
  CalcValue v;
  CalcValue bound;
};

using Grid = std::vector<std::vector<Cell>>;

// What one column-order reduction keeps and leaves: per column, whether its
// elements are never flushed, and the largest |value| / bound a flush there
// made zero.
struct Flushes {
  std::vector<bool> kept;
  std::vector<CalcValue> weight;
  explicit Flushes(size_t cols) : kept(cols, false), weight(cols, mat_small(0)) {}
};

bool is_zero(const CalcValue& v) {
  const CalcValue size = mat_modulus(v), zero = mat_small(0);
  return mat_compare(&size, &zero, 5) == 1;
}

bool larger(const CalcValue& a, const CalcValue& b) { return mat_compare(&a, &b, 7) == 1; }

// Row r divided by its element in column c, which becomes 1 (the columns
// before `from` are zero and stay).
uint16_t normalise(std::vector<Cell>* row, size_t c, size_t from) {
  const Cell lead = (*row)[c];
  for (size_t j = from; j < row->size(); ++j) {
    if (j == c) continue;
    Cell& e = (*row)[j];
    CalcValue q;
    val_div_frac(&e.v, &lead.v, &q, kMatMode);
    if (val_is_error(q.b)) return mat_error_code(&q);
    e = {q, mat_quotient_bound(q, lead.v, e.bound, lead.bound)};
  }
  (*row)[c] = {mat_small(1), mat_small(0)};
  return 0;
}

// Row i less its element in column c times the pivot row p (the columns
// before `from` are zero in both); a flushed element noted in *flushes.
uint16_t eliminate(std::vector<Cell>* row, const std::vector<Cell>& p, size_t c, size_t from, Flushes* flushes) {
  const Cell f = (*row)[c];
  for (size_t j = from; j < row->size(); ++j) {
    if (j == c) continue;
    Cell& e = (*row)[j];
    CalcValue product, d;
    val_mul(&f.v, &p[j].v, &product, kMatMode);
    val_sub(&e.v, &product, &d, kMatMode);
    if (val_is_error(d.b)) return mat_error_code(&d);
    CalcValue bound = e.bound;
    mat_add_share(&bound, e.v);
    mat_add_share(&bound, product);
    mat_add_product_bound(&bound, f.v, f.bound, p[j].v, p[j].bound);
    const CalcValue before = d;
    if ((!flushes || !flushes->kept[j]) && mat_flush_within(&d, bound) && flushes && !is_zero(before)) {
      CalcValue ratio;
      const CalcValue size = mat_modulus(before);
      val_div(&size, &bound, &ratio, kMatMode);
      if (!val_is_error(ratio.b) && larger(ratio, flushes->weight[j])) flushes->weight[j] = ratio;
    }
    e = {d, bound};
  }
  (*row)[c] = {mat_small(0), mat_small(0)};
  return 0;
}

// The row from `from` on whose element in column c has the largest modulus
// (the upper one of equals); rows.size() when every one is zero.
size_t pivot_row(const Grid& g, size_t from, size_t c) {
  size_t best = g.size();
  CalcValue most = mat_small(0);
  for (size_t r = from; r < g.size(); ++r) {
    const CalcValue size = mat_modulus(g[r][c].v);
    if (larger(size, most)) most = size, best = r;
  }
  return best;
}

// Gauss-Jordan in column order; *pivots counts the leading 1s.
uint16_t reduce(Grid* g, Flushes* flushes, size_t* pivots) {
  size_t lead = 0;
  const size_t cols = (*g)[0].size();
  for (size_t c = 0; c < cols && lead < g->size(); ++c) {
    const size_t p = pivot_row(*g, lead, c);
    if (p == g->size()) continue;
    std::swap((*g)[lead], (*g)[p]);
    if (uint16_t code = normalise(&(*g)[lead], c, c + 1)) return code;
    for (size_t i = 0; i < g->size(); ++i) {
      if (mat_poll_break()) return 1;
      if (i == lead || is_zero((*g)[i][c].v)) continue;
      if (uint16_t code = eliminate(&(*g)[i], (*g)[lead], c, c + 1, flushes)) return code;
    }
    ++lead;
  }
  *pivots = lead;
  return 0;
}

// The rank by elimination with complete pivoting: each pivot the element of
// largest modulus left in any row below and any column not yet taken.
uint16_t complete_rank(Grid g, size_t* rank) {
  const size_t cols = g[0].size();
  std::vector<bool> taken(cols, false);
  size_t lead = 0;
  for (; lead < g.size(); ++lead) {
    size_t row = g.size(), col = cols;
    CalcValue most = mat_small(0);
    for (size_t r = lead; r < g.size(); ++r)
      for (size_t c = 0; c < cols; ++c) {
        if (taken[c]) continue;
        const CalcValue size = mat_modulus(g[r][c].v);
        if (larger(size, most)) most = size, row = r, col = c;
      }
    if (row == g.size()) break;
    taken[col] = true;
    std::swap(g[lead], g[row]);
    if (uint16_t code = normalise(&g[lead], col, 0)) return code;
    for (size_t i = lead + 1; i < g.size(); ++i) {
      if (mat_poll_break()) return 1;
      if (is_zero(g[i][col].v)) continue;
      if (uint16_t code = eliminate(&g[i], g[lead], col, 0, nullptr)) return code;
    }
  }
  *rank = lead;
  return 0;
}

// The column-order reduction of `start`, its pivots those of the complete
// rank: where it finds fewer, the flushed columns that stood highest keep
// their values in a second run (taken when it then finds them all).
uint16_t reduce_to_rank(const Grid& start, Grid* out) {
  const size_t cols = start[0].size();
  Flushes first(cols);
  size_t pivots = 0, rank = 0;
  *out = start;
  if (uint16_t code = reduce(out, &first, &pivots)) return code;
  if (pivots == std::min(start.size(), cols)) return 0;
  if (uint16_t code = complete_rank(start, &rank)) return code;
  if (rank <= pivots) return 0;
  std::vector<size_t> candidates;
  for (size_t c = 0; c < cols; ++c)
    if (!is_zero(first.weight[c])) candidates.push_back(c);
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](size_t a, size_t b) { return larger(first.weight[a], first.weight[b]); });
  Flushes second(cols);
  for (size_t k = 0; k < candidates.size() && k < rank - pivots; ++k) second.kept[candidates[k]] = true;
  Grid again = start;
  size_t found = 0;
  if (uint16_t code = reduce(&again, &second, &found)) return code;
  if (found == rank) *out = std::move(again);
  return 0;
}

}  // namespace

CalcValue mat_rref_bounded(const CalcValue& src) {
  const uint32_t rows = val_rows(&src), cols = val_cols(&src);
  if (rows == 0 || cols == 0 || rows > 999 || cols > 999) return mat_error_value(9);
  if (!mat_block_readable(&src)) return mat_error_value(4);
  const bool cplx = mat_is_cplx(&src);
  CalcValue m;
  if (!mat_new(&m, kValMatrixKind, rows, cols, cplx)) return mat_error_value(4);
  for (uint32_t k = 0; k < rows * cols; ++k) {
    CalcValue e;
    mat_get(&src, k, &e);
    mat_put(&m, k, &e);
  }
  val_to_fraction(&m, &m);
  if (val_is_error(m.b)) return m;
  Grid start(rows, std::vector<Cell>(cols)), g;
  for (uint32_t r = 0; r < rows; ++r)
    for (uint32_t c = 0; c < cols; ++c) {
      mat_get(&m, r * cols + c, &start[r][c].v);
      start[r][c].bound = mat_small(0);
    }
  if (const uint16_t code = reduce_to_rank(start, &g)) {
    mat_release(&m);
    return mat_error_value(code);
  }
  for (uint32_t r = 0; r < rows; ++r)
    for (uint32_t c = 0; c < cols; ++c) mat_put(&m, r * cols + c, &g[r][c].v);
  return m;
}
