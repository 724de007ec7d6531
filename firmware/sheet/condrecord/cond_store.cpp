// A cell's conditions packed into its record and stored in the editor
// sheet's condition container.
#include "firmware/sheet/condrecord/cond_store.h"

#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/item/sheet_base.h"
#include "firmware/sheet/item/sheet_store.h"
#include "registry/error_codes.h"

namespace {
constexpr uint32_t kRecordRoom = 3 * (kSheetCondExpression + 2 * kSheetCondValue + 16);

// A text field of a buffer of `width` bytes and its end mark. Two-byte
// characters go whole (If is 0xF7 0x00: its 0 ends nothing); a lead byte
// whose second byte would be the buffer's terminator is left out.
void put_text(uint8_t* record, uint32_t* at, const char* text, uint32_t width) {
  int n = str_length_n(text, static_cast<int>(width));
  if (n > static_cast<int>(width) - 1) n = static_cast<int>(width) - 1;
  std::memcpy(record + *at, text, static_cast<size_t>(n));
  *at += static_cast<uint32_t>(n);
  record[(*at)++] = kSheetCondFieldEnd;
}
// A byte field: a zero byte is written as nothing.
void put_byte(uint8_t* record, uint32_t* at, uint8_t value) {
  if (value) record[(*at)++] = value;
  record[(*at)++] = kSheetCondFieldEnd;
}
}  // namespace

void sheet_format_defaults(FormatCondition* conditions) {
  for (int i = 0; i < 3; ++i) {
    FormatCondition& c = conditions[i];
    std::memset(&c, 0, sizeof c);
    c.type = kCondTypeValue;
    c.relation = 1;
    c.format = kSheetCondNoFormat;
    c.result = kCondFailsResult;
  }
}

int sheet_store_cell_conditions(int column, int row, const FormatCondition* conditions) {
  static uint8_t record[kRecordRoom];
  uint32_t at = 0;
  for (int i = 0; i < 3; ++i) {
    const FormatCondition& c = conditions[i];
    if (i > 0) record[at++] = kSheetCondSeparator;
    put_text(record, &at, c.expression, sizeof c.expression);
    put_byte(record, &at, c.format);
    put_byte(record, &at, c.result);
    put_byte(record, &at, c.type);
    put_byte(record, &at, c.relation);
    put_text(record, &at, c.v1, sizeof c.v1);
    put_text(record, &at, c.v2, sizeof c.v2);
  }
  // The reader takes at most 767 bytes: a longer record would come back cut.
  if (at > kSheetCondRecordMax) return static_cast<int>(ERR_MEMORY);
  record[at] = 0;
  SheetBase base = sheet_base_container(g_sheet_edit.conditions, &g_sheet_edit.conditions_size);
  const int code =
      sheet_store_cell_extra(&base, nullptr, column, row, reinterpret_cast<const char*>(record), kSheetFlagCondition);
  // The container now holds this sheet's records: it is packed with the sheet.
  if (code == 0) g_sheet_edit.conditions_loaded = true;
  return code;
}

void sheet_format_from_read(const SheetCellConditions& read, FormatCondition* conditions) {
  sheet_format_defaults(conditions);
  for (int i = 0; i < 3; ++i) {
    FormatCondition& c = conditions[i];
    c.type = read.type[i][0];
    c.relation = read.relation[i][0];
    c.format = read.format[i][0];
    c.result = read.result[i][0];
    std::memcpy(c.expression, read.expression[i], sizeof c.expression);
    std::memcpy(c.v1, read.v1[i], sizeof c.v1);
    std::memcpy(c.v2, read.v2[i], sizeof c.v2);
  }
}

int sheet_store_read_conditions(int column, int row, const SheetCellConditions* read) {
  if (!read) return static_cast<int>(ERR_MEMORY);
  FormatCondition conditions[3];
  sheet_format_from_read(*read, conditions);
  return sheet_store_cell_conditions(column, row, conditions);
}
