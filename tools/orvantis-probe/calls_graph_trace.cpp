// Calls of the graph screen's trace, graph selection, window panning and
// G-Solv's answers (firmware/graph/trace, select, gsolv) on the probe's
// graph screen record.
#include <cstdint>
#include <string>

#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/gsolv/gsolv.h"
#include "firmware/graph/gsolv/gsolv_answers.h"
#include "firmware/graph/integral/graph_integral.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/graph/trace/graph_trace.h"
#include "firmware/graph/trace/pan_window.h"
#include "registry/key_codes.h"
#include "tools/orvantis-probe/calc_num_text.h"
#include "tools/orvantis-probe/calls_graph_common.h"

namespace {
// A command of the screen with its code and the probe's cursor description.
template <int (*F)(GraphScreen*, uint32_t, GraphCursorDesc*)>
bool command_call(CallArgs& a) {
  uint32_t code;
  if (!a.u32(code) || !a.end()) return false;
  GraphScreen* s = probe_graph_screen();
  GraphCursorDesc desc = gscr_cursor_desc(s);
  a.result_int(F(s, code, &desc));
  return true;
}

CallRegister r_trace("gscr_trace_dispatch", command_call<gscr_trace_dispatch>, "CODE");
CallRegister r_select(
    "gscr_select_graph",
    [](CallArgs& a) {
      uint32_t code, start;
      int32_t mask;
      if (!a.u32(code) || !a.i32(mask) || !a.u32(start) || !a.end()) return false;
      GscrSelection sel = {};
      const int r = gscr_select_graph(probe_graph_screen(), &sel, code, mask, start);
      a.result(graph_call_out(r, "selection", reinterpret_cast<const uint8_t*>(&sel), sizeof sel));
      return true;
    },
    "CODE MASK-CODE START-KEY");
CallRegister r_pan(
    "graph_pan_window",
    [](CallArgs& a) {
      uint32_t key;
      int32_t pixels;
      if (!a.u32(key) || !a.i32(pixels) || !a.end()) return false;
      a.result_int(graph_pan_window(key, pixels));
      return true;
    },
    "KEY PIXELS");
CallRegister r_mixed(
    "gscr_integral_mixed",
    [](CallArgs& a) {
      if (!a.end()) return false;
      GraphScreen* s = probe_graph_screen();
      GraphCursorDesc desc = gscr_cursor_desc(s);
      a.result_int(gscr_integral_mixed(s, &desc));
      return true;
    },
    "");
CallRegister r_integral("gscr_integral_entry", command_call<gscr_integral_entry>, "CODE");
// The answers a G-Solv command finds on graph INDEX of the screen's table
// (INTSECT: with graph OTHER) over the window, as the command lists them.
CallRegister r_answers(
    "gsolv_find_answers",
    [](CallArgs& a) {
      uint32_t code;
      int32_t index, other;
      if (!a.u32(code) || !a.i32(index) || !a.i32(other)) return false;
      GsolvTarget target = {probe_graph_screen(), index, 1, other, {}};
      if (!a.end() && !a.real(target.level.bytes)) return false;
      if (!a.end()) return false;
      const int n = gsolv_find_answers(code, target);
      std::string out = std::to_string(n);
      for (int k = 0; k < n; ++k) out += " " + calc_num_text(g_gsolv_answers.points[k].bytes, false);
      g_gsolv_answers = {};
      a.result(out);
      return true;
    },
    "CODE INDEX OTHER [R LEVEL]");

// A real result after its code: `0 <num>`, or the code alone when it failed.
std::string code_and_value(int code, const CalcValue& v) {
  if (code != 0) return std::to_string(code);
  if (val_is_error(v.b)) return "E " + std::to_string(v.b[1]);
  return "0 " + calc_num_text(v.b, false);
}
// Y-CAL: graph INDEX's Y at the X typed, once the trace's input check took it.
CallRegister r_y_cal(
    "gsolv_y_cal",
    [](CallArgs& a) {
      int32_t index;
      BcdReal x, checked;
      if (!a.i32(index) || !a.real(x.bytes) || !a.end()) return false;
      GraphScreen* s = probe_graph_screen();
      CalcValue y = {};
      int code = gscr_trace_input_check(s, index, KEY_GSOLVE_Y_CAL, &x, &checked);
      if (code == 0) code = graph_eval_func_at(&checked, &y, s, graph_func_table(s) + index, 1);
      a.result(code_and_value(code, y));
      return true;
    },
    "INDEX R X");
// The integral's area between two limits: under graph INDEX, or between it
// and graph OTHER (not -1).
CallRegister r_area(
    "gsolv_area",
    [](CallArgs& a) {
      int32_t index, other;
      BcdReal lo, hi;
      if (!a.i32(index) || !a.i32(other) || !a.real(lo.bytes) || !a.real(hi.bytes) || !a.end()) return false;
      CalcValue v = {};
      a.result(code_and_value(gsolv_area(probe_graph_screen(), index, other, &lo, &hi, &v), v));
      return true;
    },
    "INDEX OTHER R LO R HI");
}  // namespace
