// EXE on the trace by command, the table-building trace's new row, and the
// failure exit every loop shares.
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/derivative/trace_store.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/gsolv/gsolv.h"
#include "firmware/graph/gsolv/kept_points.h"
#include "firmware/graph/integral/graph_integral.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/screens/trace_table.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/tangent/graph_tangent.h"
#include "firmware/graph/trace/gscr_text.h"
#include "firmware/graph/trace/trace_loop.h"
#include "firmware/graph/valuetable/value_table.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/storage/matrices/matrices.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

namespace {
using namespace plot_real;
constexpr int kLowerLimitStyle = 5;
constexpr uint32_t kMaxTableRows = 999;

// Tangent and Normal: the point stored, the line drawn and its equation
// shown; the command becomes the phase code.
int tangent(TraceLoop* l) {
  gscr_refresh_func_flags(l->s);
  // Runs before the drawing because it fills rec.slope1, which the drawing and the equation both
  // read. The drawing gets a copy of the command, so after a failure l->command is unchanged.
  int code = l->m->store(l);
  uint32_t command = l->command;
  if (code == 0) code = gsolv_draw_tangent(&command, &l->rec.slope1, &l->x, &l->y, l->s);
  if (code) {
    gscr_clear_coordval();
    g_graph_cursor.shown = 0;
    gscr_report_error(code);
    if (kern_is_current_app("@PICTPLT")) return GLOOP_CHANGED;
    return code == ERR_MATH ? GLOOP_NOTHING : GLOOP_ERROR;
  }
  // gsolv_line_slope needs the command that was traced, so it is saved before the phase code
  // replaces it.
  const uint32_t traced = l->command;
  l->command = command;
  if (!trace_readout_on(l)) return kTraceGoOn;
  R m;
  // Slope, then intercept. The intercept starts as x, which suits a vertical line X=b. With a
  // slope it becomes y - m*x: slope 2 at (3, 7) gives 7 - 6 = 1, so Y=2X+1.
  BcdReal line[2] = {{}, l->x};
  if (gsolv_line_slope(traced, &l->rec.slope1, &m)) {
    line[0] = m, line[1] = op(l->y, kSub, op(m, kMul, l->x));
  } else {
    line[0].bytes[0] = 0xF0, line[0].bytes[1] = kGscrVerticalSlope;
  }
  // The line's equation is shown whatever the derivative setting.
  const uint8_t derivative = l->rec.derivative;
  l->rec.derivative = 1;
  gscr_show_line_equation(&l->rec, 1, line);
  l->rec.derivative = derivative;
  return kTraceGoOn;
}

// Takes the limits over two presses of EXE: the first saves the lower one and advances the phase,
// the second finishes the integral. A point whose y is an error, or an upper limit equal to the
// lower, is ignored and the phase stays.
int limits(TraceLoop* l) {
  if (is_error(l->y)) return kTraceGoOn;
  if (l->command == GTRACE_LOWER_LIMIT) {
    l->s->zoom[0] = l->x;
    l->command = GTRACE_UPPER_LIMIT;
    l->rec.command = l->command;
    // Kept without x_shift, since trace_mark_line and the preview add it themselves.
    l->lower_column = l->cursor.x;
    trace_mark_line(l, l->lower_column, kLowerLimitStyle, l->desc->colour);
    return kTraceGoOn;
  }
  if (holds(l->x, kEqual, l->s->zoom[0])) return kTraceGoOn;
  l->s->zoom[1] = l->x;
  const int result = gscr_integral_finish(l->index, l->s);
  // The integral's evaluations leave X and Y at the last limit's point.
  l->m->store(l);
  return result;
}

}  // namespace

