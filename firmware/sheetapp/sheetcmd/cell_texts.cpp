// The cell and range texts of the command screens, through the graph
// settings' texts (kept in a file of their own: that header declares its own
// cell reference record).
#include "firmware/statgraph/state/sgraph_cell_text.h"

void sheet_cmd_cell_text(int column, int row, char* out) {
  const SheetCellRef ref = {static_cast<int16_t>(column), static_cast<int16_t>(row)};
  sgraph_cell_ref_text(ref, out);
}

void sheet_cmd_range_text(int c1, int r1, int c2, int r2, char* out) {
  const SheetCellRef first = {static_cast<int16_t>(c1), static_cast<int16_t>(r1)};
  const SheetCellRef last = {static_cast<int16_t>(c2), static_cast<int16_t>(r2)};
  sgraph_cell_range_text(first, last, 1, out);
}
