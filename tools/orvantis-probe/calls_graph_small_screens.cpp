// Calls of the Conics forms, the graph family's small screens and popups,
// the trace table row and the link screens for the probe's call table.
// Screens that wait read their keys from `--keys` (scene popup).
#include <cstdint>

#include "firmware/graph/conics/conics.h"
#include "firmware/graph/screens/graph_screens.h"
#include "firmware/graph/screens/trace_table.h"
#include "firmware/link/settings/link_settings.h"
#include "tools/orvantis-probe/calc_num_text.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/calls_graph_common.h"

namespace {
// Registers probe calls for the conic forms, small screens and popups, the trace table and the
// link screens. Handlers that take a row of plain integers share ints(), which deduces the count
// from the array, fills it in order and succeeds only if nothing follows. The values then go to
// the firmware by position, so the array order, the argument text and the parameter order have to
// agree. The link settings are held in three globals that one call sets and another reads back.
template <int N>
bool ints(CallArgs& a, int32_t (&out)[N]) {
  for (auto& v : out)
    if (!a.i32(v)) return false;
  // The end check is part of the helper, so a handler cannot read further arguments after it. An
  // array of four accepts exactly four numbers.
  return a.end();
}

// ---- Conics forms
CallRegister r_formula(
    "conic_draw_formula",
    [](CallArgs& a) {
      int32_t v[4];
      if (!ints(a, v)) return false;
      // The order here is row, colour, code, list. The icon call below takes the code before the
      // colour, and the fraction bar starts with the colour, so argument lists cannot be carried
      // over between the three.
      conic_draw_formula(v[0], v[1], v[2], v[3]);
      a.result_int(0);
      return true;
    },
    "ROW COLOUR CODE LIST");
CallRegister r_icon(
    "conic_draw_form_icon",
    [](CallArgs& a) {
      int32_t v[3];
      if (!ints(a, v)) return false;
      conic_draw_form_icon(v[0], v[1], v[2]);
      a.result_int(0);
      return true;
    },
    "ROW CODE COLOUR");
CallRegister r_bar(
    "conic_fraction_bar",
    [](CallArgs& a) {
      int32_t v[4];
      if (!ints(a, v)) return false;
      conic_fraction_bar(v[0], v[1], v[2], v[3]);
      a.result_int(0);
      return true;
    },
    "COLOUR ROW FROM TO");
CallRegister r_turn(
    "gscr_quarter_turn",
    [](CallArgs& a) {
      int32_t k;
      if (!a.i32(k) || !a.end()) return false;
      BcdReal out = {};
      gscr_quarter_turn(k, &out);
      // The function gives its answer through the pointer, so the result is that number as text
      // after an R, with no status in front.
      a.result("R " + calc_num_text(out.bytes, true));
      return true;
    },
    "K");

// ---- small screens and popups
CallRegister r_sbar(
    "sbar_icon_select",
    [](CallArgs& a) {
      int32_t code;
      if (!a.i32(code) || !a.end()) return false;
      sbar_icon_select(code);
      a.result_int(0);
      return true;
    },
    "CODE");
CallRegister r_many("popup_too_many_plots", call_plain<popup_too_many_plots>, "");
CallRegister r_delete("popup_delete_table", call_number<popup_delete_table>, "");
CallRegister r_conics("conics_form_list_screen", call_plain<conics_form_list_screen>, "");
CallRegister r_mark("conics_scroll_mark", call_plain<conics_scroll_mark>, "");
CallRegister r_dyna("dyna_speed_screen", call_plain<dyna_speed_screen>, "");
CallRegister r_equation("equation_type_screen", call_plain<equation_type_screen>, "");
CallRegister r_clear(
    "clear_work_rows",
    [](CallArgs& a) {
      int32_t n;
      if (!a.i32(n) || !a.end()) return false;
      clear_work_rows(n);
      a.result_int(0);
      return true;
    },
    "N");
CallRegister r_ask("graph_ask_number_1_26", call_number<graph_ask_number_1_26>, "");

// ---- the trace table (on the probe's graph screen record)
CallRegister r_cell(
    "table_matrix_write",
    [](CallArgs& a) {
      uint8_t value[12];
      uint32_t code, row, column;
      // The code is read as a wide number and then limited to 255. Without the limit the cast
      // below would wrap, and 256 would be written as code 0.
      if (!a.real(value) || !a.u32(code) || !a.u32(row) || !a.u32(column) || !a.end() || code > 255) return false;
      BcdReal v;
      // The argument reader fills a plain 12-byte array, which is copied byte by byte into the
      // number type that the table function expects.
      for (int i = 0; i < 12; ++i) v.bytes[i] = value[i];
      a.result_int(table_matrix_write(&v, static_cast<uint8_t>(code), row, column));
      return true;
    },
    "R VALUE CODE ROW COLUMN");
CallRegister r_row(
    "trace_table_row_write",
    [](CallArgs& a) {
      uint8_t value[12];
      uint32_t row;
      if (!a.real(value) || !a.u32(row) || !a.end()) return false;
      BcdReal v;
      for (int i = 0; i < 12; ++i) v.bytes[i] = value[i];
      // Unlike the cell write above, the row write also gets the shared screen record, so its
      // outcome can depend on graph calls made earlier.
      a.result_int(trace_table_row_write(probe_graph_screen(), &v, row));
      return true;
    },
    "R VALUE ROW");

// ---- link screens
CallRegister r_rows(
    "link_settings_rows",
    [](CallArgs& a) {
      // One element more than there are rows: the row marks come first and the transparent setting
      // last. With the seven marks of the argument text that is v[0] to v[6] and then v[7]. The
      // text is written by hand and has to be changed along with kLinkRows.
      int32_t v[kLinkRows + 1];
      if (!ints(a, v)) return false;
      link_settings_rows(v, v[kLinkRows]);
      a.result_int(0);
      return true;
    },
    "M1 M2 M3 M4 M5 M6 M7 TRANSPARENT");
CallRegister r_cable("link_cable_type_screen", call_plain<link_cable_type_screen>, "");
CallRegister r_wakeup("link_wakeup_screen", call_plain<link_wakeup_screen>, "");
CallRegister r_capture("link_capture_mode_screen", call_plain<link_capture_mode_screen>, "");
CallRegister r_tips("usb_tips_screen", call_plain<usb_tips_screen>, "");
CallRegister r_terminated("link_terminated_popup", call_plain<link_terminated_popup>, "");
CallRegister r_transmit("link_transmit_confirm", call_number<link_transmit_confirm>, "");
// The three setting bytes: set (any byte values) and read back.
CallRegister r_set(
    "link_settings_set",
    [](CallArgs& a) {
      // The values are collected locally first, so a bad second or third argument leaves all three
      // globals as they were.
      uint8_t v[3];
      if (!a.u8(v[0]) || !a.u8(v[1]) || !a.u8(v[2]) || !a.end()) return false;
      g_link_cable_type = v[0], g_link_wakeup = v[1], g_link_capture_mode = v[2];
      a.result_int(0);
      return true;
    },
    "CABLE WAKEUP CAPTURE");
CallRegister r_get(
    "link_settings",
    [](CallArgs& a) {
      if (!a.end()) return false;
      // Printed in the same order as link_settings_set takes them. Setting 1 0 2 and reading
      // straight back gives "1 0 2".
      a.result(std::to_string(g_link_cable_type) + " " + std::to_string(g_link_wakeup) + " " +
               std::to_string(g_link_capture_mode));
      return true;
    },
    "");
}  // namespace
