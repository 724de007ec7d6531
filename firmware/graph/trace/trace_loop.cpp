// The skeleton every trace loop shares: one pass draws the cursor, guides,
// hint, title and mark lines, reads a key and hands it to the mover or to
// the keys all loops handle alike.
#include <cstring>

#include "firmware/exam/exam.h"
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/gsolv/gsolv_answers.h"
#include "firmware/graph/gsolv/kept_points.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/loopkeys/graph_loop_keys.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/tangent/graph_tangent.h"
#include "firmware/graph/trace/trace_loop.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"

namespace {
constexpr int kTraceColour = 5;
constexpr int kMarkStyle = 5, kMarkColour = 2;

int cursor_colour(const TraceLoop* l) {
  switch (l->command) {
    case KEY_TRACE:
    case GTRACE_ADD_TABLE:
    case GTRACE_LOWER_LIMIT:
    case GTRACE_UPPER_LIMIT:
    case GTRACE_STAT_PICK:
      return kTraceColour;
    default:
      return l->s->colour;
  }
}

// Commands whose title trace_run leaves out when the arrangement is 2 or more.
bool sketch_title(uint32_t c) {
  return c == 301 || (c >= 355 && c <= 357) || (c >= KEY_SKETCH_TANGENT && c <= KEY_SKETCH_FLINE);
}

bool integral_phase(const TraceLoop* l) { return l->command == GTRACE_LOWER_LIMIT || l->command == GTRACE_UPPER_LIMIT; }

// UP or DOWN: the next graph; kTraceGoOn, 0 for a graph of another kind,
// or 42/43 when the statistical pick runs past the ends.
int next_graph(TraceLoop* l, uint32_t key) {
  int index = l->index, sub = l->sub;
  const int wrapped = gscr_step_graph(l->s, &index, &sub, key, l->command);
  // Past either end the pick is over: zoom[0] gets back the value it had when the loop began, and
  // l->index stays on the old graph. Other commands ignore the wrap.
  if (l->command == GTRACE_STAT_PICK && wrapped) {
    l->s->zoom[0] = l->pick_start;
    return key == KEY_UP ? 42 : 43;
  }
  const GraphFuncTableEntry* e = graph_func_table(l->s) + index;
  // Bit 0x800 outranks the other kind bits: an entry with both 0x100 and 0x800 matches the 0x100
  // loop's bit, yet only the 0x800 loop may trace it. The new index is set before returning 0,
  // because trace_run hands it to its caller on that result.
  if (!(e->type & l->m->kind_bit) || ((e->type & 0x800) && l->m->kind_bit != 0x800)) {
    l->index = index, l->sub = sub;
    return 0;
  }
  l->index = index, l->sub = sub;
  l->rec.type = e->type;
  if (l->s->arrangement & 0x30) graph_show_formula(l->s, l->index, 1, 1);
  // l->started is already true here, so the mover's start keeps the present coordinate and only
  // evaluates it on the new graph.
  return l->m->start(l);
}

// FORMAT on a tangent: its line's style and colour.
void format_tangent(void* loop) {
  TraceLoop* l = static_cast<TraceLoop*>(loop);
  if (trace_is_tangent(l)) gscr_style_colour_popup(l->s, l->desc);
}

// The keys every loop handles alike: kTraceGoOn or a result. The redraw
// after a key follows in the loop's next pass.
int common_key(TraceLoop* l, uint32_t key) {
  GraphScreen* s = l->s;
  const GraphLoopKeys shared = {s, l, nullptr, format_tangent, true, false};
  int result = kTraceGoOn;
  // The shared handler goes first, so a key it takes never reaches the switch below. Its result
  // counts only with kResult.
  switch (graph_loop_shared_key(shared, key, &result)) {
    case GraphLoopKey::kResult:
      return result;
    case GraphLoopKey::kGoOn:
      return kTraceGoOn;
    case GraphLoopKey::kNotShared:
      break;
  }
  switch (key) {
    case KEY_EXIT:
      return GLOOP_EXIT;
    case KEY_AC:
      return KEY_AC_BREAK;
    case KEY_QUIT:
      return GLOOP_QUIT;
    case KEY_GRAPH_TABLE:
      return GLOOP_ERROR;
    case KEY_TRACE:
      return integral_phase(l) ? static_cast<int>(KEY_TRACE) : GLOOP_NOTHING;
    case KEY_SHIFT_UP:
    case KEY_SHIFT_DOWN:
      if (gscr_guides_allowed(1, s)) gscr_guides_key(s, l->cursor.x, l->cursor.y, key);
      return kTraceGoOn;
    case KEY_UNDO:
      trace_undo_keep(l);
      return kTraceGoOn;
    case KEY_EXAM_LOCKED:
      popup_stack_guard(0);
      return kTraceGoOn;
    case KEY_LISTMEM:
    case 0:
      return kTraceGoOn;
    default:
      // Codes below 30200 are not taken here.
      if (key >= KEY_ZOOM_BOX) return static_cast<int>(key);
      return kTraceGoOn;
  }
}

int handle_key(TraceLoop* l, uint32_t key, bool typed, uint8_t held) {
  // Tested before the key switch, so a typed character always goes to the value input. The
  // variable key opens the same input with 0, meaning no first character.
  if (typed || key == KEY_XTHETAT) return trace_value_input(l, typed ? key : 0);
  switch (key) {
    case KEY_LEFT:
    case KEY_RIGHT:
      return l->m->move(l, key, gscr_cursor_step(held, 0));
    case KEY_SHIFT_LEFT:
    case KEY_SHIFT_RIGHT:
      // Only the 0x100 loop has the shifted moves. They reach the mover as plain LEFT or RIGHT
      // with a larger step when the upper limit is being set: a fixed 30, however long the key is
      // held.
      if (l->m->kind_bit != 0x100) return kTraceGoOn;
      return l->m->move(l, key == KEY_SHIFT_LEFT ? KEY_LEFT : KEY_RIGHT,
                        l->command == GTRACE_UPPER_LIMIT ? 30 : gscr_cursor_step(held, 0));
    case KEY_UP:
    case KEY_DOWN:
      if (gsolv_is_analysis(l->command)) return kTraceGoOn;
      return next_graph(l, key);
    case KEY_EXE:
      return l->m->exe(l);
    default:
      return common_key(l, key);
  }
}
}  // namespace

