// The value calculation on the graph functions drawn with the statistical
// graphs (slot 4): one function at a time, UP and DOWN to the others.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/statapp/sgraph_valuecalc/sgraph_valuecalc.h"
#include "firmware/statapp/sgraph_valuecalc/value_keys.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/statgraph/services/sgraph_services.h"
#include "firmware/statgraph/shared/sgraph_shared.h"
#include "registry/error_codes.h"

namespace {
// Shows one graph function at a time with its value at X, and moves between the functions with UP
// and DOWN. sgraph_value_functions brackets the work with a temporary function table, picks the
// entry to start on and translates the screen's internal answers into those of the ring.
// sgraph_func_value_screen draws, reads keys and calls the X entry; the caller's index and X are
// changed in place as the user moves or types.
constexpr int32_t kMiddleColumn = 192;
// Answers of the function screen before they are mapped.
constexpr int kPastFirst = 42, kPastLast = 43, kExit = -2, kQuit = -1, kToggle = -11, kChoice = -12;
constexpr int kRebuild = -14, kRefused = -6, kNotCalculated = 0;
// Entries the search admits: any flag of the low 16 bits, none refused.
constexpr uint32_t kInclude = 0xFFFF, kExclude = 0;
constexpr uint32_t kCalculated = 0x100, kNotOfX = 0x800;

GraphFuncTableEntry* entry_at(GraphScreen* screen, int index) {
  GraphFuncTableEntry* t = graph_func_table(screen);
  // An entry with style 0 counts as empty, like an index outside the table; both give null, which
  // the searches take as the end of the table.
  return t && index >= 0 && index < kGraphTableMax && t[index].style != 0 ? &t[index] : nullptr;
}
// The value calculation takes any function; a choice for a command takes
// those the command works on.
bool admitted(const GraphFuncTableEntry& e, int mode) {
  // Other modes leave the decision to the eligibility test of the command whose number is the
  // mode.
  if (mode != kValueCalcMode) return gscr_entry_eligible(&e, static_cast<uint32_t>(mode));
  return (e.type & kInclude) && !(e.type & kExclude);
}

BcdReal real_of(const CalcValue& v) {
  BcdReal r;
  for (int k = 0; k < 12; ++k) r.bytes[k] = v.b[k];
  return r;
}

// The function and its value at x drawn: 0 with the cursor, or the
// evaluation's code (shown).
int show(GraphScreen* screen, int index, const BcdReal& x, bool entered, GraphCursor* cursor) {
  graph_refresh_screen(screen);
  // The formula is left out only when X was typed and SETUP_GRAPH_FUNC is set; a function just
  // moved to always shows it.
  if (!(entered && g_setup_record[SETUP_GRAPH_FUNC])) graph_show_formula(screen, index, 1, 0);
  GraphFuncTableEntry* e = entry_at(screen, index);
  CalcValue y{};
  // An entry that has vanished is reported as a syntax error and not evaluated.
  const int code = e ? graph_eval_func_at(&x, &y, screen, e, 1) : ERR_SYNTAX;
  if (code) {
    err_report(static_cast<uint32_t>(code));
    return code;
  }
  int32_t column = -1, row = -1;
  const BcdReal yr = real_of(y);
  // Without a usable Y or a place on the screen both positions are -1, never just one of them.
  if (reg::is_error(yr) || sgraph_x_to_col(screen, &x, &column) || sgraph_svc_y_to_row(screen, &yr, &row))
    column = row = -1;
  sgraph_value_place_cursor(screen, column, row, cursor);
  return 0;
}
}  // namespace

int sgraph_first_value_function(GraphScreen* screen, int* index, int mode) {
  // The flags are brought up to date before the search, since admitted decides by them.
  gscr_refresh_func_flags(screen);
  int graphs = 0;
  graph_count_graphs(screen, &graphs);
  for (int i = 0; i < kGraphTableMax; ++i) {
    const GraphFuncTableEntry* e = entry_at(screen, i);
    // The entries lie without gaps, so the first empty one ends the search.
    if (!e) break;
    if (admitted(*e, mode)) {
      *index = i;
      return 0;
    }
  }
  return 1;
}

int sgraph_move_value_function(GraphScreen* screen, int* index, uint32_t key, int mode) {
  // Any key other than UP searches downwards; sgraph_value_functions relies on this only with
  // KEY_DOWN.
  const int step = key == KEY_UP ? -1 : 1;
  // The search steps over entries that are not admitted and writes *index only on success, so
  // after a 1 the caller is still on its old function.
  for (int i = *index + step; i >= 0 && i < kGraphTableMax; i += step) {
    const GraphFuncTableEntry* e = entry_at(screen, i);
    if (!e) break;
    if (admitted(*e, mode)) {
      *index = i;
      return 0;
    }
  }
  return 1;
}

