// One graph's trace: the cursor on the traced element, a key a pass, the
// element, Pie row or Bar series moved by the cursor keys.
#include <strings.h>

#include <cstring>

#include "firmware/exam/exam.h"
#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/run/background_setting.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/trace/trace_readout.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "firmware/statapp/sgraph_shared/stat_picture_keys.h"
#include "firmware/statapp/sgraph_trace/sgraph_trace.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/bar/sgraph_bar.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/pictplot/markers/pplot_draw.h"
#include "firmware/statgraph/pie/sgraph_pie.h"
#include "firmware/statgraph/services/sgraph_services.h"
#include "firmware/statgraph/trace/sgraph_trace_points.h"

namespace {
// Runs the trace as a loop of full passes over the caller's SgraphTraceState. Each pass works out
// the traced point from that state and draws it, lays the cursor over a saved copy of the picture,
// waits for a key, and puts the picture back before the key is acted on. A key either changes the
// state and lets the next pass show the result, or yields an answer that ends the loop. The state
// outlives the loop, so the caller can carry the traced x to another graph.
constexpr int kLeft = -21, kQuit = -22, kToggle = -23, kPrevious = -24, kNext = -25, kRebuild = -27;
// kGoOn (1) is the one value that keeps the loop running, so no answer may equal it; 0 is an
// answer too, given by FORMAT after an error box.
constexpr int kCarryOn = -30, kProgramExe = -12, kGoOn = kTraceGoOn;
constexpr uint32_t kKeyCodeLow = 30000, kKeyCodeHigh = 30199;
constexpr int32_t kColumnStep = 3, kFirstColumn = 3, kLastColumn = 381, kLastHalfColumn = 189, kLastRow = 189;
constexpr uint16_t kScreenFill = 0xFFDF;
constexpr uint8_t kPlotModeBits = 0x0C;

bool horizontal_bar(const uint8_t* extended, int slot) {
  const uint8_t* ex = sgraph_condex_of(extended, slot);
  return ex && ex[kCondExBarDirection] == 1;
}

// EXE ends the trace only for graphs drawn from Rov-Uvudov or a program.
bool program_folder() {
  return strcasecmp(g_kern_app_folder, "@ROVUV") == 0 ||  // ascii: app folder name
         strcasecmp(g_kern_app_folder, "@PROG") == 0;     // ascii: app folder name
}

// Stops at both ends without wrapping: with a count of 5, a step on from 5 stays at 5 and a step
// back from 1 stays at 1.
void step_index(SgraphTraceState* st, uint32_t count, bool back) {
  if (back) {
    if (st->index > 1) --st->index;
  } else if (st->index < count) {
    ++st->index;
  }
}

// The column is clamped before x is derived from it, so the two agree: from 380 a step right gives
// 383, cut to 381, and x is that of column 381.
void step_column(GraphScreen* screen, SgraphTraceState* st, bool back) {
  st->column = back ? st->column - kColumnStep : st->column + kColumnStep;
  if (st->column < kFirstColumn) st->column = kFirstColumn;
  // A split Picture Plot layout traces the left half.
  const int32_t last = sgraph_trace_pplot_layout() != 0 ? kLastHalfColumn : kLastColumn;
  if (st->column > last) st->column = last;
  sgraph_svc_col_to_x(screen, st->column, &st->x);
}

// Draws the pass: the element's position, the cursor's place, the name and
// values, or the Pie chart's value list with the selection.
void draw_pass(GraphScreen* screen, uint8_t* conds, uint8_t* extended, SgraphTraceState* st, GraphCursor* cursor) {
  const int slot = st->slot;
  const uint16_t type = sgraph_slot_type(conds, slot);
  cursor->out = 1;
  if (type == kSgPie) {
    const uint8_t* ex = sgraph_condex_of(extended, slot);
    sgraph_trace_pie_list(screen, ex, slot, st->pie_first, st->pie_row);
    int32_t column = -1, row = -1;
    // Row 0 means no selection. The column starts at -1, so the cursor stays hidden unless the
    // call both succeeds and supplies a place.
    if (st->pie_row && sgraph_pie_edge_point(&column, &row, st->pie_row, ex) == 0 && column >= 0) {
      cursor->x = static_cast<int16_t>(column);
      cursor->y = static_cast<int16_t>(row);
      cursor->out = 0;
    }
    st->cursor_state = cursor->out ? kTraceCursorHidden : 0;
    return;
  }
  graph_refresh_screen(screen);
  SgraphTracePoint p{};
  p.x = st->x;
  const bool curve = sgraph_trace_is_curve(type);
  const int e = sgraph_trace_point(slot, sgraph_cond_of(conds, slot), extended, st->series, screen, st->index, &p);
  // Turning the code into an error number in both values makes the test below hide the cursor
  // while the value lines are still drawn.
  if (e) p.x = p.y = reg::error(static_cast<uint16_t>(e));
  if (curve) {
    if (p.row >= 0) p.column = st->column;
  } else {
    // A discrete element supplies its own x, kept so that a move to another graph can look for the
    // element nearest to it. A curve works the other way round: its x comes from the column.
    st->x = p.x;
  }
  // An error element hides the cursor; its values read "ERROR".
  const bool shown = p.column >= 0 && p.row >= 0 && p.row <= kLastRow && !reg::is_error(p.x) && !reg::is_error(p.y);
  st->cursor_state = shown ? 0 : kTraceCursorHidden;
  if (shown) {
    // Point columns count from the left edge of their half, so on the right half column 100 is
    // drawn at 292.
    const int shift = (screen->flags & GSCR_RIGHT_HALF) ? 192 : 0;
    cursor->x = static_cast<int16_t>(p.column + shift);
    cursor->y = static_cast<int16_t>(p.row);
    cursor->out = 0;
  }
  sgraph_trace_show(screen, *st, conds, extended, p.x, p.y);
}

// The answers of the two dialogs read in opposite ways: here a non-zero result keeps the trace
// going, while in setup() a non-zero result is what asks for the rebuild.
int vwin() {
  disp_fill_rows(0, kScreenFill);
  if (popup_vwin_memory(0) != 0) return kGoOn;
  gscr_clear_state_items();
  return kRebuild;
}

int setup() {
  char folder[9];
  // Copies all nine bytes and then forces the last to zero, so the name passed on is terminated
  // and has at most eight characters.
  std::memcpy(folder, g_kern_app_folder, sizeof folder);
  folder[8] = 0;
  return pict_background_setting(folder) != 0 ? kRebuild : kGoOn;
}

// Acts on a key: kGoOn, or the trace's answer.
int act(GraphScreen* screen, uint8_t* conds, uint8_t* extended, SgraphTraceState* st, uint32_t count, uint32_t key) {
  const uint16_t type = sgraph_slot_type(conds, st->slot);
  const bool curve = sgraph_trace_is_curve(type), pie = type == kSgPie, bar = type == kSgBar;
  const bool hbar = bar && horizontal_bar(extended, st->slot);
  switch (key) {
    case KEY_LEFT:
    case KEY_RIGHT: {
      const bool back = key == KEY_LEFT;
      // A Pie chart keeps its band: the pass shows the whole chart again.
      if (pie) {
        sgraph_trace_pie_move(&st->pie_row, &st->pie_first, count, back);
        return kGoOn;
      }
      sgraph_trace_clear_band();
      if (curve) {
        step_column(screen, st, back);
      } else if (hbar) {
        // In a horizontal Bar graph LEFT and RIGHT change the series and UP and DOWN the element;
        // in a vertical one the roles are swapped.
        st->series = sgraph_bar_next_series(st->series, back ? 0 : 1, sgraph_condex_of(extended, st->slot));
      } else {
        step_index(st, count, back);
      }
      return kGoOn;
    }
    case KEY_UP:
    case KEY_DOWN: {
      const bool up = key == KEY_UP;
      if (pie) {
        sgraph_trace_pie_move(&st->pie_row, &st->pie_first, count, up);
        return kGoOn;
      }
      if (bar) {
        sgraph_trace_clear_band();
        if (hbar)
          step_index(st, count, up);
        else
          st->series = sgraph_bar_next_series(st->series, up ? 0 : 1, sgraph_condex_of(extended, st->slot));
        return kGoOn;
      }
      // Reached only by types other than Pie and Bar, whose UP and DOWN stay within the graph. The
      // caller picks the neighbouring graph and starts a new loop for it.
      return up ? kPrevious : kNext;
    }
    case KEY_EXE:
      return program_folder() ? kProgramExe : kGoOn;
    case KEY_EXIT:
      return kLeft;
    case KEY_AC_BREAK:
      return static_cast<int>(KEY_AC_BREAK);
    case KEY_QUIT:
      return kQuit;
    case KEY_F1:
      return sgraph_trace_in_pplot() ? kCarryOn : kGoOn;
    case KEY_VWIN:
      // Inside Picture Plot the key itself becomes the answer, leaving the work to the caller; SET
      // UP and the toggle key are treated alike.
      return sgraph_trace_in_pplot() ? static_cast<int>(key) : vwin();
    case KEY_SETUP:
      return sgraph_trace_in_pplot() ? static_cast<int>(key) : setup();
    case KEY_GRAPH_TABLE:
      return sgraph_trace_in_pplot() ? static_cast<int>(key) : kToggle;
    case KEY_FORMAT:
      // FORMAT shares the value kGoOn through kTraceGoOn, so its result passes straight through: 1
      // continues, while 0 or 102 ends the trace.
      return sgraph_trace_format(screen, conds, extended, st);
    case KEY_TRACE:
      if (pie) {
        graph_refresh_screen(screen);
        fkey_draw_bar();
      }
      return kCarryOn;
    case KEY_PICT_STORE:
    case KEY_PICT_RECALL:
    case KEY_PICT_MEMORY:
    case KEY_PICT_OPEN:
    case KEY_PICT_OPEN_PICT:
    case KEY_PICT_SAVE_AS:
      // Picture memories; choose and load a picture file, or save the
      // screen as one.
      stat_graph_picture_key(screen, key);
      if (key == KEY_PICT_RECALL) graph_refresh_screen(screen);
      return kGoOn;
    case KEY_EXAM_LOCKED:
      popup_stack_guard(0);
      return kGoOn;
    default:
      // Codes 30000 to 30199 without a case above are ignored, as is 0. Any other code ends the
      // trace and is handed back to be run next, so 30199 stays here and 30200 leaves.
      if (key == 0 || (key >= kKeyCodeLow && key <= kKeyCodeHigh)) return kGoOn;
      return static_cast<int>(key);
  }
}

// The Pie chart's value list without a selection, as the graph screen
// shows it.
void leave_pie(GraphScreen* screen, uint8_t* conds, uint8_t* extended, const SgraphTraceState& st) {
  if (sgraph_slot_type(conds, st.slot) != kSgPie) return;
  sgraph_trace_pie_list(screen, sgraph_condex_of(extended, st.slot), st.slot, st.pie_first, 0);
}
}  // namespace