GraphFuncTableEntry* trace_entry(const TraceLoop* l) { return graph_func_table(l->s) + l->index; }
// An analysis shows its answer whatever the readout setting: it is the output.
bool trace_readout_on(const TraceLoop* l) { return (l->s->readout & 3) != 0 || gsolv_is_analysis(l->command); }
bool trace_is_tangent(const TraceLoop* l) { return gscr_is_tangent_normal(l->command) != 0; }

uint16_t trace_place(TraceLoop* l) {
  const PlotWindow* p = &l->s->plot_window;
  int32_t column = l->cursor.x, row = l->cursor.y;
  // The single | makes both conversions run, so row is set even when x is already off the area.
  // Any nonzero flag then stops the guides and keeps EXE from storing the point.
  uint16_t out = graph_x_to_col(&l->x, p, &column, l->s->flags) | graph_y_to_row(&l->y, p, &row);
  l->cursor.x = static_cast<int16_t>(column);
  l->cursor.y = static_cast<int16_t>(row);
  l->cursor.out = out;
  return out;
}

// Takes a column of the graph area and adds the shift itself: column 100 in the right half is
// drawn at 292. A caller that adds x_shift first would shift twice.
void trace_mark_line(const TraceLoop* l, int32_t column, int style, int colour) {
  graph_draw_line_direct(column + l->x_shift, 3, column + l->x_shift, 189, style, 0, colour);
}

void trace_show_readout(TraceLoop* l) { gscr_show_trace_value(&l->rec, 1); }

void trace_redraw(TraceLoop* l) {
  GraphScreen* s = l->s;
  if ((s->flags & GSCR_HALF_WIDTH) && gscr_arrangement(s) >= 2)
    graph_pict_background_half(s, s->flags);
  else
    graph_refresh_screen(s);
  // The refresh above repaints the graph, so the line at the lower limit has to be drawn again.
  if (l->command == GTRACE_UPPER_LIMIT && l->lower_column >= 0)
    trace_mark_line(l, l->lower_column, kMarkStyle, l->desc->colour);
  if (!trace_readout_on(l)) {
    if (s->arrangement & 0x30) graph_show_formula(s, l->index, 1, 1);
    return;
  }
  // In the upper-limit phase the point's values are left out; trace_run shows the integral's value
  // there after a move.
  if (l->command != GTRACE_UPPER_LIMIT) trace_show_readout(l);
}

