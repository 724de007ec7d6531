// FORMAT of the Scatter and xyLine graphs: one colour choice for the
// marks (and the xyLine's segments, which always follow the marks).
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/statapp/sgraph_format/sgraph_format.h"
#include "firmware/statapp/sgraph_format/sgraph_format_cells.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/format/sgraph_format_link.h"
#include "firmware/statgraph/format/sgraph_format_store.h"
#include "firmware/statgraph/format/sgraph_format_tables.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/shared/sgraph_shared.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr int kLeft = -21;

// The cells of a linked spreadsheet point graph: X in link modes 1 and 2,
// Y in modes 1 and 3, each row from its point's companion entry (points of
// frequency 0 keep theirs).
int cell_ranges(const uint8_t* cond, const uint8_t* ex, SgraphCellRange* out) {
  const SgraphLists l = sgraph_lists_of(cond);
  const uint8_t mode = sgraph_link_mode(ex);
  int n = 0;
  if (mode != kLinkOnlyY) out[n++] = {kSheetRangeX, l.x, 0, 0};
  if (mode != kLinkOnlyX && l.y) out[n++] = {kSheetRangeY, l.y, 0, 0};
  return n;
}
}  // namespace

int sgraph_format_xy(uint8_t* extended, uint8_t* sheet_records, int slot, uint8_t* conds, uint8_t* sheet_extended) {
  (void)sheet_records;
  (void)sheet_extended;
  uint8_t* ex = extended + kCondExSize * slot;
  const uint8_t* cond = sgraph_cond_of(conds, slot);
  const bool cells = ex[kCondExSource] == 1;
  SgraphColourFields f(ex);
  const bool linked = f.link() != 0;
  if (cells && !sgraph_format_sheet_readable()) return 0;
  const uint8_t marks = sgraph_dclist_marks(slot);
  const uint32_t n = var_list_dim(kStatListFileStat, sgraph_stat(slot, 5));
  uint8_t now = f.graph_colour();
  if (linked) {
    now = sgraph_link_points_current(slot, ex);
  } else {
    int differ = 0;
    sgraph_list_common_nibble(kFmtDclistCode, marks, n, &now, &differ);
  }
  const uint8_t c = popup_colour_pick_auto(sgraph_auto_chooser_mask(cells), now);
  if (c == kFmtCancelled) return kLeft;
  if (linked) {
    SgraphCellRange ranges[2];
    const int count = cells ? cell_ranges(cond, ex, ranges) : 0;
    if (count && sgraph_format_cells_confirm(slot, conds, extended, ranges, count) != 1) return kLeft;
    int e = sgraph_link_store_points(slot, cond, ex, c);
    if (!e) e = sgraph_rebuild_point_lists(conds, extended);
    if (e) return sgraph_format_failed(e);
    return count ? sgraph_format_cells_paint(slot, conds, extended, ranges, count, c) : 0;
  }
  const bool xyline = sgraph_rec_word(cond, kCondType) == kSgXyLine;
  if (const int e = sgraph_store_marks(f, marks, xyline ? sgraph_dclist_lines(slot) : kNoFormatItem, n, c))
    return sgraph_format_failed(e);
  sgraph_format_write_conds(conds, extended, slot);
  return 0;
}
