// Calls of the Statistics application for the probe's call table: the
// command dispatcher, the form's title and its popups. The popups read keys,
// so they run under `scene popup`.
#include <string>

#include "firmware/statapp/calcset/stat_calcset.h"
#include "firmware/statapp/dispatch/stat_dispatch.h"
#include "firmware/statapp/form/stat_form.h"
#include "firmware/statapp/graphset/cell_range.h"
#include "firmware/statapp/results/stat_results.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
CallRegister r_run(
    "stat_run_command",
    [](CallArgs& a) {
      uint32_t code;
      if (!a.u32(code) || !a.end()) return false;
      a.result_int(stat_run_command(code));
      return true;
    },
    "CODE");
CallRegister r_title(
    "stat_form_draw_title",
    [](CallArgs& a) {
      uint32_t code;
      if (!a.u32(code) || !a.end()) return false;
      stat_form_draw_title(code);
      a.result_int(0);
      return true;
    },
    "CODE");
// Without &N the number follows the result: `-> 0 number=N`.
CallRegister r_list(
    "stat_select_list",
    [](CallArgs& a) {
      int32_t limit, *out = nullptr;
      if (!a.i32(limit)) return false;
      if (a.end()) {
        int32_t n = 0;
        const int r = stat_select_list(limit, &n);
        a.result(std::to_string(r) + (r == 0 ? " number=" + std::to_string(n) : ""));
        return true;
      }
      if (!a.inout_i32(out) || !a.end()) return false;
      a.result_int(stat_select_list(limit, out));
      return true;
    },
    "LIMIT [&N]");
CallRegister r_matrix(
    "stat_select_matrix",
    [](CallArgs& a) {
      int32_t* out;
      if (!a.inout_i32(out) || !a.end()) return false;
      a.result_int(stat_select_matrix(out));
      return true;
    },
    "&N");
CallRegister r_ask(
    "stat_ask_list_number",
    [](CallArgs& a) {
      int32_t* out;
      if (!a.inout_i32(out) || !a.end()) return false;
      a.result_int(stat_ask_list_number(out));
      return true;
    },
    "&N");
// The display rounding of the result screens: `-> 0 value=<24 hex digits>`.
CallRegister r_round(
    "stat_round_for_display",
    [](CallArgs& a) {
      BcdReal in, out;
      if (!a.real(in.bytes) || !a.end()) return false;
      stat_round_for_display(&in, &out);
      a.result("0 value=" + call_hex_bytes(out.bytes, sizeof out.bytes));
      return true;
    },
    "R <num>");
// The re-check popup reads keys: run it under `scene popup`.
CallRegister r_recheck("stat_inverse_recheck_popup", call_number<stat_inverse_recheck_popup>, "");
// The two references as the callers keep them: column | row << 16.
CallRegister r_cell_range(
    "stat_cell_range_input",
    [](CallArgs& a) {
      int32_t *first, *last, mode;
      if (!a.inout_i32(first) || !a.inout_i32(last) || !a.i32(mode) || !a.end()) return false;
      CellRef c{static_cast<uint16_t>(*first & 0xFFFF), static_cast<uint16_t>(*first >> 16)};
      CellRef d{static_cast<uint16_t>(*last & 0xFFFF), static_cast<uint16_t>(*last >> 16)};
      a.result_int(stat_cell_range_input(&c, &d, mode));
      *first = static_cast<int32_t>(stat_cell_ref_word(c));
      *last = static_cast<int32_t>(stat_cell_ref_word(d));
      return true;
    },
    "&N &N MODE");
}  // namespace
