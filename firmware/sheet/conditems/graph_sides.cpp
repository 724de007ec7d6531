// The Spreadsheet's side of the statistical graphs: ranges and words of the
// graph items that the graph engine and its screens change.
#include "firmware/sheet/conditems/graph_sides.h"
#include "firmware/format/fields/fmt_fields.h"

#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheet/conditems/cond_items.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/item/sheet_item.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheet/ranges/sheet_ranges.h"
#include "firmware/tokens/token_text.h"

namespace {
constexpr uint32_t kRecords = kSheetGraphSlots * kSheetGraphCondRecord;      // 160
constexpr uint32_t kExRecords = kSheetGraphSlots * kSheetGraphCondExRecord;  // 1,020
constexpr uint32_t kRangeX = 4, kRangeY = 12, kRangeFreq = 20, kRangeSize = 8;
// These five ranges follow the 2-byte code word back to back, 8 bytes each, so the last ends at 34
// + 8 = 42, the size of the item.
constexpr uint32_t kCalcOneX = 2, kCalcOneFreq = 10, kCalcTwoX = 18, kCalcTwoY = 26, kCalcTwoFreq = 34;
constexpr uint32_t kExBarData1 = 2, kExPieData = 26, kExPieLabels = 34, kExPiePercent = 42, kExPieDisplay = 50;
constexpr uint16_t kPieType = 30;
constexpr int kSlotRegression = 0, kSlotFunctions = 4;

struct GraphItems {
  uint8_t records[kRecords];
  uint8_t extended[kExRecords];
};
// One shared work copy of both items. Functions reload it before use, since it holds whatever the
// last call left, and a read without the extended part leaves those bytes old.
GraphItems g_items;

bool read_items(bool extended) {
  return sheet_read_graph_cond(g_items.records, extended ? g_items.extended : nullptr) == 0;
}
uint8_t* record(int slot) { return g_items.records + kSheetGraphCondRecord * slot; }
uint8_t* extended(int slot) { return g_items.extended + kSheetGraphCondExRecord * slot; }
bool slot_ok(int slot) { return slot >= 0 && slot < static_cast<int>(kSheetGraphSlots); }

void copy_range(uint8_t* to, const uint8_t* from) { std::memcpy(to, from, kRangeSize); }
}  // namespace

// Starts from the stored conditions so that the ranges of the other kind survive; when the item is
// missing, cond stays all zero and they are unset.
int sheet_store_calc_ranges(const uint8_t* calc_cond12, int slot, int data, int kind) {
  if (!slot_ok(slot)) return 4;
  uint8_t cond[kSheetCalcCondSize] = {};
  // A missing "@SC_CND" is made by the write below.
  sheet_read_calc_cond(cond);
  if (const int code = sheet_read_graph_cond(g_items.records, g_items.extended)) return code;
  std::memcpy(cond, calc_cond12, 2);
  const uint8_t* r = record(slot);
  if (kind == 1) {
    if (data >= 1 && data <= 3) {
      // Data 2 is read from 2 + 8 = 10 in the extended record. The frequency range is then
      // cleared, or one stored for an earlier graph would stay in the item.
      copy_range(cond + kCalcOneX, extended(slot) + kExBarData1 + kRangeSize * (data - 1));
      std::memset(cond + kCalcOneFreq, 0, kRangeSize);
    } else {
      copy_range(cond + kCalcOneX, r + kRangeX);
      copy_range(cond + kCalcOneFreq, r + kRangeFreq);
    }
  } else {
    copy_range(cond + kCalcTwoX, r + kRangeX);
    copy_range(cond + kCalcTwoY, r + kRangeY);
    copy_range(cond + kCalcTwoFreq, r + kRangeFreq);
  }
  return sheet_write_calc_cond(cond);
}

// Loads both items first so that the writes put back the stored ranges and the other slots; of
// slot 0 only the first 4 bytes come from the caller.
int sheet_store_regression_slot(const uint8_t* records160) {
  if (const int code = sheet_read_graph_cond(g_items.records, g_items.extended)) return code;
  std::memcpy(record(kSlotRegression), records160, 4);  // draw and type words
  return sheet_write_graph_cond_both(g_items.records, g_items.extended);
}

// Finds the cell, then takes its string or, failing that, its formatted number. The text is
// emptied first, so an early return leaves an empty label.
int sheet_pie_label_text(int slot, uint32_t i, char* out, size_t cap) {
  if (cap) out[0] = 0;
  if (!cap || !slot_ok(slot) || i < 1 || !read_items(true)) return 0;
  SheetRange range = sheet_range_from_bytes(extended(slot) + kExPieLabels);
  SheetRange o;
  if (!range.start.column || !range.start.row) return 0;
  sheet_range_length(range, &o);
  // A one-column range is walked down, any other along its start row. For B1:B5, i = 3 gives
  // column 2, row 3, while i = 6 gives row 6, past the end, so the label stays empty.
  const bool down = o.start.column == o.end.column;
  const int column = down ? o.start.column : o.start.column + static_cast<int>(i) - 1;
  const int row = down ? o.start.row + static_cast<int>(i) - 1 : o.start.row;
  if (column > (down ? o.start.column : o.end.column) || row > (down ? o.end.row : o.start.row)) return 0;
  char text[2 * kSheetStringBuffer + 2] = {};
  if (const char* s = sheet_cell_string(column, g_sheet_edit.sheet_name, row)) {
    if (*s == '"') ++s;
    input_tokens_to_text_n(text, s, static_cast<int>(kSheetStringBuffer));
  } else {
    CalcValue v = {};
    if (!sheet_fetch_cell_value(g_sheet_edit.sheet_name, row, column, &v)) return 0;
    char field[128] = {};
    ledit_format_cell(&v, field);
    const char* p = field;
    while (*p == ' ') ++p;
    str_copy_text(text, static_cast<int>(field + sizeof field - p), p);
  }
  // Whole characters: a label cut at the room ends before a two-byte one.
  if (cap) str_copy_text(out, static_cast<int>(cap < sizeof text ? cap : sizeof text), text);
  return 0;
}

int sheet_pie_store_percentages(int slot) {
  if (!slot_ok(slot) || !read_items(true)) return 0;
  const uint8_t* ex = extended(slot);
  return sheet_store_pie_percentages(sheet_range_from_bytes(ex + kExPiePercent),
                                     sheet_range_from_bytes(ex + kExPieData),
                                     sheet_range_from_bytes(ex + kExPieLabels));
}

int sheet_pie_toggle_display() {
  if (!read_items(true)) return 0;
  // Slots 0 to 3 are searched, as the bound is slot 4 itself, and the first match ends the loop,
  // so later Pie graphs keep their display word.
  for (int slot = 0; slot < kSlotFunctions; ++slot) {
    const uint8_t* r = record(slot);
    if (sheet_get16(r) != 1 || sheet_get16(r + 2) != kPieType) continue;
    uint8_t* word = extended(slot) + kExPieDisplay;
    // Any nonzero word becomes 0, so the word written is 0 or 1 whatever was stored.
    sheet_put16(word, sheet_get16(word) == 0 ? 1 : 0);
    return sheet_write_graph_cond(g_items.extended, 1);
  }
  return 0;
}

int sheet_enable_slot4() {
  // The plain records suffice: the write below touches "@SG_CND" alone, and all five go back with
  // one word changed.
  if (!read_items(false)) return 0;
  sheet_put16(record(kSlotFunctions), 1);
  return sheet_write_graph_cond(g_items.records, 0);
}
