// A point of a graph drawn from the table matrix: one matrix row.
#include <cstring>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/matrices/matrices.h"
#include "registry/error_codes.h"

namespace {
// Reads the x and y of graph k from one row of the screen's table matrix and leaves them in the
// letters X and Y as well. The entry's type word picks the columns, and the derivative flag widens
// the stride between graphs. Polar rows go through graph_polar_to_xy first, while the other kinds
// are copied as read.
constexpr uint8_t kDerivativeShown = 0x80;

// Element (row, column) of the screen's table matrix as a real: 0 or an error code.
int element(const GraphScreen* screen, uint32_t row, uint32_t column, BcdReal* out) {
  CalcValue v = {};
  if (var_mat_get(screen->table_matrix, &v, row, column, 1) != 0) return ERR_DIMENSION;
  std::memcpy(out->bytes, v.b, 12);
  return 0;
}
}  // namespace

int graph_table_point(const GraphScreen* screen, int k, uint32_t row, CalcValue* x, CalcValue* y) {
  const GraphFuncTableEntry* table = graph_func_table(screen);
  if (!table || k < 0 || k >= kGraphTableMax) return ERR_DIMENSION;
  const GraphFuncTableEntry& e = table[k];
  const bool derivative = screen->arrangement & kDerivativeShown;
  const uint32_t n = static_cast<uint32_t>(k);
  BcdReal a, b;
  int code;
  std::memset(x->b, 0, sizeof x->b);
  std::memset(y->b, 0, sizeof y->b);
  if ((e.type & 0x403) == 0x401) {
    // Each graph owns two columns here, or five with derivatives: k = 1 reads columns 4 and 5, or
    // 7 and 8.
    const uint32_t first = derivative ? 5 * n + 2 : 2 * n + 2;
    code = element(screen, row, first, &a);
    if (!code) code = element(screen, row, first + 1, &b);
    if (code) return code;
  } else if ((e.type & 0x403) == 0x402) {
    BcdReal theta, r;
    code = element(screen, row, 1, &theta);
    if (!code) code = element(screen, row, derivative ? 3 * n + 2 : n + 2, &r);
    if (code) return code;
    graph_polar_to_xy(&r, &theta, screen->arrangement & 0x03, &a, &b);
  } else {
    code = element(screen, row, 1, &a);
    // For k = 2 this is column 4, or 6 with derivatives.
    if (!code) code = element(screen, row, derivative ? 2 * n + 2 : n + 2, &b);
    if (code) return code;
  }
  std::memcpy(x->b, a.bytes, 12);
  std::memcpy(y->b, b.bytes, 12);
  // An error value still reaches the caller, but the letter then keeps its previous content.
  if (!val_is_error(x->b)) var_set_letter('X', x->b);
  if (!val_is_error(y->b)) var_set_letter('Y', y->b);
  return 0;
}
