// Picture Plot's calls for the probe's call table: its condition items and
// "SETUP", the calculation lists, the markers and the time rows. They work
// on the running state (g_pplot_state), which `orvantis-probe pplot` sets
// up. Out-parameters are left out of the arguments and print after the
// result as `key=<hex>`; reals are `R <num>`; records plain hex.
#include <string>
#include <vector>

#include "firmware/statapp/pplot_setup/pplot_setup.h"
#include "firmware/statgraph/calc/sgraph_calc.h"
#include "firmware/statgraph/pictplot/items/pplot_items.h"
#include "firmware/statgraph/pictplot/markers/pplot_draw.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/calls_graph_common.h"

namespace {
// A record of `n` bytes, or null for `null`.
bool record_or_null(CallArgs& a, size_t n, std::vector<uint8_t>& out, const uint8_t*& p) {
  // `null` is tested before the record reader runs, since that reader expects record bytes. The
  // word is skipped by hand so that the next read starts at the following argument.
  if (a.next_is("null")) {
    a.skip();
    p = nullptr;
    return true;
  }
  if (!graph_call_record(a, n, out)) return false;
  // p points into out, so the caller has to keep the vector alive and unchanged while it uses p.
  // After a `null` argument out is left as it was and must not be used in place of p.
  p = out.data();
  return true;
}

// Starts with a space so that the pieces can be joined straight onto the return value: a result of
// 0 with the key `cond` prints as `0 cond=` and then the bytes in hex.
std::string hex(const char* key, const uint8_t* bytes, size_t n) {
  return std::string(" ") + key + "=" + call_hex_bytes(bytes, n);
}

// Handler body for functions that take one record and return an int. F receives a bare pointer and
// no length, so n has to be the record size that F expects. Each use below passes the matching
// size constant.
template <int (*F)(const uint8_t*)>
bool one_record(CallArgs& a, size_t n) {
  std::vector<uint8_t> r;
  if (!graph_call_record(a, n, r) || !a.end()) return false;
  a.result_int(F(r.data()));
  return true;
}

CallRegister r_read_calc(
    "pplot_read_calc_cond",
    [](CallArgs& a) {
      // Zeroed first, so bytes that the function does not write print as 00 and not as stack
      // contents.
      uint8_t cond[kPplotCalcCondSize] = {};
      if (!a.end()) return false;
      // The return value is kept and printed before the record, and the record is printed whatever
      // that value is.
      const int c = pplot_read_calc_cond(cond);
      a.result(std::to_string(c) + hex("cond", cond, sizeof cond));
      return true;
    },
    "");
CallRegister r_write_calc(
    "pplot_write_calc_cond", [](CallArgs& a) { return one_record<pplot_write_calc_cond>(a, kPplotCalcCondSize); },
    "COND42");
CallRegister r_read_graph(
    "pplot_read_graph_cond",
    [](CallArgs& a) {
      // Static, so the two buffers do not take stack space. They start as zeros but keep their
      // contents between calls: bytes that pplot_read_graph_cond leaves alone show what an earlier
      // call put there.
      static uint8_t records[kPplotRecordsSize], extended[kPplotRecordsExSize];
      if (!a.end()) return false;
      const int c = pplot_read_graph_cond(records, extended);
      a.result(std::to_string(c) + hex("records", records, sizeof records) +
               hex("extended", extended, sizeof extended));
      return true;
    },
    "");
CallRegister r_write_graph(
    "pplot_write_graph_cond",
    [](CallArgs& a) {
      // One vector for each record, because both pointers are in use during the same call.
      std::vector<uint8_t> r, x;
      const uint8_t *records, *extended;
      // Either record may be `null`, and the two are independent of each other. Both words are
      // still needed, since the arguments are read by position.
      if (!record_or_null(a, kPplotRecordsSize, r, records) || !record_or_null(a, kPplotRecordsExSize, x, extended) ||
          !a.end())
        return false;
      a.result_int(pplot_write_graph_cond(records, extended));
      return true;
    },
    "RECORDS160|null EXTENDED1000|null");
CallRegister r_write_both(
    "pplot_write_graph_cond_both",
    [](CallArgs& a) {
      std::vector<uint8_t> r, x;
      const uint8_t* extended;
      // Here the first record must be real bytes and only the extended one may be `null`.
      if (!graph_call_record(a, kPplotRecordsSize, r) || !record_or_null(a, kPplotRecordsExSize, x, extended) ||
          !a.end())
        return false;
      a.result_int(pplot_write_graph_cond_both(r.data(), extended));
      return true;
    },
    "RECORDS160 EXTENDED1000|null");
CallRegister r_write_defaults(
    "pplot_write_graph_cond_defaults",
    [](CallArgs& a) { return one_record<pplot_write_graph_cond_defaults>(a, kPplotRecordsSize); }, "RECORDS160");
CallRegister r_ex_defaults(
    "pplot_graph_cond_ex_defaults",
    [](CallArgs& a) {
      static uint8_t extended[kPplotRecordsExSize];
      if (!a.end()) return false;
      pplot_graph_cond_ex_defaults(extended);
      // pplot_graph_cond_ex_defaults returns nothing, so a fixed `0` takes the place of the result
      // and keeps the output in the same form as the other calls.
      a.result("0" + hex("extended", extended, sizeof extended));
      return true;
    },
    "");
CallRegister r_start_width(
    "pplot_store_start_width",
    [](CallArgs& a) {
      BcdReal start{}, width{};
      int32_t extended = 0;
      // Each real is read straight into the bytes of its BcdReal. The start comes first, then the
      // width, then the flag.
      if (!a.real(start.bytes) || !a.real(width.bytes) || !a.i32(extended) || !a.end()) return false;
      a.result_int(pplot_store_start_width(&start, &width, extended));
      return true;
    },
    "R <start> R <width> EXTENDED");
CallRegister r_calc_lists(
    "pplot_calc_lists",
    [](CallArgs& a) {
      std::vector<uint8_t> r;
      // The output has its own size, kCalcCondSize, which is a different constant from the
      // kPplotCalcCondSize of the input record. Do not use one for the other.
      uint8_t cond[kCalcCondSize] = {};
      if (!graph_call_record(a, kPplotCalcCondSize, r) || !a.end()) return false;
      const int c = pplot_calc_lists(r.data(), cond);
      a.result(std::to_string(c) + hex("cond", cond, sizeof cond));
      return true;
    },
    "COND42");
CallRegister r_copy_range(
    "pplot_copy_range_to_list",
    [](CallArgs& a) {
      std::vector<uint8_t> r;
      uint8_t list = 0;
      // The range record is exactly 8 bytes, and the list number is read as a single byte.
      if (!graph_call_record(a, 8, r) || !a.u8(list) || !a.end()) return false;
      a.result_int(pplot_copy_range_to_list(r.data(), list));
      return true;
    },
    "RANGE8 LIST");
CallRegister r_regression("pplot_regression_results", call_number<pplot_regression_results>, "");
CallRegister r_setup_record(
    "pplot_setup_record",
    [](CallArgs& a) {
      uint8_t record[kPplotSetupSize] = {};
      // g_pplot_state is a pointer that is null until the state has been set up. It is tested
      // before the dereference below, so the call returns false without a state.
      if (!a.end() || !g_pplot_state) return false;
      pplot_setup_record(record, *g_pplot_state);
      a.result("0" + hex("record", record, sizeof record));
      return true;
    },
    "");
CallRegister r_write_setup("pplot_write_setup", call_plain<pplot_write_setup>, "");

// Handler body for functions that work on the whole running state and return nothing. It returns
// false when there is no state; otherwise it runs F on the state itself, so changes remain for
// later calls, and prints 0.
template <void (*F)(PictPlotState&)>
bool on_state(CallArgs& a) {
  if (!a.end() || !g_pplot_state) return false;
  F(*g_pplot_state);
  a.result_int(0);
  return true;
}
CallRegister r_markers("pplot_draw_markers", on_state<pplot_draw_markers>, "");
CallRegister r_time_window("pplot_set_time_window", on_state<pplot_set_time_window>, "");
CallRegister r_marker(
    "pplot_draw_marker",
    [](CallArgs& a) {
      int32_t column = 0, row = 0, colour = 0;
      // The state is tested last, after the arguments, and the call runs only when both are in
      // order.
      if (!a.i32(column) || !a.i32(row) || !a.i32(colour) || !a.end() || !g_pplot_state) return false;
      pplot_draw_marker(*g_pplot_state, column, row, colour);
      a.result_int(0);
      return true;
    },
    "COLUMN ROW COLOUR");
// Passes just the two numbers, without handing over the state as pplot_draw_marker does.
CallRegister r_trace_point(
    "pplot_show_trace_point",
    [](CallArgs& a) {
      int32_t point = 0, mark = 0;
      if (!a.i32(point) || !a.i32(mark) || !a.end()) return false;
      pplot_show_trace_point(point, mark);
      a.result_int(0);
      return true;
    },
    "POINT MARK");
CallRegister r_digits(
    "pplot_select_digits",
    [](CallArgs& a) {
      int32_t prompt = 0;
      if (!a.i32(prompt) || !a.end()) return false;
      a.result_int(pplot_select_digits(prompt));
      return true;
    },
    "PROMPT");
CallRegister r_time_apply(
    "pplot_time_row_apply",
    [](CallArgs& a) {
      uint32_t key = 0;
      int32_t row = 0;
      int64_t which = 0;
      // number() gets the limits 0 and 1 for WHICH, so the narrowing cast to int below cannot lose
      // anything.
      if (!a.u32(key) || !a.i32(row) || !a.number(which, 0, 1) || !a.end() || !g_pplot_state) return false;
      const int r = pplot_time_row_apply(key, row, static_cast<int>(which));
      // Start and step are read from the running state after the call, so the output shows what
      // the key did to them. Each is printed as its 12 raw bytes, whichever one WHICH selected.
      a.result(std::to_string(r) + hex("start", g_pplot_state->start.bytes, 12) +
               hex("step", g_pplot_state->step.bytes, 12));
      return true;
    },
    "KEY ROW WHICH");
CallRegister r_edit_time(
    "pplot_edit_time_value",
    [](CallArgs& a) {
      int32_t first_key = 0, row = 0;
      uint32_t key = 0;
      // Both input and output: it is filled from the R argument, edited through the pointer, and
      // printed afterwards. An edit that leaves it alone prints the bytes that were typed.
      BcdReal value{};
      if (!a.i32(first_key) || !a.u32(key) || !a.i32(row) || !a.real(value.bytes) || !a.end()) return false;
      const int r = pplot_edit_time_value(first_key, key, row, &value);
      a.result(std::to_string(r) + hex("value", value.bytes, 12));
      return true;
    },
    "FIRST-KEY KEY ROW R <value>");
}  // namespace
