// The Sketch circle: a one-entry parametric table around the screen's
// centre point, drawn through the ordinary drawing run in radians over one
// turn whatever the angle setting, everything it changes put back.
#include <cstring>

#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/text/num_text.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "registry/error_codes.h"

namespace {
using namespace plot_real;
constexpr uint16_t kSqrt = 11;
constexpr uint32_t kCircleType = 0x1401;  // parametric, own evaluator
constexpr uint16_t kRadians = 1;
// The radius of the circle being drawn; set only for the one drawing run.
R g_radius;

R squared(const R& a) { return op(a, kMul, a); }
}  // namespace

// Computes centre + radius * (cos t, sin t): centre (1, 2), radius 3 and t = 0 give (4, 2). The
// radius comes from g_radius, so gscr_draw_circle must have set it before the run calls this.
void gscr_circle_eval(const BcdReal* t, CalcValue* result, GraphScreen* screen, GraphFuncTableEntry*) {
  R c, s;
  num_func_angle(kCos, t, kRadians, &c);
  num_func_angle(kSin, t, kRadians, &s);
  const R x = op(screen->zoom[0], kAdd, op(g_radius, kMul, tidy(c)));
  const R y = op(screen->zoom[2], kAdd, op(g_radius, kMul, tidy(s)));
  std::memcpy(result->b, x.bytes, 12);
  std::memcpy(result->b + 12, y.bytes, 12);
}

int gscr_draw_circle(GraphScreen* screen, int radius_given, int style, int colour) {
  // zoom holds X1, X2, Y1, Y2 in that order, so z[1] is either the second point's X or the radius
  // itself.
  const R* z = screen->zoom;
  if (radius_given) {
    g_radius = z[1];
  } else {
    // Distance between the two points: (1, 1) and (4, 5) give 9 + 16 = 25, hence radius 5.
    const R d = op(squared(op(z[0], kSub, z[1])), kAdd, squared(op(z[2], kSub, z[3])));
    R root;
    num_func(kSqrt, &d, &root);
    g_radius = tidy(root);
  }
  auto* table = static_cast<GraphFuncTableEntry*>(host_heap_alloc(2 * sizeof(GraphFuncTableEntry)));
  // Nothing on the screen has been changed yet, so this exit needs no restoring.
  if (!table) return ERR_MEMORY;
  std::memset(table, 0, 2 * sizeof(GraphFuncTableEntry));
  table[0].expression = kGraphBuiltinCircle;
  table[0].type = kCircleType;
  table[0].style = static_cast<uint8_t>(style);
  table[0].colour = static_cast<uint8_t>(colour);
  table[0].kind = GKIND_PARAM;
  table[0].var_class = GCLASS_PARAM;
  table[0].number = -1;

  const uint32_t saved_table = screen->function_table;
  const uint8_t saved_arrangement = screen->arrangement;
  PlotWindow& w = screen->plot_window;
  const R t[5] = {w.tmin, w.tmax, w.tpitch, w.tmin_work, w.tmax_work};
  const uint8_t saved_draw_type = g_setup_record[SETUP_DRAW_TYPE];

  screen->function_table = hnd_from_ptr(table);
  // Clears bits 0, 1 and 6, then sets bit 0 for radians. Bits 2-3, the arrangement proper,
  // survive: 0x4A becomes 0x09, still arrangement 2.
  screen->arrangement = static_cast<uint8_t>((screen->arrangement & ~0x43) | kRadians);
  w.tmin = w.tmin_work = num_real_from_text("0");
  w.tmax = w.tmax_work = num_real_from_text("6.28318530717960");
  // One sixtieth of a turn, so the circle is drawn in 60 steps.
  w.tpitch = num_real_from_text("0.10471975511966");
  g_setup_record[SETUP_DRAW_TYPE] = 0;
  const int r = graph_draw_run(screen);
  g_setup_record[SETUP_DRAW_TYPE] = saved_draw_type;
  // The refresh runs while the circle's table and T range are still in place; they are put back
  // only afterwards.
  graph_refresh_screen(screen);
  w.tmin = t[0], w.tmax = t[1], w.tpitch = t[2], w.tmin_work = t[3], w.tmax_work = t[4];
  screen->arrangement = saved_arrangement;
  // The old handle returns before the table is freed, so the screen never refers to released
  // memory.
  screen->function_table = saved_table;
  host_heap_free(table);
  if (r) gscr_clear_state_items();
  return r;
}
