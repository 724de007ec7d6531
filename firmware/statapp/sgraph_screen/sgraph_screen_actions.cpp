// What the graph screen's keys start: a calculation on the graph's data,
// the graph-function list, zoom, sketch and the redraw, and the common
// follow-up of their answers.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/exam/exam.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/zoom/graph_zoom.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "firmware/statapp/sgraph_calc/sgraph_calc_screens.h"
#include "firmware/statapp/sgraph_choose/sgraph_choose.h"
#include "firmware/statapp/sgraph_funclist/sgraph_funclist.h"
#include "firmware/statapp/sgraph_screen/sgraph_screen.h"
#include "firmware/statapp/sgraph_screen/sgraph_screen_state.h"
#include "firmware/statapp/sgraph_valuecalc/sgraph_valuecalc.h"
#include "firmware/statgraph/cond/sgraph_draw.h"
#include "firmware/statgraph/state/sgraph_graph_state.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"
#include "registry/label_ids.h"

namespace {
// Carries out the actions behind the graph screen's keys and turns the answers of calculations,
// zoom and sketch into one decision: stay or end. A calculation first settles slot and data number
// and keeps them with the action index in g_sgraph_screen, from where the toggle shows a held
// result again. Zoom and sketch answers are translated by command_answer, and sgraph_follow_up
// then sets *end or leaves a key in handed_key for the next pass. Callers pass *end as 0, since
// the plain "stay" paths don't write it.
constexpr uint32_t kKeyCodeLow = 30000, kKeyCodeHigh = 30199;
constexpr uint32_t kTitleWords[3] = {1, 0, 0x700};
constexpr int kActionFirst = 37;

// The calculation codes of actions 37..62.
constexpr int kActionCodes[26] = {20, 19, 21, 9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                  -2, -2, -2, -2, -2, -2, -2, -2, -2, -2, 20, 25, 26};

SgraphScreenState& st() { return g_sgraph_screen; }
// Low byte first: the bytes 1, 0 read as 1, the value drawn() tests for.
uint16_t word(const uint8_t* p, int offset) { return static_cast<uint16_t>(p[offset] | p[offset + 1] << 8); }
bool drawn(const uint8_t* conds, int slot) { return word(sgraph_cond_of(conds, slot), kCondDraw) == 1; }

// The graph (or Bar data series) a calculation takes: 0 with the slot and
// data number, or the chooser's answer.
int choose(const uint8_t* conds, const uint8_t* extended, int* slot, int* data) {
  *data = 0;
  // A drawn Bar graph takes precedence: its slot is used and the question becomes which data
  // series, so slots 1 to 3 are not counted at all.
  const int bar = sgraph_find_drawn_type(conds, kSgBar);
  if (bar >= 0) {
    *slot = bar;
    const uint8_t* ex = sgraph_condex_of(extended, bar);
    int count = 0;
    // Without an extended record the count stays 0, so no chooser opens and data number 1 is
    // taken.
    for (int k = 0; k < 3; ++k)
      if (ex && word(ex, kCondExBarData1 + 2 * k) != 0) ++count;
    if (count > 1) {
      *data = 1;
      return sgraph_choose_graph_all(&st().screen, nullptr, ex, data);
    }
    *data = 1;
    return 0;
  }
  int count = 0;
  // Slot 4 is left out because it carries the functions drawn over the graphs. The first drawn
  // slot is kept as the answer or the chooser's starting value; with none drawn, the caller's slot
  // stands.
  for (int s = 1; s <= 3; ++s)
    if (drawn(conds, s)) {
      if (!count) *slot = s;
      ++count;
    }
  if (count > 1) return sgraph_choose_graph(&st().screen, conds, slot);
  return 0;
}

// The work lists go before the box opens, and the rebuild answer makes sgraph_follow_up end the
// screen.
int redraw_failed(int e) {
  sgraph_delete_stat_lists();
  if (e == ERR_EXAM_MODE)
    popup_stack_guard(0);
  else
    err_report(static_cast<uint32_t>(e));
  return kSgRebuild;
}

// The answers of the graph subsystem's zoom and sketch commands.
int command_answer(int r, uint8_t* conds, uint8_t* extended, bool redraw) {
  // Only the listed codes are translated. Anything else, such as a positive key code, passes
  // through for sgraph_follow_up to hand on.
  switch (r) {
    case 0:
      if (!redraw) return kSgCarryOn;
      if (const int e = sgraph_redraw_graphs(&st().screen, conds, extended)) return redraw_failed(e);
      return 0;
    case -14:
      return kSgRebuild;
    case -11:
      return kSgToggle;
    case -6:
      return kSgCarryOn;
    case -2:
      return kSgLeft;
    case -1:
      return kSgCancelled;
    default:
      return r;
  }
}

const char* sheet_name_or_empty(const uint8_t*) { return ""; }
}  // namespace

