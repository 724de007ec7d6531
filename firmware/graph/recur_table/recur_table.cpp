/*
 * Turns the selected recursion sequences into a packed list of graph entries, maps a graph number
 * to its pair of table positions, and decides whether the trace runs in recursion mode. No state
 * is kept here: the answers come from the arguments, the setup record, the formula selection, the
 * table matrix and the current application. A table whose size cannot be read counts as having no
 * rows, and the entries are still made.
 */
#include "firmware/graph/recur_table/recur_table.h"

#include "firmware/graph/state/graph_colors.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/state/recur_formulas.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/storage/matrices/matrices.h"

namespace {
constexpr uint32_t kSequenceType = 2308;

uint8_t kind_of_recursion() {
  switch (g_setup_record[SETUP_RECUR_TYPE]) {
    case 0:
      return 9;
    case 1:
    case 2:
      return 10;
    default:
      return 11;
  }
}
}  // namespace

void gscr_recur_func_table(GraphScreen*, GraphFuncTableEntry* block, int mode) {
  uint32_t rows = 0, columns = 0;
  if (var_mat_dims(kRecurTableMatrix, &rows, &columns, 1) != 0) rows = 0;
  int filled = 0;
  for (int k = 1; k <= 3; ++k) {
    if (!recur_formula_is_selected(k)) continue;
    GraphFuncTableEntry& e = block[filled++];
    e.rows = rows;
    e.number = k;
    e.cell_tail = 0;
    // Modes other than 32, 33, 38 and 40 keep the low byte already in the block, so the caller
    // must have set it.
    uint32_t group = e.count & 0xFF;
    if (mode == 32 || mode == 40) group = 1;
    if (mode == 33 || mode == 38) group = 0;
    e.count = group | 1u << 8;
    e.type = kSequenceType;
    e.style = recur_formula_read_style(k);
    e.kind = kind_of_recursion();
    e.var_class = static_cast<uint8_t>((mode == 32 || mode == 33 ? 7 : 10) + k);
    e.colour = graph_color_item_default(k, "GRECUR", 2);
  }
  // Unselected sequences leave no gap: a and c alone fill block[0] and block[1], and the end goes
  // to block[2]. With three selected the block needs room for four entries.
  block[filled].style = 0;
}

void gscr_cell_position(int k, uint32_t flags, int* first, int* second) {
  const int j = k - 1;
  if (flags & 4) {
    *first = 1, *second = 1;
  } else if (flags & 1) {
    switch (j % 9) {
      case 0:
      case 4:
      case 8:
        *first = 1, *second = 1;
        break;
      case 1:
      case 2:
      case 5:
        *first = 1, *second = 2;
        break;
      default:
        *first = 2, *second = 1;
    }
  } else {
    *first = (j % 9) / 3 + 1;
    *second = j % 3 + 1;
  }
  // With k = 6 and flags 0x100, j = 5 gives 2 and 3, doubling makes them 3 and 5, and the closing
  // step returns 4 and 6.
  if (flags & 0x100) *first = 2 * *first - 1, *second = 2 * *second - 1;
  if (flags & 0x10) {
    *first += 1;
    if (j / 9 == 1) *second += 1;
    if (j / 9 == 2) *second += 2;
  }
  *first += 1, *second += 1;
}

int gscr_recur_trace_mode() {
  if (kern_is_current_app("@RECUR")) return 1;
  if (!kern_is_current_app("@ROVUV") && !kern_is_current_app("@PROG")) return 0;
  const uint8_t m = gscr_grpmode_read();
  return m == 8 || m == 9 || m == 10 || m == 13 || m == 14 || (m >= 25 && m <= 62) ? 1 : 0;
}
