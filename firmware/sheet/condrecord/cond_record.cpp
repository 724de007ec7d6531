// The reader of conditional-format records.
#include "firmware/sheet/condrecord/cond_record.h"

#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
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
  // The record is one CalcString: a 0 after a lead byte (Xmin, If) is that
  // character's second byte, not the record's end.
  const uint32_t bound = d.leading < kSheetCondRecordMax + 1 ? d.leading : kSheetCondRecordMax + 1;
  uint32_t n = static_cast<uint32_t>(str_length_n(reinterpret_cast<const char*>(p), static_cast<int>(bound)));
  if (n > kSheetCondRecordMax) n = kSheetCondRecordMax;
  std::memcpy(record, p, n);
  record[n] = 0;
  return n + 1;
}

namespace {
// Bytes of the record's character at `at`: a lead byte takes the byte after
// it (0xD8, 0xFF and 0 included) when that byte is inside the record.
uint32_t char_size(const uint8_t* record, uint32_t length, uint32_t at) {
  return str_is_lead_byte(record[at]) && at + 1 < length ? 2 : 1;
}

// A one-byte 0xD8 ends a field, a one-byte 0xFF its condition.
bool field_ends(uint8_t b) { return b == kSheetCondFieldEnd || b == kSheetCondSeparator; }

// *at past the field's end mark, from the field's end (the record's end
// or the condition's when it has none).
void past_end_mark(const uint8_t* record, uint32_t length, uint32_t end, uint32_t* at) {
  *at = end < length && record[end] == kSheetCondFieldEnd ? end + 1 : end;
}

// A text field: whole characters up to its end, copied into out of
// `width` bytes (as many whole characters as fit) with its terminator.
void text_field(const uint8_t* record, uint32_t length, uint32_t* at, char* out, uint32_t width) {
  uint32_t end = *at;
  while (end < length && !field_ends(record[end])) end += char_size(record, length, end);
  if (end > length) end = length;
  const char* start = reinterpret_cast<const char*>(record + *at);
  const int n = str_fit_length(start, static_cast<int>(end - *at), static_cast<int>(width) - 1);
  std::memcpy(out, start, static_cast<size_t>(n));
  out[n] = 0;
  past_end_mark(record, length, end, at);
}

// A byte field (format, result, type, relation): its byte, whatever its
// value (a format byte may equal a lead byte), up to the field's end.
void byte_field(const uint8_t* record, uint32_t length, uint32_t* at, uint8_t* out) {
  uint32_t end = *at;
  while (end < length && !field_ends(record[end])) ++end;
  out[0] = end > *at ? record[*at] : 0;
  out[1] = 0;
  past_end_mark(record, length, end, at);
}

// *at onto the start of the next condition: past the next one-byte 0xFF.
bool next_condition(const uint8_t* record, uint32_t length, uint32_t* at) {
  while (*at < length && record[*at] != kSheetCondSeparator) *at += char_size(record, length, *at);
  if (*at >= length) return false;
  ++*at;
  return true;
}
}  // namespace

int sheet_read_cell_conditions(int column, int row, SheetCellConditions* out) {
  uint8_t record[kSheetCondRecordMax + 1];
  const uint32_t length = sheet_cell_condition_record(column, row, record);
  if (!length || !out) return 0;
  defaults(out);
  // The record's bytes without its terminator.
  const uint32_t bytes = length - 1;
  int read = 0;
  uint32_t at = 0;
  for (int i = 0; i < 3 && at < bytes; ++i) {
    // The next condition starts after the next separator.
    if (i > 0 && !next_condition(record, bytes, &at)) break;
    // A condition not in use (its first field empty) is not parsed.
    if (at >= bytes || record[at] == kSheetCondFieldEnd) continue;
    SheetCellConditions c;
    defaults(&c);
    text_field(record, bytes, &at, out->expression[i], kSheetCondExpression);
    byte_field(record, bytes, &at, c.format[i]);
    byte_field(record, bytes, &at, c.result[i]);
    byte_field(record, bytes, &at, c.type[i]);
    byte_field(record, bytes, &at, c.relation[i]);
    // An empty one-byte field keeps its default.
    if (c.format[i][0]) out->format[i][0] = c.format[i][0];
    if (c.result[i][0]) out->result[i][0] = c.result[i][0] & 0x0F;
    if (c.type[i][0]) out->type[i][0] = c.type[i][0];
    if (c.relation[i][0]) out->relation[i][0] = c.relation[i][0];
    // An Expression's V1 and V2 are stepped over (whole characters), not read.
    char* v1 = out->type[i][0] != kSheetCondExpressionType ? out->v1[i] : c.v1[i];
    char* v2 = out->type[i][0] != kSheetCondExpressionType ? out->v2[i] : c.v2[i];
    text_field(record, bytes, &at, v1, kSheetCondValue);
    text_field(record, bytes, &at, v2, kSheetCondValue);
    if (out->expression[i][0]) read = 1;
  }
  return read;
}