// Sets up the state, lets the mover choose the start point, then repeats draw, read, undo, handle
// until a key gives a result. Any result from handle_key writes the point back, but index and sub
// go back only with 0. A failed start returns before anything is written.
int trace_run(GraphScreen* s, int* index, int* sub, uint32_t command, GraphCursorDesc* desc, GscrTracePoint* point,
              const TraceMover* m) {
  TraceLoop l = {};
  l.s = s, l.desc = desc, l.m = m, l.command = command, l.index = *index, l.sub = *sub < 1 ? 1 : *sub;
  l.point = point;
  // -1 because 0 is a column: trace_redraw takes 0 or more as a lower limit already set.
  l.lower_column = -1;
  l.pick_start = s->zoom[0];
  const bool half = s->flags & GSCR_HALF_WIDTH;
  l.right = half ? 189 : 381;
  l.x_shift = (s->flags & GSCR_RIGHT_HALF) ? 192 : 0;
  // The record points into l itself, so it follows each change of the coordinates without copying.
  // For the same reason l must stay where it is; a copy's record would still point at the
  // original.
  l.rec.x = &l.x, l.rec.y = &l.y, l.rec.param = &l.t, l.rec.r = &l.r;
  l.rec.command = command;
  l.rec.type = trace_entry(&l)->type;
  // The derivative is shown only if arrangement bit 0x80 asks for it, and not while a lower limit
  // or a statistical graph is being picked.
  const bool no_derivative = command == GTRACE_LOWER_LIMIT || command == GTRACE_STAT_PICK;
  l.rec.derivative = !no_derivative && (s->arrangement & 0x80) ? 1 : 0;
  int result = m->start(&l);
  if (result != kTraceGoOn) return result;
  // Set only after the first start, which takes its coordinate from the caller's point; later
  // starts, from UP and DOWN, keep the current one.
  l.started = true;
  if (trace_readout_on(&l)) trace_show_readout(&l);
  if (s->arrangement & 0x30) graph_show_formula(s, l.index, 1, 1);

  static uint8_t band[kGscrBandBytes];  // the trace never nests
  for (;;) {
    // Saved before the hint, title and labels are drawn, so that restoring it after the key
    // removes what they put in the bottom rows.
    gscr_save_area(band);
    const int colour = cursor_colour(&l);
    if (gscr_guides_allowed(0, s) && l.cursor.out == 0) gscr_draw_guides(s, l.cursor.x, l.cursor.y, nullptr);
    if (gscr_coord_label_allowed(l.command, s)) gsolv_redraw_point_label(s, &l.rec, &l.cursor);
    int hint_flag = 0;
    if (gscr_hint_allowed(l.command, &hint_flag, 0, s)) gscr_show_hint(hint_flag, l.command);
    if ((!sketch_title(l.command) || gscr_arrangement(s) < 2) && !l.untitled) gscr_show_command_title(l.command, s);
    gsolv_line_across_window(l.command, &l.rec.slope1, &l.x, &l.y, s, s->colour);
    if (integral_phase(&l)) trace_mark_line(&l, l.cursor.x, kMarkStyle, kMarkColour);
    // A copy in screen columns. The erase after the key uses this same copy, so it hits the place
    // that was drawn.
    GraphCursor shown = l.cursor;
    shown.x = static_cast<int16_t>(shown.x + l.x_shift);
    gscr_draw_cursor(&shown, l.command, colour);
    if (fkey_top_menu() != fkey_level_base()) fkey_draw_bar();

    uint32_t key = 0;
    uint8_t held = 0;
    const bool typed = key_read(&key, 0, &held) == 1;
    gscr_refresh_func_flags(s);
    gscr_erase_cursor(&shown, l.command);
    gscr_restore_area(band);
    // Repeats the call made before the key with the same arguments, so it must come before
    // handle_key, which can change the point, the slope and the command.
    gsolv_line_across_window(l.command, &l.rec.slope1, &l.x, &l.y, s, s->colour);
    // The key is dropped here, and neither the point nor the index is written back.
    if (gscr_shift_menu_on_top()) return GLOOP_NOTHING;

    result = handle_key(&l, key, typed, held);
    if (result != kTraceGoOn) {
      if (result == 0) *index = l.index, *sub = l.sub;
      point->x = l.x, point->y = l.y, point->t = l.t;
      return result;
    }
    trace_redraw(&l);
    // Comes after trace_redraw, which would otherwise paint over the integral's display. A stop
    // from the preview leaves the caller's point as it was.
    if (l.command == GTRACE_UPPER_LIMIT && trace_readout_on(&l) &&
        (key == KEY_LEFT || key == KEY_RIGHT || key == KEY_SHIFT_LEFT || key == KEY_SHIFT_RIGHT)) {
      result = trace_integral_preview(&l);
      if (result != kTraceGoOn) return result;
    }
  }
}
