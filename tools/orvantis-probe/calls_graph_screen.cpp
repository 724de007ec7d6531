// Calls of the graph screen's preparation, drawing run and refresh
// (firmware/graph/run), its axes and scale labels (firmware/graph/axes,
// firmware/graph/scalelabels) and its pictures (firmware/graph/picture)
// for the probe's call table. The screen is the probe's own record; paths
// are quoted texts widened to 16-bit units.
#include <string>
#include <vector>

#include "firmware/graph/axes/graph_axes.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/scalelabels/scale_labels.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "tools/orvantis-probe/calls_graph_common.h"

namespace {
// Registers named probe calls that drive the graph screen's drawing, scaling, background and
// picture functions. An entry couples a call name with a handler and a text listing its arguments.
// A handler reads the arguments from left to right, returns false when one is missing, malformed
// or left over, and otherwise calls the firmware and writes one result line. The screen handlers
// share the one record that screen() returns, and the background calls share g_graph_background,
// so a call sees what earlier ones left there. Functions without a status to report answer with a
// literal 0.
GraphScreen* screen() { return probe_graph_screen(); }

// Reads one quoted text and converts it to the storage path form. The units go into the caller's
// vector because the firmware receives a bare pointer from data(), so that vector has to stay
// alive and unchanged until the firmware call returns. A null text is refused before the
// conversion sees it.
bool path_arg(CallArgs& a, std::vector<StorageUnit>& out) {
  char* text;
  if (!a.text(text) || !text) return false;
  out = fls_path_from_text(text);
  return true;
}

// The firmware function is a template argument, so each instantiation is an ordinary function with
// the handler signature and needs no captured state. It fits functions that take just the screen
// record and return an int, which becomes the result.
template <int (*F)(GraphScreen*)>
bool screen_call(CallArgs& a) {
  if (!a.end()) return false;
  a.result_int(F(screen()));
  return true;
}
// The counterpart of screen_call for functions that return void. With no status to pass on, the 0
// says only that the call was made and came back.
template <void (*F)(GraphScreen*)>
bool screen_plain(CallArgs& a) {
  if (!a.end()) return false;
  F(screen());
  a.result_int(0);
  return true;
}

CallRegister r_draw_screen("graph_draw_screen", screen_call<graph_draw_screen>, "");
CallRegister r_draw_run("graph_draw_run", screen_call<graph_draw_run>, "");
CallRegister r_refresh("graph_refresh_screen", screen_plain<graph_refresh_screen>, "");
CallRegister r_refresh_marked("graph_refresh_screen_marked", screen_call<graph_refresh_screen_marked>, "");
CallRegister r_setup_cmd("graph_setup_command", call_number<graph_setup_command>, "");

CallRegister r_formula(
    "graph_show_formula",
    [](CallArgs& a) {
      int32_t entry, row, wide;
      // The reads run in the order of the argument text and stop at the first failure, so the
      // three numbers are all set by the time the drawing call uses them. The closing end()
      // refuses surplus arguments.
      if (!a.i32(entry) || !a.i32(row) || !a.i32(wide) || !a.end()) return false;
      graph_show_formula(screen(), entry, row, wide);
      a.result_int(0);
      return true;
    },
    "ENTRY ROW WIDE");
CallRegister r_track(
    "graph_auto_track_point",
    [](CallArgs& a) {
      BcdReal x, y;
      uint32_t flags;
      if (!a.real(x.bytes) || !a.real(y.bytes) || !a.u32(flags) || !a.end()) return false;
      // Both coordinates go in by address, but their values after the call are not reported. What
      // is shown is the zoom array of the screen record, read after the call.
      graph_auto_track_point(&x, &y, flags, screen());
      std::string out = "0 zoom=";
      // The zoom values are joined without a separator, 12 bytes each, so a reader of the result
      // has to cut the hex text at fixed widths.
      for (const BcdReal& z : screen()->zoom) out += call_hex_bytes(z.bytes, 12);
      a.result(out);
      return true;
    },
    "R X R Y FLAGS");
CallRegister r_bg_load(
    "graph_background_load",
    [](CallArgs& a) {
      int32_t skip;
      if (!a.i32(skip) || !a.end()) return false;
      a.result_int(graph_background_load(skip));
      return true;
    },
    "SKIP");
CallRegister r_vwin_cmd(
    "graph_vwin_screen_command",
    [](CallArgs& a) {
      int32_t kind;
      if (!a.i32(kind) || !a.end()) return false;
      a.result_int(graph_vwin_screen_command(kind));
      return true;
    },
    "KIND");
CallRegister r_depth(
    "graph_background_depth",
    [](CallArgs& a) {
      if (!a.end()) return false;
      // The start value of -1 makes a missing answer visible: a status of 0 together with depth=-1
      // means that the function reported success without storing a depth.
      int depth = -1;
      const int r = graph_background_depth(&depth);
      // A nonzero status is printed alone, because the depth has no meaning then.
      a.result(r ? std::to_string(r) : "0 depth=" + std::to_string(depth));
      return true;
    },
    "");
CallRegister r_to_screen(
    "graph_layer_to_screen",
    [](CallArgs& a) {
      uint8_t* layer = graph_screen_layer(screen());
      // next_is only looks at the coming word and leaves it in place, which is why a second test
      // can follow and why skip() below has to step over it before the flags are read. With
      // "shade" the shade layer is derived from the screen's own layer, with "layer" that one is
      // used as it is, and any other word is refused.
      if (a.next_is("shade"))
        layer = graph_shade_layer(layer);
      else if (!a.next_is("layer"))
        return false;
      uint32_t flags;
      if (!a.skip() || !a.u32(flags) || !a.end()) return false;
      graph_layer_to_screen(layer, flags);
      a.result_int(0);
      return true;
    },
    "LAYER FLAGS");

// Axes and scale labels.
CallRegister r_axes(
    "graph_draw_axes",
    [](CallArgs& a) {
      int32_t grid, axes;
      uint32_t flags;
      if (!a.i32(grid) || !a.i32(axes) || !a.u32(flags) || !a.end()) return false;
      a.result_int(graph_draw_axes(screen(), grid, axes, flags));
      return true;
    },
    "GRID AXES FLAGS");
CallRegister r_auto_word(
    "graph_screen_auto_scale",
    [](CallArgs& a) {
      uint32_t word;
      if (!a.u32(word) || !a.end()) return false;
      // This entry runs no firmware function. It writes the word straight into the screen record,
      // so a test can choose the automatic scale setting before it calls a function that reads it.
      screen()->auto_scale = word;
      a.result_int(0);
      return true;
    },
    "WORD");
CallRegister r_nice(
    "graph_nice_scale",
    [](CallArgs& a) {
      BcdReal w;
      if (!a.real(w.bytes) || !a.end()) return false;
      const BcdReal s = graph_nice_scale(w);
      // The 0 here is a literal, since the scale itself is the function's return value and there
      // is no separate status.
      a.result(graph_call_out(0, "real", s.bytes, 12));
      return true;
    },
    "R WIDTH");
CallRegister r_auto_scale(
    "graph_auto_scale",
    [](CallArgs& a) {
      if (!a.end()) return false;
      // The window is passed by its address inside the shared record, not as a copy, so whatever
      // the function changes there stays for later calls.
      a.result_int(graph_auto_scale(&screen()->plot_window));
      return true;
    },
    "");
CallRegister r_fits(
    "graph_label_fits",
    [](CallArgs& a) {
      char* text;
      int32_t position, previous;
      // A null text counts as a bad argument, so the label function is not reached with one.
      if (!a.text(text) || !text || !a.i32(position) || !a.i32(previous) || !a.end()) return false;
      a.result_int(graph_label_fits(text, position, previous) ? 1 : 0);
      return true;
    },
    "\"TEXT\" POSITION PREVIOUS");

// Pictures and backgrounds.
CallRegister r_bg_image(
    "graph_draw_background_image",
    [](CallArgs& a) {
      uint32_t flags;
      if (!a.u32(flags) || !a.end()) return false;
      graph_draw_background_image(flags);
      a.result_int(0);
      return true;
    },
    "FLAGS");
CallRegister r_pict_bg(
    "graph_pict_background",
    [](CallArgs& a) {
      uint32_t flags;
      if (!a.u32(flags) || !a.end()) return false;
      graph_pict_background(screen(), flags);
      a.result_int(0);
      return true;
    },
    "FLAGS");
CallRegister r_save(
    "graph_pict_save_file",
    [](CallArgs& a) {
      std::vector<StorageUnit> path;
      int32_t options;
      if (!path_arg(a, path) || !a.i32(options) || !a.end()) return false;
      // The declined flag starts at 0, so it reads as not declined if the function returns without
      // touching it. It is printed next to the status in every case, for example "0 declined=0",
      // because a status alone would not tell the two outcomes apart.
      int declined = 0;
      const int r = graph_pict_save_file(screen(), path.data(), &declined, options);
      a.result(std::to_string(r) + " declined=" + std::to_string(declined));
      return true;
    },
    "\"PATH\" OPTIONS");
CallRegister r_load(
    "graph_pict_load_file",
    [](CallArgs& a) {
      std::vector<StorageUnit> path;
      if (!path_arg(a, path) || !a.end()) return false;
      // The picture is loaded into the global background description, not into a local one. A
      // following graph_background_state call therefore shows the fields that this load left
      // behind.
      a.result_int(graph_pict_load_file(path.data(), &g_graph_background));
      return true;
    },
    "\"PATH\"");
CallRegister r_state(
    "graph_background_state",
    [](CallArgs& a) {
      if (!a.end()) return false;
      // Bound by reference and only read, so asking for the state does not disturb the background.
      // A width of 10 and a height of 5 come out as size=10x5.
      const GraphBackground& b = g_graph_background;
      a.result("0 format=" + std::to_string(b.format) + " flags=" + std::to_string(b.flags) +
               " size=" + std::to_string(b.width) + "x" + std::to_string(b.height) + " fade=" + std::to_string(b.fade));
      return true;
    },
    "");
CallRegister r_store_vwin(
    "graph_pict_store_vwin",
    [](CallArgs& a) {
      std::vector<StorageUnit> path;
      std::vector<uint8_t> window;
      // The window is given as a raw record of 132 bytes, so a test can store one that differs
      // from the window in the screen record.
      if (!path_arg(a, path) || !graph_call_record(a, 132, window) || !a.end()) return false;
      a.result_int(graph_pict_store_vwin(path.data(), window.data()));
      return true;
    },
    "\"PATH\" HEX132");
CallRegister r_store_fade(
    "graph_pict_store_fade",
    [](CallArgs& a) {
      std::vector<StorageUnit> path;
      int32_t fade;
      if (!path_arg(a, path) || !a.i32(fade) || !a.end()) return false;
      a.result_int(graph_pict_store_fade(path.data(), fade));
      return true;
    },
    "\"PATH\" FADE");
CallRegister r_path_equal(
    "fls_path_equal",
    [](CallArgs& a) {
      std::vector<StorageUnit> p, q;
      // The two paths are converted into separate vectors, since both pointers have to be valid at
      // once during the comparison.
      if (!path_arg(a, p) || !path_arg(a, q) || !a.end()) return false;
      a.result_int(fls_path_equal(p.data(), q.data()));
      return true;
    },
    "\"PATH\" \"PATH\"");
CallRegister r_store_bg(
    "var_store_background",
    [](CallArgs& a) {
      std::vector<StorageUnit> path;
      if (!path_arg(a, path) || !a.end()) return false;
      a.result_int(var_store_background(path.data()));
      return true;
    },
    "\"PATH\"");
CallRegister r_bg_set("graph_background_set", call_number<graph_background_set>, "");
CallRegister r_bg_fade("graph_background_fade_store", call_number<graph_background_fade_store>, "");
CallRegister r_bg_from_file("graph_background_from_file", call_number<graph_background_from_file>, "");
// Clearing takes the screen record and so goes through screen_call, while the three background
// calls above run without one.
CallRegister r_bg_clear("graph_background_clear", screen_call<graph_background_clear>, "");
CallRegister r_pict_cmd(
    "gscr_pict_file_command",
    [](CallArgs& a) {
      uint32_t code;
      if (!a.u32(code) || !a.end()) return false;
      // The code is passed by address, so the function is able to change it. Only the local
      // variable is affected, and the changed value is not reported.
      gscr_pict_file_command(screen(), &code);
      a.result_int(0);
      return true;
    },
    "CODE");

// Dialogs and helpers.
CallRegister r_func_format(
    "gscr_function_format",
    [](CallArgs& a) {
      int32_t n;
      if (!a.i32(n) || !a.end()) return false;
      // The flag works in reverse: it starts at 1, and a function that changes the format is seen
      // by the 0 it stores. The result line turns this round, so a stored 0 prints as changed=1
      // and an untouched 1 prints as changed=0.
      int changed = 1;
      gscr_function_format(n, &changed);
      a.result("0 changed=" + std::to_string(changed == 0 ? 1 : 0));
      return true;
    },
    "N");
CallRegister r_confirm("graph_confirm_popup", call_number<graph_confirm_popup>, "");
CallRegister r_value_popup(
    "gscr_input_value_popup",
    [](CallArgs& a) {
      int32_t code, letter;
      uint32_t start;
      // Zeroed because all 24 bytes are printed whatever the status is; bytes that the popup does
      // not write then show as 00 instead of stack contents.
      uint8_t value[24] = {};
      if (!a.i32(code) || !a.i32(letter) || !a.u32(start) || !a.end()) return false;
      // The letter arrives as a number and is narrowed to a char, so 65 stands for A in ASCII.
      const int r = gscr_input_value_popup(value, code, static_cast<char>(letter), start);
      a.result(std::to_string(r) + " value=" + call_hex_bytes(value, 24));
      return true;
    },
    "CODE LETTER START-KEY");
CallRegister r_step(
    "gscr_cursor_step",
    [](CallArgs& a) {
      int32_t held, fast;
      if (!a.i32(held) || !a.i32(fast) || !a.end()) return false;
      a.result_int(gscr_cursor_step(held, fast));
      return true;
    },
    "HELD FAST");
}  // namespace
