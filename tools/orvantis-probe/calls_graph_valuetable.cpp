// Calls of the graph screen's value table, kept points, picture memories
// and pixel test (firmware/graph/valuetable, gsolv, glue) on the probe's
// graph screen record, and the scene op `screen-table CODE` that names the
// matrix of the screen's value table.
#include <cstdint>
#include <cstdio>
#include <string>

#include "firmware/graph/glue/graph_pixel_test.h"
#include "firmware/graph/glue/prog_func_table.h"
#include "firmware/graph/glue/stat_functions.h"
#include "firmware/graph/picture/pict_memory.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/graph/valuetable/value_table.h"
#include "tools/orvantis-probe/calls_graph_common.h"

namespace {
// Shorthand for the screen record that the calls below hand to the firmware. A field set through
// it, such as table_matrix, is set on the probe's record itself and not on a copy.
GraphScreen* screen() { return probe_graph_screen(); }

CallRegister r_screen_table(
    "screen-table",
    [](CallArgs& a) {
      uint8_t code;
      if (!a.u8(code) || !a.end()) return false;
      // Nothing is drawn here. The code goes into the screen record, where a later call given
      // screen() can find it, so a scene has to run this op before the call that depends on it.
      screen()->table_matrix = code;
      a.result_int(0);
      return true;
    },
    "CODE");
CallRegister r_table_draw(
    "graph_table_draw",
    [](CallArgs& a) {
      uint32_t key;
      int32_t mode;
      if (!a.u32(key) || !a.i32(mode) || !a.end()) return false;
      graph_table_draw(key, screen(), mode);
      // No result is taken from the draw call, so the 0 only says that the arguments parsed and
      // the call came back. The frame call and the store/recall popup below report 0 in the same
      // way.
      a.result_int(0);
      return true;
    },
    "KEY MODE");
CallRegister r_table_frame(
    "graph_table_frame",
    [](CallArgs& a) {
      int32_t c, t, rows, layout;
      if (!a.i32(c) || !a.i32(t) || !a.i32(rows) || !a.i32(layout) || !a.end()) return false;
      graph_table_frame(c, t, rows, layout);
      a.result_int(0);
      return true;
    },
    "C TOP ROWS LAYOUT");
CallRegister r_centre(
    "graph_center_text_x",
    [](CallArgs& a) {
      int32_t x1, x2;
      char* text = nullptr;
      if (!a.i32(x1) || !a.i32(x2) || !a.text(text) || !a.end()) return false;
      a.result_int(graph_center_text_x(x1, x2, text));
      return true;
    },
    "X1 X2 \"TEXT\"");
CallRegister r_pixel(
    "graph_pixel_colour",
    [](CallArgs& a) {
      int32_t y, x;
      if (!a.i32(y) || !a.i32(x) || !a.end()) return false;
      // Row comes before column, both in the typed arguments and in the firmware call.
      a.result_int(graph_pixel_colour(y, x));
      return true;
    },
    "Y X");
CallRegister r_prog_table(
    "graph_prog_func_table",
    [](CallArgs& a) {
      int32_t order;
      if (!a.i32(order) || !a.end()) return false;
      GraphFuncTableEntry* table = graph_func_table_take(screen());
      // Without a table there is nothing to fill or list, so the call is refused before
      // graph_prog_func_table could be given a null pointer.
      if (!table) return false;
      const int n = graph_prog_func_table(table, order);
      // The count leads the result and one group of fields per entry follows it, each starting
      // with a space. With n = 0 the result is just "0".
      std::string out = std::to_string(n);
      for (int k = 0; k < n; ++k) {
        const GraphFuncTableEntry& e = table[k];
        char line[120];
        // The expression field is printed as a number only when GFT_BUILTIN is set in the type;
        // other entries show the bare word "text". The temporary string behind c_str() lives until
        // snprintf returns, so its pointer is valid here. A line longer than 119 characters would
        // be cut, not overrun.
        std::snprintf(line, sizeof line, " number=%d type=0x%X style=%u kind=%u class=%u colour=%u %s", e.number,
                      static_cast<unsigned>(e.type), e.style, e.kind, e.var_class, e.colour,
                      (e.type & GFT_BUILTIN) ? ("builtin=" + std::to_string(e.expression)).c_str() : "text");
        out += line;
      }
      a.result(out);
      return true;
    },
    "ORDER");
CallRegister r_stat_pick(
    "graph_stat_point_pick",
    [](CallArgs& a) {
      uint32_t key;
      BcdReal x;
      if (!a.u32(key) || !a.real(x.bytes) || !a.end()) return false;
      a.result_int(graph_stat_point_pick(key, screen(), &x));
      return true;
    },
    "KEY R X");
CallRegister r_pict_popup(
    "gscr_pict_store_recall",
    [](CallArgs& a) {
      uint32_t code;
      if (!a.u32(code) || !a.end()) return false;
      gscr_pict_store_recall(code, screen());
      a.result_int(0);
      return true;
    },
    "CODE");
CallRegister r_pict_store(
    "gscr_pict_store",
    [](CallArgs& a) {
      int32_t n;
      if (!a.i32(n) || !a.end()) return false;
      // Storing needs the screen record as well as the number, while the recall below passes the
      // number alone.
      a.result_int(gscr_pict_store(n, screen()));
      return true;
    },
    "N");
CallRegister r_pict_recall(
    "gscr_pict_recall",
    [](CallArgs& a) {
      int32_t n;
      if (!a.i32(n) || !a.end()) return false;
      a.result_int(gscr_pict_recall(n));
      return true;
    },
    "N");
}  // namespace