int sgraph_func_value_screen(int mode, int* index, GraphScreen* screen, BcdReal* x, int count) {
  // The X on entry is kept because moving past either end gives it back to the caller instead of
  // the last typed one.
  const BcdReal start = *x;
  bool entered = false;
  for (;;) {
    GraphCursor cursor;
    if (const int code = show(screen, *index, *x, entered, &cursor)) return code;
    bool redraw = false;
    while (!redraw) {
      // With a single curve the preset EXE opens the X entry at once, and again after each result
      // is drawn.
      uint32_t key = KEY_EXE;
      int read = 0;
      if (count != 1) read = sgraph_value_read_key(&cursor, &key);
      if (read < 0) return kRefused;
      if (read == 1 && !sgraph_key_starts_input(key)) continue;
      if (read == 1 || key == KEY_XTHETAT || key == KEY_EXE) {
        // For a command the key means that this function is chosen, so no X is asked for.
        if (mode != kValueCalcMode) return kChoice;
        const int r = sgraph_func_value_enter_x(mode, x, screen, *index, read == 1 ? key : 0);
        // Only leaving the entry ends the screen. After an accepted X the loop draws the function
        // again at the new value.
        if (r == kExit) return kExit;
        entered = true;
        redraw = true;
        continue;
      }
      switch (key) {
        case KEY_UP:
        case KEY_DOWN: {
          if (g_setup_record[SETUP_GRAPH_FUNC] == 1) graph_refresh_screen(screen);
          // Past the last function of that direction the answer tells the ring which way to go on.
          if (sgraph_move_value_function(screen, index, key, mode)) {
            *x = start;
            return key == KEY_UP ? kPastFirst : kPastLast;
          }
          const GraphFuncTableEntry* e = entry_at(screen, *index);
          // The index has already moved here. The new function needs flag 0x100 and must not have
          // 0x800: a type of 0x101 is shown, 0x901 ends the screen.
          if (!e || !(e->type & kCalculated) || (e->type & kNotOfX)) return kNotCalculated;
          // A typed X is not carried over; the next function starts at the middle column.
          sgraph_svc_col_to_x(screen, kMiddleColumn, x);
          entered = false;
          redraw = true;
          continue;
        }
        case KEY_EXIT:
          return kExit;
        case KEY_QUIT:
          return kQuit;
        case KEY_AC:
          return KEY_AC_BREAK;
        case KEY_GRAPH_TABLE:
          return kToggle;
        default:
          break;
      }
      switch (sgraph_value_common_key(key, screen)) {
        case ValueKeyAction::go_on:
          continue;
        case ValueKeyAction::redraw:
          redraw = true;
          continue;
        case ValueKeyAction::vwin_done:
        case ValueKeyAction::setup_done:
          return kRebuild;
        case ValueKeyAction::not_mine:
          break;
      }
      // Keys on the ignore list keep the cursor waiting; the rest go to the caller as their own
      // code.
      if (sgraph_value_key_ignored(key)) continue;
      return static_cast<int>(key);
    }
  }
}

int sgraph_value_functions(GraphScreen* screen, BcdReal* x, int direction, int count) {
  SgraphValueTable table;
  int answer = 0;
  int index = 0;
  bool shown = false;
  // A table without entries or without an admitted one leaves shown false, which later becomes the
  // answer 0.
  if (sgraph_value_table_begin(&table, screen) > 0 && sgraph_first_value_function(screen, &index) == 0) {
    // Coming backwards the last function is the one entered.
    if (direction == kValuePrevious)
      while (sgraph_move_value_function(screen, &index, KEY_DOWN) == 0) {
      }
    // The refresh comes after the temporary table is in place, so that the first function is shown
    // over a fresh picture.
    graph_refresh_screen(screen);
    answer = sgraph_func_value_screen(kValueCalcMode, &index, screen, x, count);
    shown = true;
  }
  // The record's own table has to be put back on both paths, whether or not a function was shown,
  // and before any return.
  sgraph_value_table_end(&table);
  // This 0 means nothing was shown and lets the ring go on. A 0 from the screen itself is mapped
  // to kValueNothing below, so the two do not mix.
  if (!shown) return 0;
  switch (answer) {
    case kRebuild:
      return kValueRebuild;
    case -13:
    case kToggle:
      return kValueToggle;
    case kRefused:
    case kNotCalculated:
      return kValueNothing;
    case kExit:
      return kValueLeft;
    case kQuit:
      return kValueQuit;
    case kPastFirst:
      return kValuePrevious;
    case kPastLast:
      return kValueNext;
    default:
      // Evaluation codes and unclaimed keys need no mapping and pass through.
      return answer;
  }
}
