// The graph choice loop on the statistical graph screen.
#include "firmware/statapp/sgraph_choose/sgraph_choose.h"

#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/statapp/sgraph_trace/sgraph_trace.h"
#include "firmware/statapp/sgraph_valuecalc/sgraph_valuecalc.h"
#include "firmware/statgraph/choose/sgraph_cursor_point.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/services/sgraph_services.h"
#include "registry/message_ids.h"

namespace {
constexpr uint16_t kChoiceMask = 0xE7;
constexpr int32_t kLastRow = 189, kRightHalf = 192;
constexpr int kBlack = 0;
constexpr int kFunctionsSlot = 4;
// The function screen: where its cursor starts, the curve count that makes
// it wait for a key, and its answers.
constexpr int32_t kMiddleColumn = 192;
constexpr int kSeveralCurves = 2;
constexpr int kFunctionChosen = -12, kFunctionRebuild = -14;

bool series_present(const uint8_t* ex, int k) { return ex && sgraph_rec_word(ex, kCondExBarData1 + 2 * (k - 1)) != 0; }

// The next drawn slot in first..last (wrapping), or the current one.
int step_slot(const uint8_t* conds, int slot, int step, int first, int last) {
  const int span = last - first + 1;
  int s = slot;
  for (int n = 0; n < span; ++n) {
    s = first + ((s - first + step) % span + span) % span;
    if (sgraph_slot_drawn(conds, s)) return s;
  }
  return slot;
}

int step_series(const uint8_t* ex, int k, int step) {
  int s = k;
  for (int n = 0; n < 3; ++n) {
    s = 1 + ((s - 1 + step) % 3 + 3) % 3;
    if (series_present(ex, s)) return s;
  }
  return k;
}

// The cursor of the current choice; out set when it cannot be shown.
void place_cursor(GraphScreen* screen, const uint8_t* conds, const uint8_t* bar_ex, int choice, GraphCursor* c) {
  int32_t column = -1, row = -1;
  bool box = false;
  if (conds) {
    const uint8_t* cond = sgraph_cond_of(conds, choice);
    sgraph_graph_cursor_point(cond, screen, choice, &column, &row);
    const uint16_t type = sgraph_rec_word(cond, kCondType);
    box = type == kSgMedBox || type == kSgMedBoxOutliers;
  } else {
    sgraph_bar_cursor_point(bar_ex, screen, choice, &column, &row);
  }
  c->out = 1;
  if (column < 0 || row < 0 || row > kLastRow) return;
  if (box) row *= kBoxCursorRowFactor;
  c->x = static_cast<int16_t>(column + ((screen->flags & GSCR_RIGHT_HALF) ? kRightHalf : 0));
  c->y = static_cast<int16_t>(row);
  c->out = 0;
}

// What the function screen's answer means for the choice: the chosen
// function's number, the walk on past slot 4, or the choice left. A key
// that is no choice (AC, a command) leaves as EXIT does.
int function_answer(int r, GraphScreen* screen, int index) {
  switch (r) {
    case kFunctionChosen: {
      const GraphFuncTableEntry* t = graph_func_table(screen);
      return t ? static_cast<int>(t[index].number) : kChoiceExit;
    }
    case kPastFirstFunction:
    case kPastLastFunction:
    case kChoiceNoFunction:
    case kChoiceQuit:
      return r;
    case kFunctionRebuild:
      return kChoiceRebuild;
    default:
      return kChoiceExit;
  }
}

// Whether a drawn graph function may be chosen for FORMAT.
bool function_to_format(GraphScreen* screen) {
  SgraphValueTable table;
  int index = 0;
  const bool found =
      sgraph_value_table_begin(&table, screen) > 0 && sgraph_first_value_function(screen, &index, KEY_FORMAT) == 0;
  sgraph_value_table_end(&table);
  return found;
}

void show_name(const uint8_t* conds, int choice) {
  if (!conds)
    sgraph_draw_name(MSG_DATA_1468, choice, kBlack);
  else if (choice == 0)
    sgraph_draw_name(MSG_REGRESSION, -1, kBlack);
  else
    sgraph_draw_name(MSG_STAT_GRAPH, choice, kBlack);
}

// The loop itself; conds null chooses a Bar series. first..last: the slots
// walked.
int choose(GraphScreen* screen, const uint8_t* conds, const uint8_t* bar_ex, int* choice, int first, int last) {
  const FkeyMenu* saved_menu = fkey_menu_record(0);
  const uint16_t saved_mask = g_fkey_family_disable;
  g_fkey_family_disable = kChoiceMask;
  static const FkeyMenu kEmpty{};
  fkey_set_menu(0, &kEmpty);
  fkey_open_level(0);
  const bool leftright = !conds && bar_ex && bar_ex[kCondExBarDirection] != 0;
  int answer = kChoiceExit;
  for (;;) {
    graph_refresh_screen(screen);
    GraphCursor cursor{};
    place_cursor(screen, conds, bar_ex, *choice, &cursor);
    show_name(conds, *choice);
    if (fkey_top_menu() != fkey_level_base()) fkey_draw_bar();
    if (!cursor.out) gscr_draw_cursor(&cursor, KEY_TRACE, kBlack);
    uint32_t key = 0;
    const bool typed = key_read(&key, 0, nullptr) == 1;
    if (!cursor.out) gscr_erase_cursor(&cursor, KEY_TRACE);
    if (typed) continue;
    if (key == KEY_EXE) {
      answer = kChoiceMade;
      break;
    }
    if (key == KEY_EXIT || key == KEY_QUIT) {
      answer = key == KEY_EXIT ? kChoiceExit : kChoiceQuit;
      break;
    }
    const uint32_t back = leftright ? KEY_LEFT : KEY_UP, forth = leftright ? KEY_RIGHT : KEY_DOWN;
    if (key != back && key != forth) continue;
    const int step = key == back ? -1 : 1;
    *choice = conds ? step_slot(conds, *choice, step, first, last) : step_series(bar_ex, *choice, step);
    if (!conds || *choice != kFunctionsSlot) continue;
    // Slot 4: the cursor moves over the functions; past the first it goes
    // on to slot 3 and down, past the last to slot 0 and up, and with none
    // to choose on in the key's direction.
    const int r = sgraph_choose_function(screen, key);
    if (r != kPastFirstFunction && r != kPastLastFunction && r != kChoiceNoFunction) {
      answer = r;
      break;
    }
    const int onward = r == kPastFirstFunction ? -1 : r == kPastLastFunction ? 1 : step;
    *choice = step_slot(conds, kFunctionsSlot, onward, first, last);
    if (*choice == kFunctionsSlot) break;
  }
  fkey_close_level();
  fkey_set_menu(0, saved_menu);
  g_fkey_family_disable = saved_mask;
  return answer;
}
}  // namespace

