// Calls of the graph engine's core (firmware/graph/coords, setup, eval,
// count) for the probe's call table. A GraphScreen or PlotWindow argument
// is the probe's own record, left out of the call; `screen` prints it.
// Conversions print `-> FLAGS col=N` (`-` when not written), values
// `value=<48 hex digits>`.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/draw/graph_draw.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/eval/graph_points.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/screen/video_memory.h"
#include "tools/orvantis-probe/calls_graph_common.h"

namespace {
// The one record behind the engine calls here and, through probe_graph_screen, behind the drawing
// calls. What one call leaves in it is what the next call sees, so the order of calls in a run
// matters.
GraphScreen g_screen;

std::string hex_of(const void* p, size_t n) { return call_hex_bytes(static_cast<const uint8_t*>(p), n); }
// The leading space is part of the text: callers put it straight after the status, and
// graph_polar_to_xy cuts it off by length.
std::string value_of(const CalcValue& v) { return " value=" + hex_of(v.b, sizeof v.b); }
// Widens a 12-byte real to a full CalcValue so that both kinds print alike. The real fills the
// first 24 hex digits and the zeroed rest gives the other 24.
std::string value_of(const BcdReal& r) {
  CalcValue v = {};
  std::memcpy(v.b, r.bytes, 12);
  return value_of(v);
}
std::string hex_number(uint32_t v) {
  // Room for the longest result: "0x", eight digits and the closing 0 make 11 characters.
  char b[16];
  std::snprintf(b, sizeof b, "0x%X", v);
  return b;
}
bool real_arg(CallArgs& a, BcdReal& r) { return a.real(r.bytes); }

// An entry of the probe's table by 0-based index, or null.
GraphFuncTableEntry* entry_arg(CallArgs& a) {
  // The index is read before the table is tested. Null stands for an unreadable number, no table,
  // or an index outside 0 to kGraphTableMax - 1. That limit is the table's capacity, not the count
  // that graph_build_func_table returned.
  int32_t k;
  GraphFuncTableEntry* t = graph_func_table(&g_screen);
  if (!a.i32(k) || !t || k < 0 || k >= kGraphTableMax) return nullptr;
  return &t[k];
}

// Serves the normal and the wide column conversion, which share this signature. The window comes
// from the probe screen as earlier calls left it.
template <uint16_t (*F)(const BcdReal*, const PlotWindow*, int32_t*, uint32_t)>
bool to_col(CallArgs& a) {
  BcdReal x;
  uint32_t flags;
  if (!real_arg(a, x) || !a.u32(flags) || !a.end()) return false;
  // A marker for "not written". If F leaves it alone the output is "col=-"; if F stores 63 and
  // returns 5 the output is "0x5 col=63".
  int32_t col = 0x7FFFFFFF;
  const uint16_t r = F(&x, &g_screen.plot_window, &col, flags);
  a.result(hex_number(r) + " col=" + (col == 0x7FFFFFFF ? "-" : std::to_string(col)));
  return true;
}
// The same scheme for rows, but these conversions take no flags argument.
template <uint16_t (*F)(const BcdReal*, const PlotWindow*, int32_t*)>
bool to_row(CallArgs& a) {
  BcdReal y;
  if (!real_arg(a, y) || !a.end()) return false;
  int32_t row = 0x7FFFFFFF;
  const uint16_t r = F(&y, &g_screen.plot_window, &row);
  a.result(hex_number(r) + " row=" + (row == 0x7FFFFFFF ? "-" : std::to_string(row)));
  return true;
}

CallRegister r_col("graph_x_to_col", to_col<graph_x_to_col>, "R X FLAGS");
CallRegister r_col_wide("graph_x_to_col_wide", to_col<graph_x_to_col_wide>, "R X FLAGS");
CallRegister r_row("graph_y_to_row", to_row<graph_y_to_row>, "R Y");
CallRegister r_row_wide("graph_y_to_row_wide", to_row<graph_y_to_row_wide>, "R Y");

CallRegister r_bcd_int(
    "graph_bcd_to_int",
    [](CallArgs& a) {
      BcdReal v;
      if (!real_arg(a, v) || !a.end()) return false;
      int32_t out = 0x7FFFFFFF;
      // The status prints in decimal here, unlike the hex flags of the column and row conversions.
      const int r = graph_bcd_to_int(&v, &out);
      a.result(std::to_string(r) + " out=" + (out == 0x7FFFFFFF ? "-" : std::to_string(out)));
      return true;
    },
    "R V");
CallRegister r_col_x(
    "graph_col_to_world_x",
    [](CallArgs& a) {
      int32_t col;
      uint32_t flags;
      if (!a.i32(col) || !a.u32(flags) || !a.end()) return false;
      BcdReal x;
      graph_col_to_world_x(col, &g_screen.plot_window, flags, &x);
      // The conversion has no status, so the 0 is written as text. value_of brings the separating
      // space, which gives "0 value=...".
      a.result("0" + value_of(x));
      return true;
    },
    "COLUMN FLAGS");
CallRegister r_row_y(
    "graph_row_to_world_y",
    [](CallArgs& a) {
      int32_t row;
      if (!a.i32(row) || !a.end()) return false;
      BcdReal y;
      graph_row_to_world_y(row, &g_screen.plot_window, &y);
      a.result("0" + value_of(y));
      return true;
    },
    "ROW");
CallRegister r_polar(
    "graph_polar_to_xy",
    [](CallArgs& a) {
      BcdReal r, t, x, y;
      uint16_t unit;
      // Each real carries its own R mark in front, so in the usage text the second R is the radius
      // and the third marks the angle. The unit is read as 16 bits.
      if (!real_arg(a, r) || !real_arg(a, t) || !a.u16(unit) || !a.end()) return false;
      graph_polar_to_xy(&r, &t, unit, &x, &y);
      // substr(7) drops " value=", which is one space, five letters and an equals sign, and leaves
      // the 48 digits for the new x and y names.
      a.result("0 x=" + value_of(x).substr(7) + " y=" + value_of(y).substr(7));
      return true;
    },
    "R R R THETA UNIT");

// ---- screen set-up
CallRegister r_setup(
    "vwin_setup",
    [](CallArgs& a) {
      int32_t which;
      if (!a.i32(which) || !a.end()) return false;
      // Works on the shared record. After a reset its plot window is all zero, and the coordinate
      // conversions use whatever the calls before them made of it.
      a.result_int(vwin_setup(&g_screen, which));
      return true;
    },
    "WHICH");
CallRegister r_options("graph_load_display_options", call_plain<[] { graph_load_display_options(&g_screen); }>, "");
CallRegister r_arrangement("graph_arrangement", call_number<graph_arrangement>, "");
CallRegister r_label("graph_label_mode", call_number<graph_label_mode>, "");
CallRegister r_screen(
    "screen",
    [](CallArgs& a) {
      if (!a.end()) return false;
      const GraphScreen& s = g_screen;
      // The plot window is dumped as raw bytes, so its text follows the memory layout of
      // PlotWindow. Style and colour are decimal, the other numbers hex.
      a.result("plot=" + hex_of(&s.plot_window, sizeof s.plot_window) + " arr=" + hex_number(s.arrangement) +
               " readout=" + hex_number(s.readout) + " flags=" + hex_number(s.flags) +
               " style=" + std::to_string(s.line_style) + " colour=" + std::to_string(s.colour));
      return true;
    },
    "");

// ---- the table of functions to draw and evaluation
CallRegister r_build(
    "graph_build_func_table",
    [](CallArgs& a) {
      int32_t selector;
      if (!a.i32(selector) || !a.end()) return false;
      const int n = graph_build_func_table(&g_screen, selector);
      a.result_int(n);
      // A null table or a count of 0 or less prints no entry lines, while the result is still
      // given. The printed k is the index that the ENTRY argument of the evaluation calls takes.
      const GraphFuncTableEntry* t = graph_func_table(&g_screen);
      for (int k = 0; t && k < n; ++k)
        std::printf("entry %d type=%s style=%u kind=%u class=%u colour=%u number=%d\n", k,
                    hex_number(t[k].type).c_str(), t[k].style, t[k].kind, t[k].var_class, t[k].colour, t[k].number);
      return true;
    },
    "SELECTOR");
CallRegister r_eval(
    "graph_eval_expr",
    [](CallArgs& a) {
      std::vector<uint8_t> text;
      uint16_t context;
      if (!graph_call_tokens(a, text) || !a.u16(context) || !a.end()) return false;
      // Zeroed first, so the printed value is defined even if the evaluator fails without writing
      // it.
      CalcValue v = {};
      const int r = graph_eval_expr(&v, text.data(), context);
      a.result(std::to_string(r) + value_of(v));
      return true;
    },
    "\"TEXT\" CONTEXT");
CallRegister r_func_at(
    "graph_eval_func_at",
    [](CallArgs& a) {
      BcdReal x;
      uint16_t element;
      // The real stands before the entry in the argument line, so it has to be read before
      // entry_arg takes its number.
      if (!real_arg(a, x)) return false;
      GraphFuncTableEntry* e = entry_arg(a);
      if (!e || !a.u16(element) || !a.end()) return false;
      CalcValue v = {};
      // The entry points into the table of this same screen, so the two must be passed as a pair.
      const int r = graph_eval_func_at(&x, &v, &g_screen, e, element);
      a.result(std::to_string(r) + value_of(v));
      return true;
    },
    "R VALUE ENTRY ELEMENT");
CallRegister r_param_at(
    "graph_eval_param_at",
    [](CallArgs& a) {
      BcdReal t;
      uint16_t element;
      if (!real_arg(a, t)) return false;
      GraphFuncTableEntry* e = entry_arg(a);
      if (!e || !a.u16(element) || !a.end()) return false;
      // Two separate results, both zeroed, because a parametric point has an x and a y. Each
      // prints as 24 bytes.
      CalcValue x = {}, y = {};
      const int r = graph_eval_param_at(&t, &x, &y, &g_screen, e, element);
      a.result(std::to_string(r) + " x=" + hex_of(x.b, 24) + " y=" + hex_of(y.b, 24));
      return true;
    },
    "R T ENTRY ELEMENT");
CallRegister r_density(
    "graph_normal_density",
    [](CallArgs& a) {
      BcdReal x;
      if (!real_arg(a, x) || !a.end()) return false;
      CalcValue v = {};
      graph_normal_density(&x, &v);
      a.result("0" + value_of(v));
      return true;
    },
    "R X");
CallRegister r_constant(
    "graph_is_constant_expr",
    [](CallArgs& a) {
      std::vector<uint8_t> text;
      if (!graph_call_tokens(a, text) || !a.end()) return false;
      a.result_int(graph_is_constant_expr(text.data()));
      return true;
    },
    "\"TEXT\"");

// ---- counting
CallRegister r_count(
    "graph_count_graphs",
    [](CallArgs& a) {
      if (!a.end()) return false;
      // Starts at 0 because it is printed whatever status the count returns.
      int count = 0;
      const int r = graph_count_graphs(&g_screen, &count);
      a.result(std::to_string(r) + " count=" + std::to_string(count));
      return true;
    },
    "");
CallRegister r_scan(
    "graph_scan_func_expr",
    [](CallArgs& a) {
      std::vector<uint8_t> text;
      if (!graph_call_tokens(a, text) || !a.end()) return false;
      // The scanner moves this copy of the pointer, and the distance from the start is printed:
      // three bytes on gives "+3". The vector must not change in between, or the subtraction would
      // be invalid.
      const uint8_t* p = text.data();
      uint32_t n = 0;
      const int r = graph_scan_func_expr(&n, &p);
      a.result(std::to_string(r) + " elements=" + std::to_string(n) + " +" + std::to_string(p - text.data()));
      return true;
    },
    "\"TEXT\"");
}  // namespace

// The address is the same for the whole program, and callers do not own the record.
GraphScreen* probe_graph_screen() { return &g_screen; }
void probe_graph_screen_reset() {
  // Must come first: the calls below take this record, and clearing it after them would wipe what
  // they stored in it.
  g_screen = GraphScreen{};
  // Empty layers over a white work area, the plotted-point pool and the
  // point records of a run, as an application's graph screen has them.
  graph_layers_take(&g_screen);
  graph_work_block_take();
  graph_point_records_take(&g_screen, 1);
  disp_clear_work_area(7);
}
