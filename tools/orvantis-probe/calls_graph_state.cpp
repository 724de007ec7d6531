// Calls of the graph screen's state items, colours and Recursion formulas
// (firmware/graph/state) for the probe's call table.
#include <cstring>
#include <vector>

#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/state/recur_formulas.h"
#include "tools/orvantis-probe/calls_graph_common.h"

namespace {
// Registers probe calls that write, read, count and delete the graph screen's state items, and
// others for the colour items and the Recursion formulas. The state lives in the firmware and not
// in the handlers, so a test works by sequence: push or write an item, then read, count or undo it
// in later calls. Records are given as hex of a fixed size and go to the firmware as plain byte
// pointers. Reading calls answer with a status and data, or with a text in hex, while most of the
// others pass on a bare number.
CallRegister r_clear("gscr_clear_state_items", call_plain<gscr_clear_state_items>, "");
CallRegister r_clear_coord("gscr_clear_coordval", call_plain<gscr_clear_coordval>, "");
CallRegister r_discard_g("gscr_discard_graph_table", call_plain<gscr_discard_graph_table>, "");
CallRegister r_discard_r("gscr_discard_recur_table", call_plain<gscr_discard_recur_table>, "");
CallRegister r_mode_delete("gscr_grpmode_delete", call_plain<gscr_grpmode_delete>, "");
CallRegister r_plot_delete("gscr_plot_delete", call_plain<gscr_plot_delete>, "");
CallRegister r_box_delete("gscr_boxzoom_delete", call_plain<gscr_boxzoom_delete>, "");
CallRegister r_com_clear("gscr_comgraph_clear", call_plain<gscr_comgraph_clear>, "");
CallRegister r_coord_pop("gscr_coordval_pop", call_plain<gscr_coordval_pop>, "");
CallRegister r_coord_delete("gscr_coordval_delete", call_plain<gscr_coordval_delete>, "");
CallRegister r_grppnt_delete("gscr_grppnt_delete_all", call_plain<gscr_grppnt_delete_all>, "");
CallRegister r_migrate("recur_formula_migrate_flags", call_plain<recur_formula_migrate_flags>, "");
CallRegister r_mode_read("gscr_grpmode_read", call_number<gscr_grpmode_read>, "");
CallRegister r_plot_undo("gscr_plot_undo", call_number<gscr_plot_undo>, "");
CallRegister r_com_count("gscr_comgraph_count", call_number<gscr_comgraph_count>, "");
CallRegister r_coord_count("gscr_coordval_count", call_number<gscr_coordval_count>, "");

CallRegister r_mode_write(
    "gscr_grpmode_write",
    [](CallArgs& a) {
      uint8_t mode;
      if (!a.u8(mode) || !a.end()) return false;
      a.result_int(gscr_grpmode_write(mode));
      return true;
    },
    "MODE");
CallRegister r_plot_push(
    "gscr_plot_push",
    [](CallArgs& a) {
      std::vector<uint8_t> p;
      // One plotted point is a record of 8 bytes. The size is requested here because
      // gscr_plot_push receives only a pointer and cannot tell how long the data is.
      if (!graph_call_record(a, 8, p) || !a.end()) return false;
      a.result_int(gscr_plot_push(p.data()));
      return true;
    },
    "HEX(8 bytes)");
CallRegister r_plot_read(
    "gscr_plot_read",
    [](CallArgs& a) {
      if (!a.end()) return false;
      // Room for two records of the 8 bytes that gscr_plot_push takes. The buffer is zeroed
      // because it is printed in full with each state, including states for which fewer points
      // were stored.
      uint8_t points[16] = {};
      const int state = gscr_plot_read(points);
      a.result(graph_call_out(state, "point", points, sizeof points));
      return true;
    },
    "");
CallRegister r_box_write(
    "gscr_boxzoom_write",
    [](CallArgs& a) {
      std::vector<uint8_t> d;
      // The size comes from the firmware's constant, whereas the 16 in the argument text is
      // written by hand and has to follow it.
      if (!graph_call_record(a, kGscrBoxZoomSize, d) || !a.end()) return false;
      a.result_int(gscr_boxzoom_write(d.data()));
      return true;
    },
    "HEX(16 bytes)");
CallRegister r_box_read(
    "gscr_boxzoom_read",
    [](CallArgs& a) {
      if (!a.end()) return false;
      uint8_t d[kGscrBoxZoomSize] = {};
      const int c = gscr_boxzoom_read(d);
      // The record is shown only for status 0. Any other status is printed alone, so that the
      // zeroed buffer is not taken for a stored box.
      a.result(c ? std::to_string(c) : graph_call_out(c, "record", d, sizeof d));
      return true;
    },
    "");
CallRegister r_com_name(
    "gscr_comgraph_item_name",
    [](CallArgs& a) {
      int32_t k, direct = 0;
      // The second number is optional. If the arguments end after K, the first end() holds and
      // direct stays 0; otherwise a number has to follow, and the last end() refuses anything
      // more. So "3" gives direct 0, "3 1" gives direct 1, and "3 1 5" is refused.
      if (!a.i32(k) || (!a.end() && !a.i32(direct)) || !a.end()) return false;
      char name[12] = {};
      // Any nonzero number counts as direct, not just 1.
      const int c = gscr_comgraph_item_name(k, name, direct != 0);
      // The name is quoted, which keeps an empty name visible in the result. After a failure only
      // the status is printed.
      a.result(c ? std::to_string(c) : "0 name=" + call_quote_string(name));
      return true;
    },
    "K [DIRECT]");
CallRegister r_com_type(
    "gscr_comgraph_type",
    [](CallArgs& a) {
      int32_t k;
      if (!a.i32(k) || !a.end()) return false;
      a.result_int(gscr_comgraph_type(k));
      return true;
    },
    "K");
CallRegister r_com_style(
    "gscr_comgraph_style",
    [](CallArgs& a) {
      int32_t k;
      if (!a.i32(k) || !a.end()) return false;
      a.result_int(gscr_comgraph_style(k));
      return true;
    },
    "K");
CallRegister r_com_text(
    "gscr_comgraph_read_text",
    [](CallArgs& a) {
      int32_t k;
      if (!a.i32(k) || !a.end()) return false;
      uint8_t text[kGraphFuncMaxText + 1];
      // The pointer that the read function returns is what gets converted, not the buffer by name.
      // The buffer has to stay in scope until the result text is complete, since the returned
      // pointer may lead into it.
      a.result("text=" + graph_call_text_hex(gscr_comgraph_read_text(k, text)));
      return true;
    },
    "K");
CallRegister r_coord_push(
    "gscr_coordval_push",
    [](CallArgs& a) {
      std::vector<uint8_t> r;
      // The record length is taken from the firmware's constant, because the push function gets no
      // length of its own.
      if (!graph_call_record(a, kGscrCoordRecord, r) || !a.end()) return false;
      a.result_int(gscr_coordval_push(r.data()));
      return true;
    },
    "HEX(60 bytes)");
CallRegister r_grppnt(
    "gscr_grppnt_write",
    [](CallArgs& a) {
      int32_t i;
      std::vector<uint8_t> d;
      // The index comes before the record, and both have to be valid before anything is written,
      // so a malformed record leaves the stored points alone.
      if (!a.i32(i) || !graph_call_record(a, kGscrGrppntSize, d) || !a.end()) return false;
      a.result_int(gscr_grppnt_write(i, d.data()));
      return true;
    },
    "I HEX(8 bytes)");

CallRegister r_colour(
    "graph_color_item_default",
    [](CallArgs& a) {
      int32_t n;
      char* item;
      uint8_t kind;
      // The item name stands between the number and the kind here, while graph_color_write below
      // takes the kind before the name. Each handler follows the parameter order of its own
      // firmware function.
      if (!a.i32(n) || !a.text(item) || !item || !a.u8(kind) || !a.end()) return false;
      a.result_int(graph_color_item_default(n, item, kind));
      return true;
    },
    "N \"ITEM\" KIND");
CallRegister r_colour_write(
    "graph_color_write",
    [](CallArgs& a) {
      int32_t n;
      uint8_t kind, colour;
      char* item;
      // The null test on the item follows directly after its read, so the colour is not even read
      // when there is no usable name.
      if (!a.i32(n) || !a.u8(kind) || !a.text(item) || !item || !a.u8(colour) || !a.end()) return false;
      a.result_int(graph_color_write(n, kind, item, colour));
      return true;
    },
    "N KIND \"ITEM\" COLOUR (the item's own defaults and size)");
CallRegister r_room(
    "graph_color_item_room",
    [](CallArgs& a) {
      uint32_t flags;
      if (!a.u32(flags) || !a.end()) return false;
      a.result_int(graph_color_item_room(flags));
      return true;
    },
    "FLAGS");

CallRegister r_rf_text(
    "recur_formula_read_text",
    [](CallArgs& a) {
      int32_t n;
      if (!a.i32(n) || !a.end()) return false;
      uint8_t text[kGraphFuncMaxText + 1];
      a.result("text=" + graph_call_text_hex(recur_formula_read_text(n, text)));
      return true;
    },
    "N");
CallRegister r_rf_preview(
    "recur_formula_preview",
    [](CallArgs& a) {
      int32_t n;
      if (!a.i32(n) || !a.end()) return false;
      // This buffer has a size of its own, 2 * 50 + 1 = 101 bytes, and does not follow
      // kGraphFuncMaxText as the full text above does. A change to the length of the preview has
      // to be matched here.
      uint8_t text[2 * 50 + 1];
      a.result("text=" + graph_call_text_hex(recur_formula_preview(n, text)));
      return true;
    },
    "N");
CallRegister r_rf_style(
    "recur_formula_read_style",
    [](CallArgs& a) {
      int32_t n;
      if (!a.i32(n) || !a.end()) return false;
      a.result_int(recur_formula_read_style(n));
      return true;
    },
    "N");
CallRegister r_rf_selected(
    "recur_formula_is_selected",
    [](CallArgs& a) {
      int32_t n;
      if (!a.i32(n) || !a.end()) return false;
      // The answer of the test is passed on as a number, so the caller reads selection from the
      // result value and not from a separate status.
      a.result_int(recur_formula_is_selected(n));
      return true;
    },
    "N");
CallRegister r_rf_set_style(
    "recur_formula_set_style",
    [](CallArgs& a) {
      int32_t n, clear;
      uint8_t style;
      // The variables are declared by type, but the arguments are read in the order number, style,
      // clear, which is also the order of the call.
      if (!a.i32(n) || !a.u8(style) || !a.i32(clear) || !a.end()) return false;
      a.result_int(recur_formula_set_style(n, style, clear));
      return true;
    },
    "N STYLE CLEAR");
}  // namespace
