// TRACE and the commands that take a point on a graph: the OPTN menus of
// the trace context, the first graph the command may use, and the trace
// loop of that graph's kind, again for each change of kind.
#include "firmware/graph/gsolv/gsolv_answers.h"
#include "firmware/graph/recur_table/recur_table.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/trace/graph_trace.h"
#include "firmware/graph/trace/trace_icon.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/menu_families/menus.h"

namespace {

// The OPTN context of the trace by screen and background picture.
int16_t optn_kind(const GraphScreen* s) {
  if (s->flags & GSCR_HALF_WIDTH) {
    switch (gscr_arrangement(s)) {
      case 1:
        return 7;
      case 2:
        return 10;
      case 3:
        if (kern_is_current_app("@RECUR")) return 10;
        if (kern_is_current_app("@TABLE")) return 12;
        return 22;
      default:
        return 22;
    }
  }
  if (g_setup_record[SETUP_BACKGROUND] == 0) return 22;
  int depth = 1;
  if (graph_background_depth(&depth) != 0) depth = 1;
  if (gscr_recur_trace_mode() || kern_is_current_app("@TABLE")) return depth == 2 ? 21 : 22;
  return depth == 2 ? 18 : 28;
}

using TraceLoopFn = int (*)(GraphScreen*, int*, int*, uint32_t, GraphCursorDesc*, GscrTracePoint*);
TraceLoopFn loop_for(uint32_t type) {
  if (type & 0x800) return gscr_trace_seq;
  if (type & 0x100) return gscr_trace_y;
  if (type & 0x400) return gscr_trace_param;
  if (type & 0x200) return gscr_trace_x;
  return nullptr;
}
}  // namespace

int gscr_trace_dispatch(GraphScreen* s, uint32_t command, GraphCursorDesc* desc) {
  // Only this level's sub-menus go: the screens that called this one keep
  // their levels.
  fkey_show_level_base();
  fkey_build_optn_menus(optn_kind(s));
  gscr_refresh_func_flags(s);
  if (gsolv_is_analysis(command)) return gsolv_analysis_entry(s, command, desc);
  int index = 0, sub = 1;
  if (gscr_first_eligible(s, command, &index, &sub)) return GLOOP_NOTHING;
  GscrTracePoint point = {};
  point.t = s->plot_window.tmin;
  for (;;) {
    graph_refresh_screen(s);
    gscr_draw_trace_icon();
    const TraceLoopFn loop = loop_for(graph_func_table(s)[index].type);
    if (!loop) return GLOOP_NOTHING;
    const int before = index;
    const int r = loop(s, &index, &sub, command, desc, &point);
    // Only a change of graph kind runs the next loop: a loop that ends with
    // 0 on its own graph (a finished integral) is done.
    if (r != 0 || index == before) return r;
  }
}
