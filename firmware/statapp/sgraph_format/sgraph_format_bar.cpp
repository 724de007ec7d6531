// FORMAT of the Bar graph: one of its data series chosen on the graph,
// then its area colour, paint style and border.
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/colour_style/colour_tables.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/statapp/sgraph_choose/sgraph_choose.h"
#include "firmware/statapp/sgraph_format/sgraph_format.h"
#include "firmware/statapp/sgraph_format/sgraph_format_cells.h"
#include "firmware/statapp/sgraph_format/sgraph_format_function.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/format/sgraph_format_link.h"
#include "firmware/statgraph/format/sgraph_format_store.h"
#include "firmware/statgraph/format/sgraph_format_tables.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/shared/sgraph_shared.h"
#include "firmware/storage/lists/lists.h"
#include "registry/error_codes.h"

namespace {
constexpr int kStored = -12, kNotStored = 0, kLeft = -21, kCancelled = -22, kPrevious = -24, kNext = -25;
constexpr int kFunctionsSlot = 4;
constexpr uint8_t kCurrentFile = 0;

uint8_t series_list(const uint8_t* ex, int n) {
  return static_cast<uint8_t>(sgraph_rec_word(ex, kCondExBarData1 + 2 * (n - 1)));
}

int store_unlinked(uint8_t* conds, uint8_t* extended, int slot, int n) {
  uint8_t* ex = extended + kCondExSize * slot;
  SgraphColourFields f(ex);
  const uint32_t bars = var_list_dim(kCurrentFile, series_list(ex, n));
  const SgraphAreaChoice now = sgraph_bar_current(f, n, bars);
  const FormatRows set =
      sgraph_format_rows(ex[kCondExSource] == 1 ? FormatRowSet::kAreaCells : FormatRowSet::kAreaLists);
  StyleSettingRow rows[3];
  const uint8_t values[3] = {now.area, now.paint, now.border};
  for (int i = 0; i < 3; ++i) rows[i] = {set.rows[i].label, set.rows[i].kind, values[i], set.rows[i].mask};
  if (popup_style_rows(rows, 3) != 1) return kNotStored;
  if (const int e = sgraph_store_bar(f, n, bars, {rows[0].value, rows[1].value, rows[2].value}))
    return sgraph_format_failed(e);
  return sgraph_format_write_conds(conds, extended, slot) ? kStored : 0;
}

// The series' colour list and, on the Spreadsheet, its cells: series 1-3
// stand in the record's X, Y and Frequency ranges; in mode 2 the colours
// are kept in the list (and column) before Data1.
SgraphCellRange series_cells(const uint8_t* ex, int n) {
  constexpr SgraphSheetRangeKind kKinds[] = {kSheetRangeX, kSheetRangeY, kSheetRangeFreq};
  constexpr int kAutoSix = 2;
  if (ex[kCondExSource] == 1 && sgraph_link_mode(ex) == kLinkOnlyX)
    return {kSheetRangeX, static_cast<uint8_t>(series_list(ex, 1) - 1), -1, kAutoSix};
  return {kKinds[n - 1], series_list(ex, n), 0, kAutoSix};
}

int store_linked(uint8_t* conds, uint8_t* extended, int slot, int n) {
  const uint8_t* ex = extended + kCondExSize * slot;
  const bool cells = ex[kCondExSource] == 1;
  const SgraphCellRange range = series_cells(ex, n);
  uint8_t now = 0;
  int differ = 0;
  sgraph_list_common_nibble(kCurrentFile, range.list, var_list_dim(kCurrentFile, range.list), &now, &differ);
  const uint8_t c = popup_colour_pick_auto(sgraph_auto_chooser_mask(cells), now);
  if (c == kFmtCancelled) return kNotStored;
  if (cells) {
    const int r = sgraph_format_cells_confirm(slot, conds, extended, &range, 1);
    if (r != 1) return r == 0 ? kLeft : 0;
  }
  if (const int e = sgraph_link_store_list(range.list, c)) return sgraph_format_failed(e);
  if (cells)
    if (const int e = sgraph_format_cells_paint(slot, conds, extended, &range, 1, c)) return e;
  return kStored;
}

// The next drawn slot 0-3 from `slot` in the direction (1 or -1), in a
// ring; -1 when the walk passes the end and slot 4 is drawn.
int step(const uint8_t* conds, int slot, int direction) {
  for (int i = 0; i < 4; ++i) {
    const int next = slot + direction;
    if ((next > 3 || next < 0) && sgraph_slot_drawn(conds, kFunctionsSlot)) return -1;
    slot = (next + 4) % 4;
    if (sgraph_slot_drawn(conds, slot)) return slot;
  }
  return slot;
}
}  // namespace

int sgraph_format_bar(uint8_t* extended, GraphScreen* screen, uint8_t* conds, int slot, uint32_t bars, int series_count,
                      uint8_t first_list) {
  (void)bars;
  (void)first_list;
  uint8_t* ex = extended + kCondExSize * slot;
  if (ex[kCondExSource] == 1 && !sgraph_format_sheet_readable()) return 0;
  int n = 1;
  // A single series, or Color Link on X only, is formatted at once.
  if (series_count > 1 && !(sgraph_link_on(ex) && sgraph_link_mode(ex) == kLinkOnlyX)) {
    const int r = sgraph_choose_graph_all(screen, nullptr, ex, &n);
    if (r != kChoiceMade) return kNotStored;
  }
  if (n < 1 || n > 3 || series_list(ex, n) == 0) n = 1;
  return sgraph_link_on(ex) ? store_linked(conds, extended, slot, n) : store_unlinked(conds, extended, slot, n);
}

int sgraph_format_bar_all(uint8_t* extended, GraphScreen* screen, uint8_t* conds) {
  int slot = -1;
  for (int s = 0; s <= 3 && slot < 0; ++s)
    if (sgraph_slot_drawn(conds, s)) slot = s;
  if (slot < 0) return -30;
  for (;;) {
    const uint8_t* ex = extended + kCondExSize * slot;
    int series = 0;
    for (int k = 1; k <= 3; ++k) series += series_list(ex, k) != 0;
    BcdReal first{};
    if (sgraph_read_real(kCurrentFile, series_list(ex, 1), 1, &first)) {
      err_report(ERR_MEMORY);
      return kCancelled;
    }
    const int r = sgraph_format_bar(extended, screen, conds, slot, var_list_dim(kCurrentFile, series_list(ex, 1)),
                                    series, series_list(ex, 1));
    if (r != kPrevious && r != kNext) return r;
    const int direction = r == kNext ? 1 : -1;
    int next = step(conds, slot, direction);
    if (next < 0) {
      // The graph functions' choice: a chosen function is formatted; past
      // the last function, or with none to choose going on, the walk starts
      // again at the first drawn slot, else at the last going back.
      const int f = sgraph_choose_function(screen, r == kNext ? KEY_DOWN : KEY_UP);
      const bool walk_on = f == kPastFirstFunction || f == kPastLastFunction || f == kChoiceNoFunction;
      if (f > 0 && !walk_on) return sgraph_format_graph_function(f);
      if (!walk_on) return f;
      const bool forward = f == kPastLastFunction || (f == kChoiceNoFunction && r == kNext);
      for (int k = 0; k < 4 && next < 0; ++k)
        if (const int s = forward ? k : 3 - k; sgraph_slot_drawn(conds, s)) next = s;
      if (next < 0) return f;
    }
    slot = next;
  }
}
