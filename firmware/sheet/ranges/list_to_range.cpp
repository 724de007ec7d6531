// A list back into a range of cells (the Pie percentages): the target is
// cleared, then filled element by element. Room is checked before anything
// is cleared, so a shortage leaves the sheet as it was.
#include <algorithm>

#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheet/ranges/sheet_ranges.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/mainmem/mainmem.h"

namespace {
// Whether main memory takes a value in every target cell beyond what the
// cells hold now.
bool room_for(const SheetRange& target, int cells) {
  // Both sides of the test are 64-bit sums, so a large free space plus the bytes held now cannot
  // wrap. The held bytes count as room because clear_target gives them up before the first store;
  // extra adds what missing column structure would cost.
  uint32_t bytes = 0, extra = 0;
  sheet_range_size(target, &bytes, &extra);
  const uint64_t need = uint64_t{kSheetValueSize} * static_cast<uint32_t>(cells) + extra;
  return need <= uint64_t{mm_free_space()} + bytes;
}

// The delete calls take a run of rows within one column. A downward target therefore needs one
// call of each kind, while a target along a row goes column by column with runs of one cell.
void clear_target(SheetCellRef start, int cells, int direction) {
  if (direction == kSheetRangeDown) {
    sheet_delete_cells("", start.column, start.row, cells);
    sheet_delete_strings("", start.column, start.row, cells);
    sheet_delete_texts("", start.column, start.row, cells);
    return;
  }
  for (int k = 0; k < cells; ++k) {
    sheet_delete_cells("", start.column + k, start.row, 1);
    sheet_delete_strings("", start.column + k, start.row, 1);
    sheet_delete_texts("", start.column + k, start.row, 1);
  }
}
}  // namespace

int sheet_list_to_range(uint8_t list_file, uint8_t list, SheetCellRef start, SheetCellRef end, int direction) {
  const bool down = direction == kSheetRangeDown;
  // The length comes from ordered corners, but the cells are written upward from start, so start
  // has to be the smaller corner. The Pie path passes the ordered range for this reason.
  const int length = sheet_range_length({start, end}, nullptr);
  if (start.column < 1 || start.column > kSheetColumns || start.row < 1 || start.row > kSheetRows || length < 1)
    return SHEET_RANGE_SHAPE;
  // The cells up to the sheet's edge are written; a longer range is 33.
  const int room = down ? kSheetRows - start.row + 1 : kSheetColumns - start.column + 1;
  // Down from row 990 with a length of 20, room is 999 - 990 + 1 = 10, so 10 cells are written and
  // the result is still 33.
  const int cells = std::min(length, room);
  const SheetCellRef last = {static_cast<int16_t>(down ? start.column : start.column + cells - 1),
                             static_cast<int16_t>(down ? start.row + cells - 1 : start.row)};
  if (!room_for({start, last}, cells)) return SHEET_RANGE_MEMORY;
  break_arm();
  sbar_busy_show_once();
  clear_target(start, cells, direction);
  for (int k = 0; k < cells; ++k) {
    CalcValue element = {};
    // List elements count from 1, hence k + 1. A failed read resets the element, so nothing it may
    // have left there reaches the cell.
    if (var_list_get(list_file, list, static_cast<uint32_t>(k + 1), &element)) element = CalcValue{};
    const int column = down ? start.column : start.column + k;
    const int row = down ? start.row + k : start.row;
    // The target is already cleared here: after a failed store the earlier cells keep their new
    // values and the later ones stay empty.
    if (int code = sheet_store_value_at(&element, column, row)) return code;
    // Colours lie row by row, 26 to a row: column 3 of row 2 is index 1 * 26 + 2 = 28.
    g_sheet_edit.colours[(row - 1) * kSheetColumns + (column - 1)] = kSheetDefaultColour;
    if (uint32_t frame = sbar_busy_tick()) sbar_busy_draw(frame);
  }
  return cells < length ? SHEET_RANGE_SHAPE : SHEET_RANGE_OK;
}

int sheet_store_pie_percentages(const SheetRange& target, const SheetRange& data, const SheetRange& labels) {
  if (!target.start.column || !target.start.row || !target.end.column || !target.end.row) return SHEET_RANGE_OK;
  if (!sheet_range_is_line(target) || !sheet_range_is_line(data) || !sheet_range_is_line(labels))
    return SHEET_RANGE_SHAPE;
  if (sheet_range_length(target, nullptr) != sheet_range_length(data, nullptr)) return SHEET_RANGE_DIMENSION;
  // An overlap has to be refused before the store, since clearing the target would wipe the data
  // or labels themselves.
  if (sheet_ranges_overlap(target, data) || sheet_ranges_overlap(target, labels)) return SHEET_RANGE_IN_USE;
  SheetRange o;
  sheet_range_length(target, &o);
  // A single-cell target has equal columns and so counts as down, with length 1.
  const int direction = o.start.column == o.end.column ? kSheetRangeDown : kSheetRangeAlong;
  return sheet_list_to_range(kSheetStatListFile, kSheetPieList, o.start, o.end, direction);
}
