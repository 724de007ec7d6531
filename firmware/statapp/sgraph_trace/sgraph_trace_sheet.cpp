// FORMAT during the trace on spreadsheet data with Color Link on: the
// other linked graphs take the colours of shared rows, and the cells that
// hold the written elements take the colour (after the question when a
// cell of the range has a conditional format), then the sheet is saved.
#include <utility>
#include <vector>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/sheet/conditems/cond_items.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/statapp/sgraph_shared/sgraph_screen_shared.h"
#include "firmware/statapp/sgraph_trace/sgraph_trace_sheet.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/shared/sgraph_sheet_link.h"

namespace {
constexpr int kErrMemory = 4;
constexpr int kLeft = -21, kReported = 0;
constexpr int kAnswerNo = 1;
constexpr int kColumns = 26, kRows = 999;

// The range the written list stands for: X, Y or Frequency of the record.
bool range_of(const uint8_t* cond, const uint8_t* sheet, uint8_t list, SgraphSheetRange* out) {
  const std::pair<int, SgraphSheetRangeKind> kinds[] = {
      {kCondXList, kSheetRangeX}, {kCondYList, kSheetRangeY}, {kCondFreq, kSheetRangeFreq}};
  for (auto [word, kind] : kinds)
    if (sgraph_rec_word(cond, word) == list) {
      *out = sgraph_sheet_range(sheet, kind);
      return out->column >= 1 && out->column <= kColumns && out->first >= 1;
    }
  return false;
}

// The cell's own colour byte takes the colour in its low nibble; a cell
// whose conditional format decides its colour keeps it.
void colour_cell(int column, int row, uint8_t colour) {
  if (row < 1 || row > kRows || sgraph_cell_has_active_format(column, row)) return;
  uint8_t& cell = g_sheet_edit.colours[(row - 1) * kColumns + (column - 1)];
  cell = static_cast<uint8_t>((cell & 0xF0) | (colour & 0x0F));
  g_sgraph_pending_cells = 1;
}
}  // namespace

int sgraph_trace_sheet_colours(int slot, const uint8_t* conds, const uint8_t* extended,
                               const std::vector<SgraphLinkElement>& written, uint8_t colour, int* answer) {
  static uint8_t records[kSheetGraphCondRecord * kSheetGraphSlots];
  if (const int e = sheet_read_graph_cond(records, nullptr)) {
    err_report(kErrMemory);
    *answer = e;
    return 0;
  }
  if (sgraph_sync_sheet_link_colours(slot, records, conds, extended) != 0) {
    err_report(kErrMemory);
    *answer = kReported;
    return 0;
  }
  const uint8_t* cond = sgraph_cond_of(conds, slot);
  const uint8_t* sheet = records + kSheetGraphCondRecord * slot;
  std::vector<std::pair<SgraphSheetRange, uint32_t>> cells;
  for (const SgraphLinkElement& w : written) {
    SgraphSheetRange r{};
    if (range_of(cond, sheet, w.list, &r)) cells.push_back({r, w.index});
  }
  // One question over each range written.
  for (size_t k = 0; k < cells.size(); ++k) {
    const SgraphSheetRange& r = cells[k].first;
    bool asked = false;
    for (size_t j = 0; j < k; ++j) asked = asked || cells[j].first.column == r.column;
    if (!asked && sgraph_ask_change_format(r.column, r.column, r.first, r.last) == kAnswerNo) return 1;
  }
  if (g_sheet_edit.colours_loaded)
    for (const auto& [r, index] : cells) colour_cell(r.column, r.first + static_cast<int>(index) - 1, colour);
  if (sgraph_flush_sheet_saves() != 0) *answer = kLeft;
  return 1;
}
