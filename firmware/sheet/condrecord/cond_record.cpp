// The reader of conditional-format records.
#include "firmware/sheet/condrecord/cond_record.h"

#include <cstring>

#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/item/sheet_internal.h"
#include "firmware/sheet/item/sheet_store.h"

namespace {
void defaults(SheetCellConditions* out) {
  std::memset(out, 0, sizeof *out);
  for (int i = 0; i < 3; ++i) {
    out->format[i][0] = kSheetCondNoFormat;
    out->result[i][0] = 2;
    out->type[i][0] = 2;
    out->relation[i][0] = 1;
  }
}
}  // namespace

uint32_t sheet_cell_condition_record(int column, int row, uint8_t* record) {
  if (!sheet_position_ok(column, row)) return 0;
  SheetBase base = sheet_base_container(g_sheet_edit.conditions, &g_sheet_edit.conditions_size);
  // The slot's read checks the container first: a damaged one reads nothing.
  uint32_t r = 0;
  uint8_t slot[4];
  if (sheet_extra_slot(nullptr, column, row, &r, slot, &base) != 0 || !sheet_slot_has_data(slot) ||
      !(slot[3] & kSheetFlagCondition))
    return 0;
  const SheetRowData d = sheet_row_data(&base, column, row);
  const uint8_t* p = base.data + sheet_extras_blocks(&base, sheet_extras_record(&base, column)) + d.start;
  uint32_t n = 0;
  while (n < d.leading && n < kSheetCondRecordMax && p[n]) ++n;
  std::memcpy(record, p, n);
  record[n] = 0;
  return n + 1;
}

namespace {
// The field that starts at *at, up to its 0xD8 (or the record's end), copied
// into out of `width` bytes with its terminator; *at moves past the 0xD8.
void field(const uint8_t* record, uint32_t length, uint32_t* at, uint8_t* out, uint32_t width) {
  uint32_t start = *at, end = start;
  while (end < length && record[end] && record[end] != kSheetCondFieldEnd) ++end;
  uint32_t n = end - start < width - 1 ? end - start : width - 1;
  std::memcpy(out, record + start, n);
  out[n] = 0;
  *at = end < length && record[end] == kSheetCondFieldEnd ? end + 1 : end;
}
}  // namespace

int sheet_read_cell_conditions(int column, int row, SheetCellConditions* out) {
  uint8_t record[kSheetCondRecordMax + 1];
  const uint32_t length = sheet_cell_condition_record(column, row, record);
  if (!length || !out) return 0;
  defaults(out);
  int read = 0;
  uint32_t at = 0;
  for (int i = 0; i < 3 && at < length && record[at]; ++i) {
    if (i > 0) {
      // The next condition starts after the next separator.
      while (at < length && record[at] && record[at] != kSheetCondSeparator) ++at;
      if (at >= length || record[at] != kSheetCondSeparator) break;
      ++at;
    }
    // A condition not in use (its first field empty) is not parsed.
    if (record[at] == kSheetCondFieldEnd) continue;
    SheetCellConditions c;
    defaults(&c);
    field(record, length, &at, reinterpret_cast<uint8_t*>(out->expression[i]), kSheetCondExpression);
    field(record, length, &at, c.format[i], 2);
    field(record, length, &at, c.result[i], 2);
    field(record, length, &at, c.type[i], 2);
    field(record, length, &at, c.relation[i], 2);
    // An empty one-byte field keeps its default.
    if (c.format[i][0]) out->format[i][0] = c.format[i][0];
    if (c.result[i][0]) out->result[i][0] = c.result[i][0] & 0x0F;
    if (c.type[i][0]) out->type[i][0] = c.type[i][0];
    if (c.relation[i][0]) out->relation[i][0] = c.relation[i][0];
    if (out->type[i][0] != kSheetCondExpressionType) {
      field(record, length, &at, reinterpret_cast<uint8_t*>(out->v1[i]), kSheetCondValue);
      field(record, length, &at, reinterpret_cast<uint8_t*>(out->v2[i]), kSheetCondValue);
    }
    read = 1;
  }
  return read;
}
