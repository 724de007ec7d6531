// The three conditions of the format screen: defaults, reading a cell's
// record, the in-use and change rules, and packing a record.
#include <cstring>

#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/item/sheet_base.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheetapp/cformat/format_screen.h"

namespace {
constexpr int kValueRelations = 2;  // relations 1 and 2 use V1 and V2
constexpr uint32_t kErrMemory = 4;
constexpr uint32_t kRecordRoom = 3 * (kSheetCondExpression + 2 * kSheetCondValue + 16);

bool two_values(const FormatCondition& c) { return c.relation >= 1 && c.relation <= kValueRelations; }

// A text field and its end mark.
void put_text(uint8_t* record, uint32_t* at, const char* text) {
  const size_t n = std::strlen(text);
  std::memcpy(record + *at, text, n);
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

void sheet_format_read(int column, int row, FormatCondition* conditions) {
  sheet_format_defaults(conditions);
  static SheetCellConditions read;
  if (!sheet_read_cell_conditions(column, row, &read)) return;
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

bool sheet_format_condition_in_use(const FormatCondition& c) {
  if (c.type == kCondTypeExpression) return c.expression[0] != 0;
  if (two_values(c)) return c.v1[0] || c.v2[0];
  return c.v1[0] != 0;
}

int sheet_format_last_item(const FormatCondition& c) {
  if (c.type == kCondTypeExpression) return 5;
  return two_values(c) ? 7 : 6;
}

void sheet_format_changes(const FormatCondition* before, const FormatCondition* now, uint8_t* bits) {
  for (int i = 0; i < 3; ++i) {
    const FormatCondition &a = before[i], &b = now[i];
    bits[i] = 0;
    if (a.relation != b.relation || a.type != b.type) bits[i] |= kChangeRelation;
    if (std::strcmp(a.v1, b.v1)) bits[i] |= kChangeV1;
    if (std::strcmp(a.v2, b.v2)) bits[i] |= kChangeV2;
    if (std::strcmp(a.expression, b.expression)) bits[i] |= kChangeExpression;
    if (a.format != b.format) bits[i] |= kChangeFormat;
  }
}

int sheet_store_cell_conditions(int column, int row, const FormatCondition* conditions) {
  static uint8_t record[kRecordRoom];
  uint32_t at = 0;
  for (int i = 0; i < 3; ++i) {
    const FormatCondition& c = conditions[i];
    if (i > 0) record[at++] = kSheetCondSeparator;
    put_text(record, &at, c.expression);
    put_byte(record, &at, c.format);
    put_byte(record, &at, c.result);
    put_byte(record, &at, c.type);
    put_byte(record, &at, c.relation);
    put_text(record, &at, c.v1);
    put_text(record, &at, c.v2);
  }
  // The reader takes at most 767 bytes: a longer record would come back cut.
  if (at > kSheetCondRecordMax) return static_cast<int>(kErrMemory);
  record[at] = 0;
  SheetBase base = sheet_base_container(g_sheet_edit.conditions, &g_sheet_edit.conditions_size);
  const int code =
      sheet_store_cell_extra(&base, nullptr, column, row, reinterpret_cast<const char*>(record), kSheetFlagCondition);
  // The container now holds this sheet's records: it is packed with the sheet.
  if (code == 0) g_sheet_edit.conditions_loaded = true;
  return code;
}

void sheet_busy_start() {
  break_arm();
  sbar_busy_show();
}

int sheet_reload_conditions() {
  const int code = sheet_reload_conditions_quiet();
  if (code) kglue_error_box(kErrMemory);
  return code;
}