int sgraph_choose_function(GraphScreen* screen, uint32_t key) {
  SgraphValueTable table;
  int index = 0;
  int answer = kChoiceNoFunction;
  if (sgraph_value_table_begin(&table, screen) > 0 && sgraph_first_value_function(screen, &index, KEY_FORMAT) == 0) {
    // Entered going up, the cursor starts on the last function.
    if (key == KEY_UP)
      while (sgraph_move_value_function(screen, &index, KEY_DOWN, KEY_FORMAT) == 0) {
      }
    BcdReal x{};
    sgraph_svc_col_to_x(screen, kMiddleColumn, &x);
    const int r = sgraph_func_value_screen(KEY_FORMAT, &index, screen, &x, kSeveralCurves);
    answer = function_answer(r, screen, index);
  }
  sgraph_value_table_end(&table);
  return answer;
}

int sgraph_choose_graph(GraphScreen* screen, const uint8_t* conds, int* slot) {
  return choose(screen, conds, nullptr, slot, 1, 3);
}

int sgraph_choose_graph_all(GraphScreen* screen, const uint8_t* conds, const uint8_t* bar_ex, int* choice) {
  if (!conds) {
    if (*choice < 1 || *choice > 3 || !series_present(bar_ex, *choice)) *choice = step_series(bar_ex, 0, 1);
    return choose(screen, nullptr, bar_ex, choice, 1, 3);
  }
  return choose(screen, conds, nullptr, choice, 0, kFunctionsSlot);
}

int sgraph_choose_format_graph(GraphScreen* screen, const uint8_t* conds, int* slot) {
  int count = 0;
  *slot = -1;
  for (int s = 0; s <= kFunctionsSlot; ++s)
    if (sgraph_slot_drawn(conds, s)) {
      if (*slot < 0) *slot = s;
      ++count;
    }
  if (count <= 1) return 0;
  // With one other drawn slot and no function FORMAT may take, that slot
  // is taken without a question.
  if (count == 2 && sgraph_slot_drawn(conds, kFunctionsSlot) && !function_to_format(screen)) return 0;
  return sgraph_choose_graph_all(screen, conds, nullptr, slot);
}