// FKEY_CTRL numbers arrive in the key loop as actions, while FKEY_SUBMENU and FKEY_REPLACE numbers
// are indexes into this array: X opens menu 5, and the next-page keys cycle 1, 2, 3, 1. Reordering
// the menus means renumbering these and sgraph_base_level.
const FkeyMenu kSgraphMenus[kSgOwnMenus] = {
    {{{LABEL_CALC, FKEY_SUBMENU, 1}, {LABEL_DEFG, FKEY_CTRL, 2}, {}, {}, {}, {}}},
    {{{LABEL_2_VAR, FKEY_CTRL, 39},
      {LABEL_X, FKEY_SUBMENU, 5},
      {LABEL_MED, FKEY_CTRL, 41},
      {LABEL_X2, FKEY_CTRL, 42},
      {LABEL_X3, FKEY_CTRL, 43},
      {LABEL_NEXT_PAGE, FKEY_REPLACE, 2}}},
    {{{LABEL_X4, FKEY_CTRL, 44},
      {LABEL_LOG, FKEY_CTRL, 45},
      {LABEL_EXP, FKEY_SUBMENU, 6},
      {LABEL_PWR, FKEY_CTRL, 47},
      {LABEL_SIN, FKEY_CTRL, 48},
      {LABEL_NEXT_PAGE, FKEY_REPLACE, 3}}},
    {{{LABEL_LGST, FKEY_CTRL, 49}, {}, {}, {}, {}, {LABEL_NEXT_PAGE, FKEY_REPLACE, 1}}},
    {{{LABEL_1_VAR, FKEY_CTRL, 37}, {}, {}, {}, {}, {}}},
    {{{LABEL_AX_B, FKEY_CTRL, 40}, {LABEL_A_BX, FKEY_CTRL, 61}, {}, {}, {}, {}}},
    {{{LABEL_AE_BX, FKEY_CTRL, 46}, {LABEL_AB_X, FKEY_CTRL, 62}, {}, {}, {}, {}}},
};

int sgraph_action_code(uint32_t action) {
  // Keeps the index within the table: action 39 gives index 2 and code 21, action 61 gives index
  // 24 and code 25, and 36, which a last_action of -1 leads to, gives -2.
  if (action < kActionFirst || action >= kActionFirst + 26) return -2;
  return kActionCodes[action - kActionFirst];
}

bool sgraph_pie_shown(const uint8_t* conds) { return sgraph_pie_drawn(conds) != 0; }

int sgraph_calc_action(uint32_t action, uint8_t* conds, uint8_t* extended, int* end) {
  int slot = 1, data = 0;
  const int c = choose(conds, extended, &slot, &data);
  if (c == -1) {
    *end = 1;
    return kSgCancelled;
  }
  // Another nonzero chooser answer keeps the screen and leaves the earlier calculation's record
  // untouched.
  if (c != 0) return 0;
  // Stored as an index, not an action: 39 is kept as 2, and both users of it add 37 again.
  st().last_action = static_cast<int>(action) - kActionFirst;
  st().chosen_slot = slot;
  st().chosen_data = data;
  // The leading 0 runs a new calculation; the toggle paths pass 1 to show the held one again.
  const int r = sgraph_graph_calc(0, sgraph_action_code(action), &st().screen, slot, conds, extended, data);
  // Back on the screen the menus start again from the level's base.
  fkey_show_level_base();
  if (r == kSgDraw || r == kSgToggle) {
    st().result_held = 1;
    return 0;
  }
  // A refusal drops the held result, so the toggle key leaves the screen instead of showing it.
  if (r == kCalcRefused) {
    st().result_held = 0;
    return 0;
  }
  if (r == kSgRebuild || r == kSgCancelled || r == kSgLeft || r == kSgReported) {
    *end = 1;
    return r;
  }
  return 0;
}

