// The three conditions of the format screen: reading a cell's record, the
// in-use and change rules.
#include <cstring>

#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/item/sheet_base.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheetapp/cformat/format_screen.h"
#include "registry/error_codes.h"

namespace {
constexpr int kValueRelations = 2;  // relations 1 and 2 use V1 and V2

bool two_values(const FormatCondition& c) { return c.relation >= 1 && c.relation <= kValueRelations; }

// Token texts of a buffer of `size` bytes compared whole: a text that goes
// on after If or Xmin (second byte 0) differs from one that ends there.
template <size_t size>
bool texts_differ(const char (&a)[size], const char (&b)[size]) {
  const int n = str_length_n(a, static_cast<int>(size));
  return n != str_length_n(b, static_cast<int>(size)) || std::memcmp(a, b, static_cast<size_t>(n)) != 0;
}
}  // namespace

void sheet_format_read(int column, int row, FormatCondition* conditions) {
  sheet_format_defaults(conditions);
  static SheetCellConditions read;
  if (sheet_read_cell_conditions(column, row, &read)) sheet_format_from_read(read, conditions);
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
    if (texts_differ(a.v1, b.v1)) bits[i] |= kChangeV1;
    if (texts_differ(a.v2, b.v2)) bits[i] |= kChangeV2;
    if (texts_differ(a.expression, b.expression)) bits[i] |= kChangeExpression;
    if (a.format != b.format) bits[i] |= kChangeFormat;
  }
}

void sheet_busy_start() {
  break_arm();
  sbar_busy_show();
}

int sheet_reload_conditions() {
  const int code = sheet_reload_conditions_quiet();
  if (code) kglue_error_box(ERR_MEMORY);
  return code;
}
