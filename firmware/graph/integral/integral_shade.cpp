// The shading of an integral: a table of one or two temporary entries that
// shade between the limits, drawn in place of the screen's own table.
#include <cstring>

#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/integral/graph_integral.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/kernel/kern_state.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "registry/error_codes.h"

namespace {
using namespace plot_real;
constexpr uint8_t kIntegralStyle = 19;
constexpr uint32_t kOneGraph = 0x60, kBetween = 0x10060;

// The error is reported before the state items are cleared; callers pass the result straight on as
// their own.
int fail(int code) {
  gscr_report_error(code);
  gscr_clear_state_items();
  return kern_is_current_app("@PICTPLT") ? GLOOP_CHANGED : GLOOP_ERROR;
}

// Points the screen at a temporary table whose entries borrow the expression and colour of the
// chosen graphs, draws it, then puts the screen's own table back. Without a table it returns 0 and
// draws nothing.
int shade(GraphScreen* s, const int* graphs, int n) {
  graph_refresh_screen(s);
  gscr_refresh_func_flags(s);
  const GraphFuncTableEntry* own = graph_func_table(s);
  if (!own) return 0;
  // The swap is made in the screen itself, so the order lasts after the shading: limits 5 and 2
  // stay as 2 and 5.
  if (holds(s->zoom[0], kGreater, s->zoom[1])) {
    const BcdReal t = s->zoom[0];
    s->zoom[0] = s->zoom[1], s->zoom[1] = t;
  }
  auto* limits = static_cast<BcdReal*>(host_heap_alloc(2 * sizeof(BcdReal)));
  auto* table = static_cast<GraphFuncTableEntry*>(host_heap_alloc(kGraphTableSlots * sizeof(GraphFuncTableEntry)));
  if (!limits || !table) {
    host_heap_free(limits);
    host_heap_free(table);
    return fail(ERR_MEMORY);
  }
  limits[0] = s->zoom[0], limits[1] = s->zoom[1];
  // Slots past the n filled ones keep style 0, the value at which walks over a function table
  // stop.
  std::memset(table, 0, kGraphTableSlots * sizeof(GraphFuncTableEntry));
  for (int k = 0; k < n; ++k) {
    const GraphFuncTableEntry& g = own[graphs[k]];
    GraphFuncTableEntry& e = table[k];
    e.expression = g.expression;
    // With two graphs both entries refer to this one block, so it is freed once, after the
    // drawing.
    e.rows = hnd_from_ptr(limits);
    e.number = -1;
    // The graph's own type bits are kept; a pair adds 0x10000 to the 0x60 that a single graph
    // gets.
    e.type = g.type | (n == 2 ? kBetween : kOneGraph);
    e.style = kIntegralStyle;
    e.colour = g.colour;
  }
  const uint32_t saved = s->function_table;
  s->function_table = hnd_from_ptr(table);
  const int code = graph_draw_run(s);
  // The screen's table comes back before the temporary one is freed, so the refresh below never
  // follows a handle to freed memory. A drawing error is reported only after that.
  s->function_table = saved;
  host_heap_free(table);
  host_heap_free(limits);
  graph_refresh_screen(s);
  return code ? fail(code) : 0;
}
}  // namespace

int gscr_integral_shade(int index, GraphScreen* s) { return shade(s, &index, 1); }

int gscr_integral_shade_between(int first, int second, GraphScreen* s) {
  const int graphs[2] = {first, second};
  return shade(s, graphs, 2);
}
