// The reduced echelon form of the simultaneous equations' singular analysis:
// Gauss-Jordan elimination, each pivot chosen relative to the size of its
// row (pivot_row), each element carried with an estimate of its rounding
// error (see the LU's Bounds), so that what an exact cancellation leaves
// behind becomes an exact zero.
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
#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/tolerance/num_tolerance.h"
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

// What the pivot search knows of each row as typed: the columns that
// measure its size (its coefficients) and, per row, the significant digits
// it was typed with.
struct RowsTyped {
  size_t scale_cols;
  std::vector<int> digits;
};

// The pivot of column c among the rows from `from` on: of the elements
// whose modulus relative to their row's size (sizes) is within a tenth of
// the largest such share, the one of the row typed with the fewest digits
// (the larger share, then the upper row, among equals). A row typed short
// is exact; a row typed with 15 digits may be a sum of rows of other
// scales, whose smaller part lies in its last digits: pivoting on it first
// would turn that part into rounding. rows.size() when every element is
// zero.
size_t pivot_row(const Grid& g, const std::vector<CalcValue>& sizes, const std::vector<int>& digits, size_t from,
                 size_t c) {
  std::vector<CalcValue> share(g.size(), mat_small(0));
  size_t best = g.size();
  for (size_t r = from; r < g.size(); ++r) {
    share[r] = mat_modulus(g[r][c].v);
    if (is_zero(share[r])) continue;
    val_div(&share[r], &sizes[r], &share[r], kMatMode);
    if (best == g.size() || larger(share[r], share[best])) best = r;
  }
  if (best == g.size()) return best;
  CalcValue floor = share[best];
  const CalcValue ten = mat_small(10);
  val_div(&floor, &ten, &floor, kMatMode);
  size_t pick = best;
  for (size_t r = from; r < g.size(); ++r) {
    if (is_zero(share[r]) || larger(floor, share[r])) continue;
    if (digits[r] < digits[pick] || (digits[r] == digits[pick] && larger(share[r], share[pick]))) pick = r;
  }
  return pick;
}

