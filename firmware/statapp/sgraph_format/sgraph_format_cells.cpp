// The cells of a Color Linked spreadsheet graph painted by FORMAT.
#include "firmware/statapp/sgraph_format/sgraph_format_cells.h"

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/sheet/conditems/cond_items.h"
#include "firmware/statapp/sgraph_format/sgraph_format.h"
#include "firmware/statapp/sgraph_shared/sgraph_screen_shared.h"
#include "firmware/statapp/sgraph_sheet/sgraph_sheet_paint.h"
#include "firmware/statgraph/format/sgraph_format_link.h"
#include "firmware/statgraph/format/sgraph_format_tables.h"
#include "firmware/storage/lists/lists.h"
#include "registry/error_codes.h"

namespace {
// Handles the cell side of recolouring a linked spreadsheet graph in two steps: the confirm call
// settles whether conditional formats may change, then the paint call colours the cells. Both
// resolve their ranges from the shared sheet records, so those must be read in beforehand. A range
// that does not resolve is skipped without an error.
constexpr int kRebuild = 102;
constexpr int kAnswerNo = 1, kNoFormats = 2;
constexpr int kColumns = 26;
constexpr uint8_t kCurrentFile = 0;

// The cells a range stands for; false when the record leaves it unset.
bool cells_of(const uint8_t* records, int slot, const SgraphCellRange& r, SgraphSheetRange* out) {
  if (!records) return false;
  *out = sgraph_sheet_range(records + kSheetGraphCondRecord * slot, r.kind);
  // The shift comes before the bounds test, so a range in column 26 with a shift of 1 becomes 27
  // and counts as unset.
  out->column += r.column_shift;
  return out->column >= 1 && out->column <= kColumns && out->first >= 1 && out->last >= out->first;
}

int paint_range(const SgraphSheetRange& c, const SgraphCellRange& r, uint8_t colour) {
  // Only Auto gets past this line; a fixed colour covers the whole range in one call, whatever the
  // selector.
  if (colour != kFmtAuto) return sgraph_sheet_paint(c.column, c.first, c.column, c.last, colour);
  if (r.auto_selector) return sgraph_sheet_paint_auto(c.column, c.first, c.column, c.last, r.auto_selector);
  // The colours the companion took element by element (classes, skipped
  // points): row i of the range takes entry i.
  const uint32_t n = var_list_dim(kCurrentFile, r.list);
  // The shorter of list and range ends the loop: for rows 5 to 8, ten entries paint rows 5 to 8,
  // while two entries paint rows 5 and 6 and leave the rest as they are.
  for (uint32_t i = 1; i <= n && c.first + static_cast<int>(i) - 1 <= c.last; ++i) {
    uint8_t entry = 0;
    if (var_list_companion_get(kCurrentFile, r.list, i, &entry) != 0) continue;
    if (const int e = sgraph_sheet_paint_cell(c.column, c.first + static_cast<int>(i) - 1, entry)) return e;
  }
  return 0;
}
}  // namespace

int sgraph_format_cells_confirm(int slot, const uint8_t* conds, const uint8_t* extended, const SgraphCellRange* ranges,
                                int count) {
  const uint8_t* records = sgraph_format_sheet_records();
  for (int k = 0; k < count; ++k) {
    SgraphSheetRange c{};
    if (!cells_of(records, slot, ranges[k], &c)) continue;
    const int answer = sgraph_ask_change_format(c.column, c.column, c.first, c.last);
    if (answer == kNoFormats) continue;
    if (answer != kAnswerNo) return 1;
    if (const int e = sgraph_copy_link_colours_all(extended, conds)) {
      err_report(static_cast<uint32_t>(e));
      // Negated so that no positive error code can pass for the 1 that means go on.
      return -e;
    }
    return 0;
  }
  return 1;
}

int sgraph_format_cells_paint(int slot, const uint8_t* conds, const uint8_t* extended, const SgraphCellRange* ranges,
                              int count, uint8_t colour) {
  const uint8_t* records = sgraph_format_sheet_records();
  if (!records || sgraph_sync_sheet_link_colours(slot, records, conds, extended) != 0) {
    err_report(ERR_MEMORY);
    return ERR_MEMORY;
  }
  // Cleared after the link sync and before the first cell, so earlier marks do not carry over into
  // the flush at the end.
  g_sgraph_pending_conditions = g_sgraph_pending_cells = 0;
  for (int k = 0; k < count; ++k) {
    SgraphSheetRange c{};
    if (!cells_of(records, slot, ranges[k], &c)) continue;
    if (const int e = paint_range(c, ranges[k], colour)) {
      err_report(static_cast<uint32_t>(e));
      return e;
    }
  }
  // Unlike the failures above, a failed flush shows no box here and is told only by the 102.
  return sgraph_flush_sheet_saves() ? kRebuild : 0;
}
