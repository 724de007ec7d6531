// Calls of the graph screen's cursor, sketch and zoom commands and of the
// V-Window editor (firmware/graph/cursor, sketch, zoom, vwin_editor), and
// the graph scene's own operations that prepare a screen as an application
// does: `func N "TEXT"`, `screen-open`, `eval "TEXT"`, `item FOLDER/NAME`.
// The screen and the cursor description are the probe's own records.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/expr/cmdline/cmd_line.h"
#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/graph/zoom/graph_zoom.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/typed/typed.h"
#include "host/core/key_queue.h"
#include "tools/orvantis-probe/calls_graph_common.h"
#include "tools/orvantis-probe/expr_driver.h"

namespace {
// Registers probe calls that set up a graph scene and then run the cursor, sketch, zoom and
// V-Window functions on it. A typical sequence stores functions with func, prepares and draws the
// screen with screen-open, and then sends command codes to the entries below. These steps work on
// the one record that screen() returns and on the firmware's own items, so their order matters:
// screen-open builds its function table from what was stored before it. The eval, item and
// item-put calls let a test run a command line and read or write stored items between the steps.
GraphScreen* screen() { return probe_graph_screen(); }

// The selection bit of the running application's folder.
uint8_t folder_selection() {
  if (kern_is_current_app("@TABLE")) return GFUNC_SEL_TABLE;
  if (kern_is_current_app("@DYNA")) return GFUNC_SEL_DYNA;
  return GFUNC_SEL_GRAPH;
}

// Handler for functions that take the screen record and then a command code, in that order. The
// template argument fixes the function at compile time, so the handler needs no state of its own.
template <int (*F)(GraphScreen*, uint32_t)>
bool screen_code(CallArgs& a) {
  uint32_t code;
  if (!a.u32(code) || !a.end()) return false;
  a.result_int(F(screen(), code));
  return true;
}

// Brings graph_cursor_loop, which also wants a cursor description, into the two-argument form that
// screen_code accepts. The description is made afresh from the screen record for each call and
// lives only until the loop returns.
int loop_call(GraphScreen* s, uint32_t code) {
  GraphCursorDesc desc = gscr_cursor_desc(s);
  return graph_cursor_loop(s, code, &desc);
}

CallRegister r_func(
    "func",
    [](CallArgs& a) {
      int32_t n;
      std::vector<uint8_t> tokens;
      if (!a.i32(n) || !graph_call_tokens(a, tokens) || !a.end()) return false;
      // Text, type and selection are set in this order, and each later step runs only while the
      // status is still 0. The first failure is what gets reported, but nothing here takes back
      // the steps that already succeeded, so a function may keep its new text after a failed type.
      int r = graph_func_set_text_n(tokens.data(), tokens.size(), n);
      const uint8_t setting = g_setup_record[SETUP_GRAPH_TYPE];
      // The setup byte serves as an index and is checked first, so a value outside the table
      // cannot read past it: 11 uses entry 11, while 12 or more falls back to entry 0.
      if (r == 0) r = graph_func_set_type(n, kGraphFuncTypes[setting < 12 ? setting : 0]);
      // The selection bit depends on the running application, so the same func call selects the
      // function for the table, the dynamic graph or the plain graph.
      if (r == 0) r = graph_func_change_flags(n, 1, folder_selection());
      a.result_int(r);
      return true;
    },
    "N \"TEXT\"");
CallRegister r_screen_open(
    "screen-open",
    [](CallArgs& a) {
      if (!a.end()) return false;
      GraphScreen* s = screen();
      // State items from an earlier scene are dropped before anything is loaded, so that they do
      // not carry over into the new screen.
      gscr_clear_state_items();
      // The display options first: they clear the flags that the window's
      // set-up gives (a reversed axis among them).
      graph_load_display_options(s);
      // A failure here does not end the sequence. The function table and the key menu are still
      // prepared, but both drawing steps are skipped because they require a status of 0.
      int r = vwin_setup(s, 1);
      graph_build_func_table(s, folder_selection());
      // The key-menu level the application runs on: with none, a trace
      // would draw an empty bar over its readout.
      fkey_levels_clear();
      fkey_shown_clear();
      fkey_open_level(0);
      if (r == 0) r = graph_draw_screen(s);
      // The run is drawn over the prepared screen, so it has to come second and is left out if the
      // preparation failed.
      if (r == 0) r = graph_draw_run(s);
      // The refresh is done even after a failure, and the status reported is still that of the
      // first step that failed.
      graph_refresh_screen(s);
      a.result_int(r);
      return true;
    },
    "");
CallRegister r_eval(
    "eval",
    [](CallArgs& a) {
      std::vector<uint8_t> tokens;
      if (!graph_call_tokens(a, tokens) || !a.end()) return false;
      TokCursor cursor = tok_cursor_own(tokens.data());
      // Starts zeroed because its text is taken below even when the line fails.
      TupleValue result = {};
      uint16_t conversion = 0;
      const int ok = cmd_execute_line(&cursor, tuple_calc(&result), &conversion);
      // Reset after the line has run, whatever its outcome, so that armed breaks do not stay on
      // for the next probe call.
      g_breaks_armed = 0;
      // The text has to be made before the value is released in the next step, as the release may
      // take away the data it is built from.
      a.result(expr_value_text(&result));
      if (ok) val_free_temp(tuple_calc(&result));
      return true;
    },
    "\"TEXT\"");
// FOLDER/NAME, quoted or not, into its two parts.
bool item_path(CallArgs& a, std::string* folder, std::string* name) {
  std::string path;
  if (!a.word(path)) return false;
  // The quotes are removed only as a pair. The length test keeps a single quote character from
  // being counted as both the opening and the closing one.
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
  // The split is at the first slash, so A/B/C gives folder A and name B/C. A path without a slash
  // is refused, while an empty part on either side passes.
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return false;
  *folder = path.substr(0, slash), *name = path.substr(slash + 1);
  return true;
}
CallRegister r_item(
    "item",
    [](CallArgs& a) {
      std::string folder, name;
      if (!item_path(a, &folder, &name) || !a.end()) return false;
      uint32_t size = 0;
      const uint8_t* p = gitem_data(folder.c_str(), name.c_str(), 0, &size);
      // A dash marks a null pointer from the lookup and cannot be mistaken for hex digits.
      a.result(p ? call_hex_bytes(p, size) : "-");
      return true;
    },
    "FOLDER/NAME");
CallRegister r_item_put(
    "item-put",
    [](CallArgs& a) {
      std::string folder, name;
      uint8_t type;
      const uint8_t* data = nullptr;
      size_t size = 0;
      if (!item_path(a, &folder, &name) || !a.u8(type) || !a.hex(data, &size) || !data || !a.end()) return false;
      a.result_int(gitem_store(folder.c_str(), name.c_str(), type, data, static_cast<uint32_t>(size)));
      return true;
    },
    "FOLDER/NAME TYPE HEX");

CallRegister r_sketch("graph_sketch_entry", screen_code<graph_sketch_entry>, "CODE");
CallRegister r_loop("graph_cursor_loop", screen_code<loop_call>, "CODE");
CallRegister r_zoom("graph_zoom_entry", screen_code<graph_zoom_entry>, "CODE");
// Needs its own handler because graph_zoom_apply takes the code before the screen, the reverse of
// what screen_code passes.
CallRegister r_zoom_apply(
    "graph_zoom_apply",
    [](CallArgs& a) {
      uint32_t code;
      if (!a.u32(code) || !a.end()) return false;
      a.result_int(graph_zoom_apply(code, screen()));
      return true;
    },
    "CODE");
CallRegister r_cls(
    "gscr_cls",
    [](CallArgs& a) {
      int32_t how;
      if (!a.i32(how) || !a.end()) return false;
      a.result_int(gscr_cls(screen(), how));
      return true;
    },
    "HOW");
CallRegister r_vwin_editor(
    "vwin_editor_open",
    [](CallArgs& a) {
      int32_t kind;
      if (!a.i32(kind) || !a.end()) return false;
      a.result_int(vwin_editor_open(kind));
      return true;
    },
    "SCREEN");
CallRegister r_zoom_factor("popup_zoom_factor", call_number<popup_zoom_factor>, "");
CallRegister r_store_popup("vwin_memory_store_popup", call_number<vwin_memory_store_popup>, "");
CallRegister r_centre(
    "gscr_cursor_centre",
    [](CallArgs& a) {
      if (!a.end()) return false;
      gscr_cursor_centre(screen());
      a.result_int(0);
      return true;
    },
    "");
CallRegister r_circle(
    "gscr_draw_circle",
    [](CallArgs& a) {
      int32_t given, style, colour;
      if (!a.i32(given) || !a.i32(style) || !a.i32(colour) || !a.end()) return false;
      a.result_int(gscr_draw_circle(screen(), given, style, colour));
      return true;
    },
    "RADIUS_GIVEN STYLE COLOUR");
CallRegister r_check_range(
    "vwin_check_range",
    [](CallArgs& a) {
      std::vector<uint8_t> record;
      // The window to check comes from the arguments, not from the screen record, so a test can
      // try ranges without disturbing the current scene.
      if (!graph_call_record(a, kViewWindowSize, record) || !a.end()) return false;
      a.result_int(vwin_check_range(record.data()));
      return true;
    },
    "HEX132");
}  // namespace
