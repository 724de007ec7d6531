// FORMAT during the trace on spreadsheet data with Color Link on: the
// other linked graphs take the colours of shared rows, and the cells that
// hold the written elements take the colour (after the question when a
// cell of the range has a conditional format), then the sheet is saved.
#include <utility>
#include <vector>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/sheet/conditems/cond_items.h"
#include "firmware/statapp/sgraph_shared/sgraph_screen_shared.h"
#include "firmware/statapp/sgraph_sheet/sgraph_sheet_paint.h"
#include "firmware/statapp/sgraph_trace/sgraph_trace_sheet.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/format/sgraph_format_link.h"
#include "firmware/statgraph/shared/sgraph_sheet_link.h"
#include "registry/error_codes.h"

namespace {
constexpr int kLeft = -21, kReported = 0;
constexpr int kAnswerNo = 1;
constexpr int kColumns = 26;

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

}  // namespace

int sgraph_trace_sheet_colours(int slot, const uint8_t* conds, const uint8_t* extended,
                               const std::vector<SgraphLinkElement>& written, uint8_t colour, int* answer) {
  static uint8_t records[kSheetGraphCondRecord * kSheetGraphSlots];
  if (const int e = sheet_read_graph_cond(records, nullptr)) {
    err_report(ERR_MEMORY);
    *answer = e;
    return 0;
  }
  if (sgraph_sync_sheet_link_colours(slot, records, conds, extended) != 0) {
    err_report(ERR_MEMORY);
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
    if (asked || sgraph_ask_change_format(r.column, r.column, r.first, r.last) != kAnswerNo) continue;
    // No: the data take their colours back from the work lists.
    if (const int e = sgraph_copy_link_colours(extended, conds, 0)) {
      err_report(static_cast<uint32_t>(e));
      *answer = kReported;
      return 0;
    }
    return 1;
  }
  for (const auto& [r, index] : cells) {
    const int row = r.first + static_cast<int>(index) - 1;
    if (row > r.last) continue;
    if (const int e = sgraph_sheet_paint_cell(r.column, row, colour)) {
      err_report(static_cast<uint32_t>(e));
      *answer = kReported;
      return 0;
    }
  }
  if (sgraph_link_colours_to_work(extended, conds) != 0) {
    *answer = kLeft;
    return 0;
  }
  if (sgraph_flush_sheet_saves() != 0) *answer = kLeft;
  return 1;
}