// Gauss-Jordan in column order, each pivot chosen (pivot_row) relative to
// the size of its row as given (its largest modulus among the columns that
// measure it); *leads receives the columns of the leading 1s. *forward
// receives the row echelon form of the same elimination before anything
// above a leading 1 is cleared: each pivot row as it stood when it became
// one (later steps change only the rows below it in that form), and the
// rows left after the last pivot.
uint16_t reduce(Grid* g, Flushes* flushes, const RowsTyped& typed, std::vector<size_t>* leads, Grid* forward) {
  leads->clear();
  forward->assign(g->size(), {});
  size_t lead = 0;
  const size_t cols = (*g)[0].size();
  std::vector<CalcValue> sizes;
  for (const auto& row : *g) {
    CalcValue largest = mat_small(1);
    for (size_t c = 0; c < typed.scale_cols && c < cols; ++c) mat_note_term(&largest, row[c].v);
    sizes.push_back(largest);
  }
  std::vector<int> digits = typed.digits;
  for (size_t c = 0; c < cols && lead < g->size(); ++c) {
    const size_t p = pivot_row(*g, sizes, digits, lead, c);
    if (p == g->size()) continue;
    std::swap((*g)[lead], (*g)[p]);
    std::swap(sizes[lead], sizes[p]);
    std::swap(digits[lead], digits[p]);
    if (uint16_t code = normalise(&(*g)[lead], c, c + 1)) return code;
    (*forward)[lead] = (*g)[lead];
    for (size_t i = 0; i < g->size(); ++i) {
      if (mat_poll_break()) return 1;
      if (i == lead || is_zero((*g)[i][c].v)) continue;
      if (uint16_t code = eliminate(&(*g)[i], (*g)[lead], c, c + 1, flushes)) return code;
    }
    leads->push_back(c);
    ++lead;
  }
  for (size_t i = lead; i < g->size(); ++i) (*forward)[i] = (*g)[i];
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
// their values in a second run (taken when it then finds them all). *leads
// receives the pivot columns of the form taken, *forward its row echelon
// form (see reduce).
uint16_t reduce_to_rank(const Grid& start, const RowsTyped& typed, Grid* out, Grid* forward,
                        std::vector<size_t>* leads) {
  const size_t cols = start[0].size();
  Flushes first(cols);
  size_t rank = 0;
  *out = start;
  if (uint16_t code = reduce(out, &first, typed, leads, forward)) return code;
  const size_t pivots = leads->size();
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
  Grid again = start, again_forward;
  std::vector<size_t> found;
  if (uint16_t code = reduce(&again, &second, typed, &found, &again_forward)) return code;
  if (found.size() == rank) *out = std::move(again), *forward = std::move(again_forward), *leads = std::move(found);
  return 0;
}

// A column's elements that are zero by the number library's rule at the
// size of its largest.
void flush_near_zero(Grid* g, size_t c) {
  CalcValue largest = mat_small(0);
  for (const auto& row : *g) mat_note_term(&largest, row[c].v);
  const BcdReal scale = mat_real_part(&largest);
  for (auto& row : *g) {
    const CalcValue size = mat_modulus(row[c].v);
    if (!val_is_error(size.b) && num_near_zero(mat_real_part(&size), scale)) row[c].v = mat_small(0);
  }
}

// Where the first rows columns are regular, the columns after them are
// determined (A^-1 B, to about the condition times the rounding), and the
// bounds, which grow with the condition, may pass such a value: that form
// is taken from a run that flushes nothing, whose pivot columns come out
// exact; in the columns after them only what is zero at the size of its
// column's largest value is. A singular matrix keeps the bounded form.
// *forward receives the row echelon form of the run taken (see reduce).
uint16_t reduce_determined(const Grid& start, const RowsTyped& typed, Grid* out, Grid* forward) {
  const size_t rows = start.size(), cols = start[0].size();
  std::vector<size_t> leads;
  if (uint16_t code = reduce_to_rank(start, typed, out, forward, &leads)) return code;
  if (cols <= rows || leads.size() != rows || leads.back() != rows - 1) return 0;
  Flushes none(cols);
  none.kept.assign(cols, true);
  Grid again = start, again_forward;
  std::vector<size_t> found;
  if (uint16_t code = reduce(&again, &none, typed, &found, &again_forward)) return code;
  if (found != leads) return 0;
  for (size_t c = rows; c < cols; ++c) {
    flush_near_zero(&again, c);
    flush_near_zero(&again_forward, c);
  }
  *out = std::move(again);
  *forward = std::move(again_forward);
  return 0;
}

// The significant digits of a value's real part as a decimal (0 for 0).
int significant_digits(const CalcValue& v) {
  const BcdReal x = mat_real_part(&v);
  BcdWork w;
  num_to_work(&x, &w);
  int count = 0;
  for (int i = 1; i <= 15; ++i)
    if (bcd_nibble(w.bytes, i)) count = i;
  return count;
}

// A new work block of g's values, or of their bounds (a real matrix).
CalcValue block_of(const Grid& g, bool bounds, bool cplx) {
  CalcValue m;
  if (!mat_new(&m, kValMatrixKind, g.size(), g[0].size(), cplx && !bounds)) return mat_error_value(4);
  for (size_t r = 0; r < g.size(); ++r)
    for (size_t c = 0; c < g[r].size(); ++c) mat_put(&m, r * g[r].size() + c, bounds ? &g[r][c].bound : &g[r][c].v);
  return m;
}

}  // namespace

CalcValue mat_rref_bounded(const CalcValue& src, uint32_t scale_cols, CalcValue* forward, CalcValue* bounds) {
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
  Grid start(rows, std::vector<Cell>(cols)), g, g_forward;
  RowsTyped typed{scale_cols, std::vector<int>(rows, 0)};
  for (uint32_t r = 0; r < rows; ++r) {
    for (uint32_t c = 0; c < cols; ++c) {
      CalcValue e;
      mat_get(&src, r * cols + c, &e);
      typed.digits[r] = std::max(typed.digits[r], significant_digits(e));
    }
    CalcValue largest = mat_small(0);
    for (uint32_t c = 0; c < cols; ++c) {
      mat_get(&m, r * cols + c, &start[r][c].v);
      start[r][c].bound = mat_small(0);
      if (c < scale_cols) mat_note_term(&largest, start[r][c].v);
    }
    // each pivot chosen relative to its row; a leading 1 is the same
    const CalcValue power = mat_row_unit_power(largest);
    for (Cell& e : start[r]) val_mul(&e.v, &power, &e.v, kMatMode);
  }
  mat_release(&m);
  if (const uint16_t code = reduce_determined(start, typed, &g, &g_forward)) return mat_error_value(code);
  const CalcValue out = block_of(g, false, cplx);
  if (forward && !val_is_error(out.b)) *forward = block_of(g_forward, false, cplx);
  if (bounds && !val_is_error(out.b)) *bounds = block_of(g, true, cplx);
  return out;
}
