// The graph functions of the statistical graphs: a table of their own in
// place of the screen's for the call.
#include "firmware/graph/glue/stat_functions.h"
#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/trace/graph_trace.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

namespace {
// Builds the statistics table into a block of its own; the destructor
// returns the block and puts the screen's table back.
struct StatTable {
  GraphScreen* s;
  uint32_t own;
  int count;
  explicit StatTable(GraphScreen* screen) : s(screen), own(screen->function_table) {
    s->function_table = 0;
    count = graph_build_func_table(s, kGraphSelStatistics);
  }
  ~StatTable() {
    graph_func_table_release(s);
    s->function_table = own;
  }
};

// A graph the UP stepping passes over: no type, or a function of X or Y
// whose domain lies wholly outside the window.
bool skipped(const GraphFuncTableEntry& e) {
  if ((e.type & 0xFFFF) == 0) return true;
  return (e.type & 0x300) && (e.type & GFT_DOMAIN) && ((e.cell_tail >> 8) & 0x04);
}

int mapped(int r) {
  switch (r) {
    case 0:
      return -30;
    case -1:
      return -22;
    case -2:
      return -21;
    case -11:
      return -23;
    case -14:
      return -27;
    case 42:
      return -24;
    case 43:
      return -25;
    default:
      return r;
  }
}
}  // namespace

int graph_draw_stat_functions(GraphScreen* s) {
  s->arrangement = static_cast<uint8_t>(s->arrangement & ~0x40);
  s->readout = static_cast<uint8_t>(s->readout & ~0x08);
  StatTable table(s);
  if (table.count == 0) return ERR_NO_ITEM_SELECTED;
  s->inequality_count = 0;
  graph_refresh_screen(s);
  return graph_draw_run(s);
}

int graph_stat_point_pick(uint32_t key, GraphScreen* s, BcdReal* x) {
  const int none = key == KEY_UP ? -24 : -25;
  StatTable table(s);
  int index = 0, sub = 1;
  if (table.count == 0 || gscr_first_eligible(s, GTRACE_STAT_PICK, &index, &sub)) return none;
  if (key == KEY_UP) {
    // One full pass at most: when every graph is passed over, the pick
    // stays on the graph it started from.
    const int start = index, start_sub = sub;
    const GraphFuncTableEntry* entries = graph_func_table(s);
    for (int steps = 0; steps <= table.count; ++steps) {
      gscr_step_graph_once(s, &index, &sub, true);
      if (!skipped(entries[index])) break;
      if (index == start && sub == start_sub) break;
    }
  }
  graph_refresh_screen(s);
  s->zoom[0] = *x;
  GraphCursorDesc desc = gscr_cursor_desc(s);
  GscrTracePoint point = {};
  const int r = gscr_trace_y(s, &index, &sub, GTRACE_STAT_PICK, &desc, &point);
  *x = s->zoom[0];
  return mapped(r);
}