int sgraph_trace_loop(GraphScreen* screen, uint8_t* conds, uint8_t* extended, SgraphTraceState* state, uint32_t count) {
  static uint8_t band[kGscrBandBytes];  // the trace never nests
  int answer = kGoOn;
  while (answer == kGoOn) {
    // Picture Plot sets the traced point of a Scatter graph apart.
    if (sgraph_trace_in_pplot() && sgraph_slot_type(conds, state->slot) == kSgScatter) {
      pplot_show_trace_point(static_cast<int>(state->index), 1);
      screen->arrangement = static_cast<uint8_t>(screen->arrangement & ~kPlotModeBits);
    }
    GraphCursor cursor{};
    draw_pass(screen, conds, extended, state, &cursor);
    // Must come after the pass is drawn and before the cursor is, so that the restore below brings
    // back the picture without the cursor.
    gscr_save_area(band);
    if (!cursor.out) gscr_draw_cursor(&cursor, KEY_TRACE, 0);
    if (fkey_top_menu() != fkey_level_base()) fkey_draw_bar();
    uint32_t key = 0;
    const bool typed = key_read(&key, 0, nullptr) == 1;
    if (!cursor.out) gscr_erase_cursor(&cursor, KEY_TRACE);
    gscr_restore_area(band);
    // Checked before the key is looked at: with the SHIFT menu on top the trace ends and the key
    // just read is not acted on.
    if (gscr_shift_menu_on_top()) {
      answer = kCarryOn;
      break;
    }
    // A result of 1 from key_read bypasses act(); the answer is still kGoOn, so a new pass is
    // drawn from the unchanged state.
    if (typed) continue;
    answer = act(screen, conds, extended, state, count, key);
  }
  // Every point again, none set apart.
  if (sgraph_trace_in_pplot()) pplot_show_trace_point(static_cast<int>(state->index), 0);
  // Runs for whatever answer ended the loop, so a Pie chart loses its highlighted row but keeps
  // its scroll position.
  leave_pie(screen, conds, extended, *state);
  state->cursor_state = kTraceCursorHidden;
  return answer;
}
