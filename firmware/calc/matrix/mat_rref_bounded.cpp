// The reduced echelon form of the simultaneous equations' singular analysis:
// Gauss-Jordan elimination with the pivot of largest modulus, each element
// carried with an estimate of its rounding error (see the LU's Bounds), so
// that what an exact cancellation leaves behind becomes an exact zero.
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

bool is_zero(const CalcValue& v) {
  const CalcValue size = mat_modulus(v), zero = mat_small(0);
  return mat_compare(&size, &zero, 5) == 1;
}

// The row from `from` on whose element in column c has the largest modulus
// (the upper one of equals); rows.size() when every one is zero.
size_t pivot_row(const Grid& g, size_t from, size_t c) {
  size_t best = g.size();
  CalcValue most = mat_small(0);
  for (size_t r = from; r < g.size(); ++r) {
    const CalcValue size = mat_modulus(g[r][c].v);
    if (mat_compare(&size, &most, 7) == 1) most = size, best = r;
  }
  return best;
}

// Row r divided by its element in column c, which becomes 1.
uint16_t normalise(std::vector<Cell>* row, size_t c) {
  const Cell lead = (*row)[c];
  for (size_t j = c + 1; j < row->size(); ++j) {
    Cell& e = (*row)[j];
    CalcValue q;
    val_div_frac(&e.v, &lead.v, &q, kMatMode);
    if (val_is_error(q.b)) return mat_error_code(&q);
    e = {q, mat_quotient_bound(q, lead.v, e.bound, lead.bound)};
  }
  (*row)[c] = {mat_small(1), mat_small(0)};
  return 0;
}

// Row i less its element in column c times the pivot row p.
uint16_t eliminate(std::vector<Cell>* row, const std::vector<Cell>& p, size_t c) {
  const Cell f = (*row)[c];
  for (size_t j = c + 1; j < row->size(); ++j) {
    Cell& e = (*row)[j];
    CalcValue product, d;
    val_mul(&f.v, &p[j].v, &product, kMatMode);
    val_sub(&e.v, &product, &d, kMatMode);
    if (val_is_error(d.b)) return mat_error_code(&d);
    CalcValue bound = e.bound;
    mat_add_share(&bound, e.v);
    mat_add_share(&bound, product);
    mat_add_product_bound(&bound, f.v, f.bound, p[j].v, p[j].bound);
    mat_flush_within(&d, bound);
    e = {d, bound};
  }
  (*row)[c] = {mat_small(0), mat_small(0)};
  return 0;
}

uint16_t reduce(Grid* g) {
  size_t lead = 0;
  const size_t cols = (*g)[0].size();
  for (size_t c = 0; c < cols && lead < g->size(); ++c) {
    const size_t p = pivot_row(*g, lead, c);
    if (p == g->size()) continue;
    std::swap((*g)[lead], (*g)[p]);
    if (uint16_t code = normalise(&(*g)[lead], c)) return code;
    for (size_t i = 0; i < g->size(); ++i) {
      if (mat_poll_break()) return 1;
      if (i == lead || is_zero((*g)[i][c].v)) continue;
      if (uint16_t code = eliminate(&(*g)[i], (*g)[lead], c)) return code;
    }
    ++lead;
  }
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
  Grid g(rows, std::vector<Cell>(cols));
  for (uint32_t r = 0; r < rows; ++r)
    for (uint32_t c = 0; c < cols; ++c) {
      mat_get(&m, r * cols + c, &g[r][c].v);
      g[r][c].bound = mat_small(0);
    }
  if (const uint16_t code = reduce(&g)) {
    mat_release(&m);
    return mat_error_value(code);
  }
  for (uint32_t r = 0; r < rows; ++r)
    for (uint32_t c = 0; c < cols; ++c) mat_put(&m, r * cols + c, &g[r][c].v);
  return m;
}
