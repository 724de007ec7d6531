#pragma once
// FORMAT of a Color Linked spreadsheet graph: after the colours went into
// the data's companions, the other linked graphs take the shared rows, the
// user confirms changes to conditional formats, the cells of the graph's
// ranges are painted and the sheet's pending saves are written.
#include <cstdint>

#include "firmware/statgraph/shared/sgraph_sheet_link.h"

// One range to paint: the record's range of `kind`, moved by
// `column_shift` columns (a colour list kept beside its data), coloured
// from entry i of `list`'s companion for its i-th row when Auto has no
// plain sequence (`auto_selector` 0), else by sgraph_sheet_paint_auto
// with that selector.
struct SgraphCellRange {
  SgraphSheetRangeKind kind;
  uint8_t list;
  int column_shift;
  int auto_selector;
};

// The question over the ranges in turn (the next asked only when one holds
// no conditional format): 1 go on, 0 answered No (the data's colours were
// copied back from the work lists), or -code after the box of a failed copy.
int sgraph_format_cells_confirm(int slot, const uint8_t* conds, const uint8_t* extended, const SgraphCellRange* ranges,
                                int count);
// Synchronises the linked graphs, then paints the ranges with `colour`
// (Auto as each range says) and writes the pending saves. 0, 102 when the
// saves failed, or another code after its box.
int sgraph_format_cells_paint(int slot, const uint8_t* conds, const uint8_t* extended, const SgraphCellRange* ranges,
                              int count, uint8_t colour);