// Gives 0 when the row is added, but also when the table is full or memory runs out; only a failed
// write of the new row gives GLOOP_ERROR.
int gscr_trace_add_table_row(GraphScreen* s, const BcdReal* value) {
  uint32_t rows = 0, columns = 0;
  if (var_mat_dims(s->table_matrix, &rows, &columns, 1) != 0) return 0;
  if (rows >= kMaxTableRows) return 0;
  if (var_mat_insert_row(s->table_matrix, 0, 1) != 0) {
    gscr_report_error(ERR_MEMORY);
    return 0;
  }
  gscr_refresh_func_flags(s);
  ++rows;
  if (const int code = trace_table_row_write(s, value, rows)) {
    gscr_report_error(code);
    return GLOOP_ERROR;
  }
  uint32_t* view = s->table_view;
  // The view follows the new last row: with 3 rows it starts at 1 and spans 3, with 7 it starts at
  // 4 and spans 4, rows 4 to 7.
  view[0] = rows < 5 ? 1 : rows - 3;
  view[3] = rows < 5 ? rows : 4;
  view[1] = view[2] = 1;
  graph_table_draw(KEY_LEFT, s, 2);
  g_fkey_family_disable &= static_cast<uint16_t>(~1u);
  return 0;
}

int trace_integral_preview(TraceLoop* l) {
  const GsolvMarkLine line = {l->lower_column + l->x_shift, kLowerLimitStyle, l->desc->colour};
  const int code =
      gsolv_show_integral_at(l->s, &l->s->zoom[0], &l->x, &l->x, l->index, gscr_integral_other_graph(), &line);
  // Done before the code is looked at, so the letters hold the traced point after a break too.
  // Codes other than ERR_BREAK do not stop the trace.
  l->m->store(l);
  if (code == ERR_BREAK) {
    gscr_report_error(ERR_BREAK);
    return GLOOP_EXIT;
  }
  return kTraceGoOn;
}

int gscr_trace_fail(int code) {
  gscr_report_error(code);
  gscr_clear_state_items();
  return GLOOP_EXIT;
}

int trace_keep_point(TraceLoop* l) {
  if (!gscr_coord_store_allowed(l->command, l->s) || l->cursor.out) return kTraceGoOn;
  GraphCursor at = l->cursor;
  at.x = static_cast<int16_t>(at.x + l->x_shift);
  gscr_layer_under_marker(graph_screen_layer(l->s), at.x, at.y);
  if (gsolv_keep_point(l->s, &l->rec, &at, l->index) != 0) return GLOOP_EXIT;
  l->keep_state = 1;
  return kTraceGoOn;
}

// Works as a toggle between states 1 and 2; in state 0 there is nothing to take back. Keeping
// again uses the cursor's present place.
void trace_undo_keep(TraceLoop* l) {
  if (!gscr_coord_toggle_allowed(l->command, l->s)) return;
  if (l->keep_state == 1) {
    gscr_restore_under_marker();
    gscr_coordval_pop();
    l->keep_state = 2;
  } else if (l->keep_state == 2 && trace_keep_point(l) == kTraceGoOn) {
    l->keep_state = 1;
  }
}

int trace_exe_common(TraceLoop* l, bool integral, bool table_row) {
  if (kern_is_current_app("@ROVUV") || kern_is_current_app("@PROG")) return GLOOP_PLOTTED;
  // After a tangent is drawn l->command holds a phase code, so the next EXE has to turn it back
  // before the tests below compare it.
  gscr_phase_to_command(&l->command);
  l->rec.command = l->command;
  if (const int kept = trace_keep_point(l); kept != kTraceGoOn) return kept;
  if (trace_is_tangent(l)) return tangent(l);
  if (integral && (l->command == GTRACE_LOWER_LIMIT || l->command == GTRACE_UPPER_LIMIT)) return limits(l);
  if (table_row && l->command == GTRACE_ADD_TABLE) {
    // The trace variable: T or theta on the parametric loop, else x.
    const int r = gscr_trace_add_table_row(l->s, l->m->kind_bit == 0x400 ? &l->t : &l->x);
    // A 0 must not reach the loop, where it would mean a graph of another kind.
    return r ? r : kTraceGoOn;
  }
  return kTraceGoOn;
}