int sgraph_func_list_key(uint8_t* conds, int* end) {
  disp_fill_rows(0, palette_colour(7));
  int changed = 0;
  const int r = g_setup_record[SETUP_INPUT_MODE] == 1 ? sgraph_func_list_b(&st().screen, &changed)
                                                      : sgraph_func_list_a(&st().screen, &changed);
  if (r == kFuncListFailed || r == kFuncListQuit) {
    *end = 1;
    return r == kFuncListFailed ? kSgReported : kSgCancelled;
  }
  // Slot 4 has to be switched on here, as sgraph_redraw_graphs draws the functions only when that
  // slot is set to draw.
  if (r == 0) sgraph_enable_slot4(conds);
  return 0;
}

int sgraph_follow_up(int answer, uint8_t* conds, uint8_t* extended, int* end) {
  fkey_show_level_base();
  if (answer == kSgToggle) {
    disp_status_state(3, st().status_word, nullptr, nullptr);
    sbar_mark_dirty();
  }
  uint32_t words[3] = {kTitleWords[0], kTitleWords[1], kTitleWords[2]};
  disp_status_title(2, sheet_name_or_empty(conds), words);
  if (answer == kSgRebuild || answer == kSgCancelled || answer == kSgLeft) {
    *end = 1;
    return answer;
  }
  if (answer == kSgToggle) {
    *end = 1;
    // With a result held, the toggle shows it again instead of leaving; *end is taken back only if
    // that display answers draw or toggle.
    if (!st().result_held) return kSgToggle;
    const int code = sgraph_action_code(static_cast<uint32_t>(st().last_action + kActionFirst));
    const int r = sgraph_graph_calc(1, code, &st().screen, st().chosen_slot, conds, extended, st().chosen_data);
    if (r == kSgDraw || r == kSgToggle) {
      *end = 0;
      return 0;
    }
    return r;
  }
  // A positive answer is a key the sub-screen did not use, and the next pass acts on it before
  // reading a new one. Codes 30000 to 30199 are dropped: 40 is handed on, 30100 is not.
  const auto key = static_cast<uint32_t>(answer);
  if (answer > 0 && !(key >= kKeyCodeLow && key <= kKeyCodeHigh)) st().handed_key = key;
  return 0;
}

// Later steps still run after an error, and the first nonzero code is the one returned.
int sgraph_redraw_graphs(GraphScreen* s, uint8_t* conds, uint8_t* extended) {
  int first = 0;
  // The view window set-up is skipped only when both hold: the app is @PICTPLT and the screen is
  // half width.
  if (!(kern_is_current_app("@PICTPLT") && (s->flags & GSCR_HALF_WIDTH))) first = vwin_setup(s, 1);
  // The two hold calls bracket graph_draw_screen and must stay paired around it.
  sgraph_hold_display_options(conds, 0);
  const int drawn_screen = graph_draw_screen(s);
  sgraph_hold_display_options(conds, 1);
  if (!first) first = drawn_screen;
  graph_refresh_screen(s);
  const int e = sgraph_draw_graphs(s, conds, extended);
  if (!first) first = e;
  // The functions over the statistical graphs go with every redraw.
  if (drawn(conds, 4)) {
    const int f = sgraph_draw_stat_funcs(s);
    if (!first) first = f;
    graph_refresh_screen(s);
  }
  return first;
}

int sgraph_zoom(uint32_t key, uint8_t* conds, uint8_t* extended) {
  fkey_show_level_base();
  // Zoom runs on its own menu level, closed again before the answer is handled, so a redraw or
  // error box comes after the level is gone.
  fkey_open_level(kSgShiftMenu);
  const int r = graph_zoom_entry(&st().screen, key);
  fkey_close_level();
  // In @PICTPLT a zoom answering 0 is not followed by a redraw here; command_answer then returns
  // kSgCarryOn.
  const bool redraw = !(r == 0 && kern_is_current_app("@PICTPLT"));
  return command_answer(r, conds, extended, redraw);
}

int sgraph_sketch(uint32_t key, uint8_t* conds) {
  fkey_show_level_base();
  // The extended records come from the state, so sgraph_graph_screen must have stored them before
  // a sketch key arrives.
  uint8_t* extended = st().extended;
  int answer = 0;
  // Clearing needs no sketch command: redrawing the screen and graphs removes what was sketched.
  if (key == KEY_SKETCH_CLS) {
    gscr_boxzoom_delete();
    const int e = sgraph_redraw_graphs(&st().screen, conds, extended);
    answer = e ? redraw_failed(e) : kSgCarryOn;
  } else {
    fkey_open_level(kSgShiftMenu);
    const int r = graph_sketch_entry(&st().screen, key);
    fkey_close_level();
    answer = command_answer(r, conds, extended, true);
  }
  return answer;
}
