// Calls of the statistics' cell ranges (firmware/sheet/ranges) for the
// probe's call table, on the current sheet: a range is 16 hex digits, two
// cells of two little-endian words each (A1:A5 is 0100010001000500), a
// cell 8 (A1 is 01000100); values `R <num>` or `E <code>`.
#include <string>
#include <vector>

#include "firmware/sheet/ranges/sheet_ranges.h"
#include "tools/orvantis-probe/calls_graph_common.h"

namespace {
// The conversion is left to sheet_range_from_bytes, which needs all 8 bytes present; the record
// read before it ensures that.
bool range_arg(CallArgs& a, SheetRange& out) {
  std::vector<uint8_t> b;
  if (!graph_call_record(a, 8, b)) return false;
  out = sheet_range_from_bytes(b.data());
  return true;
}

// The anonymous namespace keeps this apart from the helper of the same name in the formula calls.
// Record 01000500 becomes {1, 5}, column first.
bool cell_arg(CallArgs& a, SheetCellRef& out) {
  std::vector<uint8_t> b;
  if (!graph_call_record(a, 4, b)) return false;
  out = {static_cast<int16_t>(b[0] | b[1] << 8), static_cast<int16_t>(b[2] | b[3] << 8)};
  return true;
}

// Puts a range back into the byte order range_arg reads, so printed output can be pasted in as an
// operand. Each word goes low byte first: a row of 300 (012C) is written 2C01, and -1 is written
// FFFF.
std::string range_text(const SheetRange& r) {
  const uint8_t b[8] = {static_cast<uint8_t>(r.start.column), static_cast<uint8_t>(r.start.column >> 8),
                        static_cast<uint8_t>(r.start.row),    static_cast<uint8_t>(r.start.row >> 8),
                        static_cast<uint8_t>(r.end.column),   static_cast<uint8_t>(r.end.column >> 8),
                        static_cast<uint8_t>(r.end.row),      static_cast<uint8_t>(r.end.row >> 8)};
  return call_hex_bytes(b, sizeof b);
}

CallRegister r_to_list(
    "sheet_range_to_list",
    [](CallArgs& a) {
      SheetRange r;
      int32_t list;
      // The range is read before the list number, and the a.end() check keeps a mistyped extra
      // operand from reaching a call that stores data.
      if (!range_arg(a, r) || !a.i32(list) || !a.end()) return false;
      a.result_int(sheet_range_to_list(r, list));
      return true;
    },
    "RANGE LIST");
CallRegister r_to_range(
    "sheet_list_to_range",
    [](CallArgs& a) {
      uint8_t file, list;
      SheetCellRef start, end;
      int32_t direction;
      // Start and end are two separate 4-byte cells here, not one 8-byte range, so a record such
      // as 0100010001000500 does not fit either of them. File and list are limited to a byte,
      // while direction is a signed 32-bit number.
      if (!a.u8(file) || !a.u8(list) || !cell_arg(a, start) || !cell_arg(a, end) || !a.i32(direction) || !a.end())
        return false;
      a.result_int(sheet_list_to_range(file, list, start, end, direction));
      return true;
    },
    "FILE LIST START END DIRECTION");
CallRegister r_pie(
    "sheet_store_pie_percentages",
    [](CallArgs& a) {
      SheetRange target, data, labels;
      // The first range is the one written to; swapping it with the data range would still parse,
      // since all three have the same form.
      if (!range_arg(a, target) || !range_arg(a, data) || !range_arg(a, labels) || !a.end()) return false;
      a.result_int(sheet_store_pie_percentages(target, data, labels));
      return true;
    },
    "TARGET DATA LABELS");
CallRegister r_length(
    "sheet_range_length",
    [](CallArgs& a) {
      SheetRange r, ordered;
      if (!range_arg(a, r) || !a.end()) return false;
      // The length and the range the call hands back are kept apart, and the second is printed in
      // the same hex form as the input, so a reordering of the corners shows up directly.
      const int n = sheet_range_length(r, &ordered);
      a.result(std::to_string(n) + " ordered=" + range_text(ordered));
      return true;
    },
    "RANGE");
CallRegister r_overlap(
    "sheet_ranges_overlap",
    [](CallArgs& a) {
      SheetRange p, q;
      if (!range_arg(a, p) || !range_arg(a, q) || !a.end()) return false;
      a.result_int(sheet_ranges_overlap(p, q));
      return true;
    },
    "RANGE RANGE");
CallRegister r_size(
    "sheet_range_size",
    [](CallArgs& a) {
      SheetRange r;
      if (!range_arg(a, r) || !a.end()) return false;
      // Both outputs start at 0, and the call's own result, if it has one, is not shown.
      uint32_t bytes = 0, extra = 0;
      sheet_range_size(r, &bytes, &extra);
      a.result("bytes=" + std::to_string(bytes) + " extra=" + std::to_string(extra));
      return true;
    },
    "RANGE");
CallRegister r_has_empty(
    "sheet_range_has_empty",
    [](CallArgs& a) {
      SheetRange r;
      if (!range_arg(a, r) || !a.end()) return false;
      a.result_int(sheet_range_has_empty(r));
      return true;
    },
    "RANGE");
CallRegister r_store_at(
    "sheet_store_value_at",
    [](CallArgs& a) {
      CalcValue v = {};
      int32_t column, row;
      // The value is parsed straight into v.b. Column precedes row, as in a cell record, but both
      // are plain numbers here and not hex.
      if (!a.value(v.b) || !a.i32(column) || !a.i32(row) || !a.end()) return false;
      a.result_int(sheet_store_value_at(&v, column, row));
      return true;
    },
    "VALUE COLUMN ROW");
}  // namespace
