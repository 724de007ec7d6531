// The drawing run: count the graphs, take the per-graph records, draw
// every graph (or all at once), keep the point lists, give the records
// back on every path.
#include <cstring>

#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/draw/graph_draw.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/eval/graph_points.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/graph/shade/graph_shade.h"
#include "firmware/graph/simul/graph_simul.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/input/input.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/number/stored/num_stored.h"
#include "host/core/host_screen.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kStyleShadeOnly = 8, kStyleConstantIneq = 17;
constexpr uint32_t kIneqType = 0x80;
constexpr uint8_t kErrorMark = 3;

bool plot_draw_type_app() {
  return kern_is_current_app("@GRAPH") || kern_is_current_app("@DYNA") || kern_is_current_app("@CONICS") ||
         kern_is_current_app("@TABLE");
}

// The styles the run changes, put back afterwards.
struct StyleSwap {
  uint8_t saved[kGraphTableSlots];
  int n = 0;
};

// Saves every style up to the style-0 end before changing one, so restore_styles can put back
// exactly n of them. The plot setting is applied last and therefore overrides the
// constant-inequality style as well.
void swap_styles(GraphFuncTableEntry* table, StyleSwap* swap) {
  swap->n = 0;
  while (swap->n < kGraphTableMax && table[swap->n].style != 0) {
    swap->saved[swap->n] = table[swap->n].style;
    ++swap->n;
  }
  const bool intersection = g_setup_record[SETUP_INEQ_TYPE] == 0;
  const bool plot_type = g_setup_record[SETUP_DRAW_TYPE] == 1 && plot_draw_type_app();
  for (int k = 0; k < swap->n; ++k) {
    GraphFuncTableEntry& e = table[k];
    // A constant inequality shades its whole side in the intersection form.
    if (intersection && (e.type & kIneqType) && e.style == kStyleShadeOnly &&
        graph_is_constant_expr(graph_entry_text(&e)))
      e.style = kStyleConstantIneq;
    if (plot_type) e.style = kStyleShadeOnly;
  }
}

void restore_styles(GraphFuncTableEntry* table, const StyleSwap& swap) {
  for (int k = 0; k < swap.n; ++k) table[k].style = swap.saved[k];
}

// Sets all four extremes to an error value, which graph_auto_track_point takes as "no point yet";
// the first accepted point then becomes both the low and the high end.
void mark_untracked(GraphScreen* s) {
  for (BcdReal& z : s->zoom) {
    std::memset(z.bytes, 0, sizeof z.bytes);
    z.bytes[0] = 0xF0;
    z.bytes[1] = kErrorMark;
  }
}

int draw(GraphScreen* s, GraphFuncTableEntry* table) {
  if (s->flags & GSCR_AUTO_PASS) {
    mark_untracked(s);
    const uint8_t arrangement = s->arrangement;
    // Bits 4 and 5 are off only while this pass draws. Just these two come back from the copy, so
    // changes that graph_draw_all makes to other bits survive: 0x35 is drawn as 0x05 and, if
    // nothing else changed, ends as 0x35.
    s->arrangement &= static_cast<uint8_t>(~0x30);
    const int r = graph_draw_all(s);
    s->arrangement = static_cast<uint8_t>((s->arrangement & ~0x30) | (arrangement & 0x30));
    return r;
  }
  StyleSwap swap;
  swap_styles(table, &swap);
  const int r = (s->readout & 0x08) ? graph_draw_simul(s) : graph_draw_all(s);
  restore_styles(table, swap);
  return r;
}
}  // namespace

// The order matters: the count decides how many point records are taken, and the points are saved
// before those records are released. The result of draw is held until after this cleanup, so a
// failed drawing gives its records back too. Errors before the records are taken return at once.
int graph_draw_run(GraphScreen* screen) {
  sbar_busy_show();
  break_arm();
  gscr_refresh_func_flags(screen);
  GraphFuncTableEntry* table = graph_func_table(screen);
  if (!table) return 0;
  if (table[0].style != 0 && table[0].number >= 0 && graph_records_points(&table[0], screen)) {
    // The pool lives in the graph work block, taken once per application.
    if (graph_work_block_take()) return ERR_MEMORY;
    graph_points_restart();
  }
  graph_overlap_planes_clear();
  int count = 0;
  if (const int r = graph_count_graphs(screen, &count)) return r;
  if (const int r = graph_point_records_take(screen, count)) return r;
  if (!(table[0].kind & GKIND_PLAIN_STYLE)) host_request_repaint();
  // Called only to clear a mark left by earlier drawing, so that the test after draw reports what
  // this run erased.
  graph_shade_take_erased();
  const int result = draw(screen, table);
  // What the intersection drawing erased is still on the screen.
  if (graph_shade_take_erased()) graph_refresh_screen(screen);
  graph_points_save(screen);
  graph_point_records_release(screen);
  return result;
}

void graph_auto_track_point(const BcdReal* x, const BcdReal* y, uint32_t flags, GraphScreen* screen) {
  auto widen = [](const BcdReal* v, BcdReal* lo, BcdReal* hi) {
    // Both ends are marked and first set together, so testing the high end is enough. Points 3, -1
    // and 5 give the ranges 3..3, -1..3 and -1..5.
    if (num_is_error_value(hi)) {
      *lo = *v;
      *hi = *v;
      return;
    }
    if (num_compare(v, hi, 7) == 1) *hi = *v;
    if (num_compare(v, lo, 8) == 1) *lo = *v;
  };
  // The axes are judged separately: 0x2000 leaves out x, 0x1000 leaves out y, and a coordinate
  // refused by vwin_check_value does not stop the other one from widening its pair.
  if (!(flags & 0x2000) && vwin_check_value(x->bytes) == 0) widen(x, &screen->zoom[0], &screen->zoom[1]);
  if (!(flags & 0x1000) && vwin_check_value(y->bytes) == 0) widen(y, &screen->zoom[2], &screen->zoom[3]);
}
