// The shape tests of a range: its length, whether two ranges meet, what its
// cells hold now and whether one of them is empty.
#include <algorithm>
#include <span>

#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheet/ranges/sheet_ranges.h"

namespace {
// Cells are asked about a column's run of rows at a time: one open of the
// sheet (and one check of it) for the run, not one for each cell.
constexpr int kInfoRun = 64;
}  // namespace

SheetRange sheet_range_from_bytes(const uint8_t* range8) {
  auto word = [range8](int k) { return static_cast<int16_t>(sheet_get16(range8 + 2 * k)); };
  return {{word(0), word(1)}, {word(2), word(3)}};
}

bool sheet_range_inside(const SheetRange& range) {
  auto inside = [](SheetCellRef c) {
    return c.column >= 1 && c.column <= kSheetColumns && c.row >= 1 && c.row <= kSheetRows;
  };
  return inside(range.start) && inside(range.end);
}

bool sheet_range_is_line(const SheetRange& range) {
  return range.start.column == range.end.column || range.start.row == range.end.row;
}

int sheet_range_length(const SheetRange& range, SheetRange* ordered) {
  const SheetRange o = {{std::min(range.start.column, range.end.column), std::min(range.start.row, range.end.row)},
                        {std::max(range.start.column, range.end.column), std::max(range.start.row, range.end.row)}};
  if (ordered) *ordered = o;
  return range.start.column == range.end.column ? o.end.row - o.start.row + 1 : o.end.column - o.start.column + 1;
}

// Ordered, two ranges of one column or one row share a cell exactly when
// their rectangles meet.
int sheet_ranges_overlap(const SheetRange& a, const SheetRange& b) {
  SheetRange p, q;
  sheet_range_length(a, &p);
  sheet_range_length(b, &q);
  const bool columns = p.start.column <= q.end.column && q.start.column <= p.end.column;
  const bool rows = p.start.row <= q.end.row && q.start.row <= p.end.row;
  return columns && rows ? 1 : 0;
}

void sheet_range_size(const SheetRange& range, uint32_t* bytes, uint32_t* extra) {
  SheetRange o;
  sheet_range_length(range, &o);
  *bytes = 0, *extra = 0;
  for (int column = std::max<int>(o.start.column, 1); column <= std::min<int>(o.end.column, kSheetColumns); ++column) {
    uint32_t entries = 0;
    const int last = std::min<int>(o.end.row, kSheetRows);
    for (int row = std::max<int>(o.start.row, 1); row <= last; row += kInfoRun) {
      SheetCellInfo infos[kInfoRun] = {};
      const int count = std::min(kInfoRun, last - row + 1);
      for (int k = 0; k < count; ++k) {
        sheet_put16(infos[k].b + kInfoColumnAt, static_cast<uint16_t>(column));
        sheet_put16(infos[k].b + kInfoRowAt, static_cast<uint16_t>(row + k));
      }
      sheet_cell_info("", count, infos);
      for (const SheetCellInfo& info : std::span(infos, static_cast<size_t>(count))) {
        *bytes += sheet_get32(info.b + kInfoValueSizeAt) + sheet_get32(info.b + kInfoFormulaSizeAt) +
                  sheet_get32(info.b + kInfoStringSizeAt);
        entries = sheet_get16(info.b + kInfoColumnCountAt);
      }
    }
    if (static_cast<uint32_t>(column) > entries) *extra += 4;
    SheetColumnHead head;
    if (!sheet_column_head("", column, &head)) *extra += kSheetHeadSize;
  }
}

int sheet_range_has_empty(const SheetRange& range) {
  if (!range.start.column || !range.start.row || !range.end.column || !range.end.row) return 0;
  // Cells past the sheet hold nothing.
  if (!sheet_range_inside(range)) return 1;
  SheetRange o;
  sheet_range_length(range, &o);
  for (int column = o.start.column; column <= o.end.column; ++column)
    for (int row = o.start.row; row <= o.end.row; ++row)
      if (!sheet_cell_attr(column, "", row, 1)) return 1;
  return 0;
}

int sheet_store_value_at(const CalcValue* value, int column, int row) {
  if (column > kSheetColumns || row >= 1000) return SHEET_BAD_POSITION;
  uint8_t copy[kSheetValueSize];
  for (uint32_t k = 0; k < kSheetValueSize; ++k) copy[k] = value->b[k];
  return sheet_store_cell("", column, row, copy);
}
