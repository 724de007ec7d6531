#pragma once
// Cell ranges of the current sheet for the statistics: a range becomes a
// list of the current list file before a graph or a calculation runs, a
// list goes back into a range of cells after it (the Pie percentages), and
// the tests the data checks make. A range is two SheetCellRefs, start and
// end, stored as 8 little-endian bytes (all zero: unset). Only a range in
// one column or one row is usable; its cells run from the smaller row (or
// column) to the larger. Firmware thread only.
#include <cstdint>

#include "firmware/number/value/calc_value.h"
#include "firmware/sheet/item/sheet_item.h"

struct SheetRange {
  SheetCellRef start, end;
};

// Result codes beside the storage's and an error value's own.
enum SheetRangeCode : int {
  SHEET_RANGE_OK = 0,
  SHEET_RANGE_BREAK = 1,
  SHEET_RANGE_BAD_CELL = 2,  // a string, a failed formula or a formula's error value
  SHEET_RANGE_MEMORY = 4,
  SHEET_RANGE_DIMENSION = 9,
  SHEET_RANGE_SHAPE = 33,  // neither one column nor one row, or past the sheet
  SHEET_RANGE_NO_DATA = 77,
  SHEET_RANGE_IN_USE = 87,
};
// Directions of sheet_list_to_range.
constexpr int kSheetRangeDown = 0;
constexpr int kSheetRangeAlong = 1;
// The statistics list file and its Pie percentage list.
constexpr uint8_t kSheetStatListFile = 255;
constexpr uint8_t kSheetPieList = 10;

SheetRange sheet_range_from_bytes(const uint8_t* range8);
// True when the range lies in one column or in one row.
bool sheet_range_is_line(const SheetRange& range);
// True when both corners are cells of the sheet.
bool sheet_range_inside(const SheetRange& range);

// List `list` of the current list file made from the range's cells (the list
// and its colour companion deleted first): 0 built; 1 break; 2 a string, a
// failed formula or a formula holding an error; 4 an element not stored; 33
// not one column or row; 77 an empty cell; or the code of an error value of
// a plain cell when no number follows it. On every result but 0 the list is
// gone. A formula without a value yet gives no element.
int sheet_range_to_list(const SheetRange& range, int list);
// The list's elements into the cells from start, down the start column or
// along the start row, as many cells as the range is long (an element that
// cannot be read is stored as 0): the target's values, strings and formula
// texts cleared first and each written cell's colour byte 0xF0. 0; 4 when
// main memory cannot take the cells (nothing cleared); 33 when the range
// runs past row 999 or column 26 (the cells up to there are written); or
// the code of the first store that failed, which ends the run.
int sheet_list_to_range(uint8_t list_file, uint8_t list, SheetCellRef start, SheetCellRef end, int direction);
// The Pie percentages (list 10 of the statistics list file) into the target
// range: 0 also when a coordinate of the target is 0 (nothing to do); 33 a
// range not in one column or row; 9 the target and data lengths differ; 87
// the target overlaps the data or the labels; 4 no room; else as
// sheet_list_to_range, down or along the target.
int sheet_store_pie_percentages(const SheetRange& target, const SheetRange& data, const SheetRange& labels);

// The number of cells along the range's axis; `ordered` (may be null) gets
// the range with its corners ordered.
int sheet_range_length(const SheetRange& range, SheetRange* ordered);
// 1 when the two ranges share a cell, else 0.
int sheet_ranges_overlap(const SheetRange& a, const SheetRange& b);
// The bytes the range's cells hold now (values, formula and string blocks)
// and the extra bytes filling them would take for structure: 4 a missing
// column-table entry, 128 a column without a record.
void sheet_range_size(const SheetRange& range, uint32_t* bytes, uint32_t* extra);
// 1 when a cell has neither a value nor any extras flag; 0 when every cell
// has something or a coordinate is 0.
int sheet_range_has_empty(const SheetRange& range);
// A value into the current sheet's cell (column at most 26, row below
// 1000), its complex mark cleared: sheet_store_cell's result.
int sheet_store_value_at(const CalcValue* value, int column, int row);

// Fills the statistics' services (sgraph_sheet_services.h) with the above
// and the condition items; the install list calls it at start-up.
void sheet_install_stat_services();
