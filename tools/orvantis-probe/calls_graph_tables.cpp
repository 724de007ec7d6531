// Calls of the Table range, the Recursion items and the graph screen
// record's sketch settings (firmware/graph/tablerange, recur, screen) for
// the probe's call table.
#include <vector>

#include "firmware/graph/recur/recur_items.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/graph/tablerange/table_range.h"
#include "tools/orvantis-probe/calls_graph_common.h"

namespace {
// Registers probe calls for the Table range record, the Recursion range and work values, and two
// lookups of sketch settings. Ranges and values pass through as raw bytes: a whole table range is
// a hex record, a single value a 12-byte real. Read handlers print data only for status 0 and a
// bare status otherwise. Writes go to the firmware's own items, so a later read call shows their
// effect.
CallRegister r_read(
    "table_range_read",
    [](CallArgs& a) {
      if (!a.end()) return false;
      // Left without a start value, which is acceptable only because the bytes are printed solely
      // when the read reports 0.
      uint8_t r[kTableRangeSize];
      const int c = table_range_read(r);
      a.result(c ? std::to_string(c) : graph_call_out(c, "record", r, sizeof r));
      return true;
    },
    "");
CallRegister r_write(
    "table_range_write",
    [](CallArgs& a) {
      std::vector<uint8_t> r;
      if (!graph_call_record(a, kTableRangeSize, r) || !a.end()) return false;
      a.result_int(table_range_write(r.data()));
      return true;
    },
    "HEX(36 bytes)");
CallRegister r_set(
    "table_range_set",
    [](CallArgs& a) {
      std::vector<uint8_t> r;
      int32_t index;
      uint8_t v[12];
      if (!graph_call_record(a, kTableRangeSize, r) || !a.i32(index) || !a.real(v) || !a.end()) return false;
      // Works on the record from the arguments and changes it in place, so a test can try one
      // index without first storing a range.
      const int c = table_range_set(r.data(), index, v);
      // The record is printed for a failing status too, which shows what a refused value left in
      // it.
      a.result(graph_call_out(c, "record", r.data(), r.size()));
      return true;
    },
    "HEX(36 bytes) INDEX R NUM");
CallRegister r_screen(
    "table_range_screen",
    [](CallArgs& a) {
      if (!a.end()) return false;
      table_range_screen();
      a.result_int(0);
      return true;
    },
    "");

CallRegister r_range_read(
    "recur_range_read",
    [](CallArgs& a) {
      int32_t index;
      if (!a.i32(index) || !a.end()) return false;
      // Zeroed before the read, and printed only when the status is 0.
      uint8_t v[12] = {};
      const int c = recur_range_read(index, v);
      a.result(c ? std::to_string(c) : graph_call_out(c, "real", v, 12));
      return true;
    },
    "INDEX");
CallRegister r_range_write(
    "recur_range_write",
    [](CallArgs& a) {
      int32_t index;
      uint8_t v[12];
      if (!a.i32(index) || !a.real(v) || !a.end()) return false;
      // The index comes first here, while recur_work_write below takes the value first, both as an
      // argument and in the call.
      a.result_int(recur_range_write(index, v));
      return true;
    },
    "INDEX R NUM");
CallRegister r_work_read(
    "recur_work_read",
    [](CallArgs& a) {
      uint16_t code;
      if (!a.u16(code) || !a.end()) return false;
      // All 12 bytes start at zero, so a read that reports 0 but stores only part of the number
      // still prints defined bytes.
      uint8_t v[12] = {};
      const int c = recur_work_read(code, v);
      a.result(c ? std::to_string(c) : graph_call_out(c, "real", v, 12));
      return true;
    },
    "CODE");
CallRegister r_work_write(
    "recur_work_write",
    [](CallArgs& a) {
      uint8_t v[12];
      uint16_t code;
      // The value is read before the code, the opposite of recur_range_write, so the two argument
      // lists are not interchangeable.
      if (!a.real(v) || !a.u16(code) || !a.end()) return false;
      a.result_int(recur_work_write(v, code));
      return true;
    },
    "R NUM CODE");
CallRegister r_value(
    "recur_value_read",
    [](CallArgs& a) {
      uint16_t code;
      if (!a.u16(code) || !a.end()) return false;
      uint8_t v[12] = {};
      const int c = recur_value_read(code, v);
      a.result(c ? std::to_string(c) : graph_call_out(c, "real", v, 12));
      return true;
    },
    "CODE");
CallRegister r_confirm(
    "recur_confirm_delete",
    [](CallArgs& a) {
      if (!a.end()) return false;
      a.result_int(recur_confirm_delete());
      return true;
    },
    "");

CallRegister r_sketch_style(
    "gscr_sketch_style",
    [](CallArgs& a) {
      uint8_t s;
      if (!a.u8(s) || !a.end()) return false;
      // The setting byte comes from the argument and no screen record is passed, so single
      // settings can be tried without preparing a screen.
      a.result_int(gscr_sketch_style(s));
      return true;
    },
    "SETTING");
CallRegister r_sketch_colour(
    "gscr_sketch_colour",
    [](CallArgs& a) {
      uint8_t s;
      if (!a.u8(s) || !a.end()) return false;
      a.result_int(gscr_sketch_colour(s));
      return true;
    },
    "SETTING");
}  // namespace
