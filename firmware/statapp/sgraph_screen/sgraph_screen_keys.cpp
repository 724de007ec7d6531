// The graph screen's set-up, key loop and end: menus by the drawn kind,
// one key a pass, every way out through the end routine.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/exam/exam.h"
#include "firmware/graph/run/background_setting.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/trace/pan_window.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/graph/zoom/graph_zoom.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/menu_families/menus.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "firmware/statapp/sgraph_calc/sgraph_calc_screens.h"
#include "firmware/statapp/sgraph_format/sgraph_format.h"
#include "firmware/statapp/sgraph_screen/sgraph_screen.h"
#include "firmware/statapp/sgraph_screen/sgraph_screen_state.h"
#include "firmware/statapp/sgraph_shared/stat_picture_keys.h"
#include "firmware/statapp/sgraph_trace/sgraph_trace.h"
#include "firmware/statapp/sgraph_valuecalc/sgraph_valuecalc.h"
#include "firmware/statgraph/pie/sgraph_pie.h"
#include "firmware/statgraph/state/sgraph_graph_state.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "registry/label_ids.h"

namespace {
// Runs the statistical graph screen from menu set-up to the restoring of what it replaced. Each
// pass refreshes the status bar and display, takes a handed-on key or reads one, and passes it to
// act, which calls the matching command. Commands share g_sgraph_screen and report through *end:
// while it is 0 their return value is ignored and the loop goes on. Once it is set, the value goes
// through sgraph_screen_end to the caller. Set-up must therefore save menus, contexts and mask
// before installing its own.
constexpr uint16_t kScreenMask = 0xC6;
constexpr uint32_t kStatusAppIcons = 0x200;
constexpr uint32_t kActionFuncList = 2;
constexpr uint32_t kKeyPlus = 0x89, kKeyMinus = 0x99;
constexpr int kPanPixels = 12;
constexpr uint32_t kActionOneVar = 37;

SgraphScreenState& st() { return g_sgraph_screen; }
// The kernel's system-code flag: set while the screen runs in full colour.
bool system_code_flag() { return g_kern_full_colour != 0; }

// Full colour overrides the background setting; otherwise setting 0 takes the first context and
// any other value the second.
int16_t optn_context(int16_t setup0, int16_t other, int16_t system) {
  if (system_code_flag()) return system;
  return g_setup_record[SETUP_BACKGROUND] == 0 ? setup0 : other;
}

// The SHIFT records of a context installed as app menus 7, 8, ...
int install_shift(int16_t context) {
  fkey_build_shift_menus(context);
  const int n = fkey_fill_shift_menus(context);
  // The second bound keeps the records inside the saved range: from menu 7 with 27 app menus, at
  // most 20 are installed, so the end routine can restore each one.
  for (int i = 0; i < n && kSgShiftMenu + i < kSgAppMenus; ++i) fkey_set_menu(kSgShiftMenu + i, &g_fkey_shift_work[i]);
  return n;
}

void set_up_menus(const uint8_t* conds, int kind) {
  // Saving comes before any menu is replaced, and the saved flag tells sgraph_screen_end that
  // there is something to put back.
  fkey_save_menus(0, kSgAppMenus - 1, st().menus);
  fkey_get_contexts(st().contexts);
  st().mask = g_fkey_family_disable;
  g_fkey_family_disable = kScreenMask;
  st().saved = true;
  if (sgraph_pie_drawn(conds)) {
    fkey_build_optn_menus(optn_context(0x0F, 0x1F, 0x20));
    // A pie has no calculation menu, so the first SHIFT record doubles as menu 0, if there is one.
    if (install_shift(0x16) > 0) fkey_set_menu(0, &g_fkey_shift_work[0]);
    fkey_open_level(0);
  } else if (sgraph_bar_drawn(conds)) {
    fkey_build_optn_menus(optn_context(0x17, 0x19, 0x1B));
    install_shift(0x12);
    // Static, so the menu outlives this call while the key loop uses it.
    static FkeyMenu bar_menu;
    bar_menu = FkeyMenu{};
    bar_menu.entry[0] = {LABEL_1_VAR, FKEY_CTRL, kActionOneVar};
    fkey_set_menu(0, &bar_menu);
    fkey_open_level(0);
  } else {
    fkey_build_optn_menus(optn_context(0x17, 0x19, 0x1B));
    // One-variable graphs take the same SHIFT context as Bar graphs.
    install_shift(kind == kKindOneVar ? 0x12 : 0x10);
    for (int i = 0; i < kSgOwnMenus; ++i) fkey_set_menu(i, &kSgraphMenus[i]);
    fkey_open_level(sgraph_base_level(kind));
  }
  // Read before refresh_pass adds the app icon bits, so the end routine can put back the word
  // without them.
  st().status_word = disp_status_state(2, 0, nullptr, nullptr);
}

void refresh_pass(uint8_t* conds, uint8_t* extended) {
  sgraph_link_icon_by_conds(conds, extended);
  disp_status_state(3, st().status_word | kStatusAppIcons, nullptr, nullptr);
  sbar_mark_dirty();
  graph_refresh_screen(&st().screen);
  const bool pie = sgraph_pie_drawn(conds);
  // On a pie the key bar is left out while the base menu is on top, and drawn only once another
  // menu has been opened.
  if (!pie || fkey_top_menu() != fkey_level_base()) fkey_draw_bar();
}

int scroll(uint32_t key, uint8_t* conds, uint8_t* extended, int* end) {
  // A nonzero answer from the pan leaves the picture as it is; only 0 leads to a redraw.
  if (graph_pan_window(key, kPanPixels) != 0) return 0;
  if (const int e = sgraph_redraw_graphs(&st().screen, conds, extended)) {
    // Unlike a failed redraw after zoom, this one ends the screen as already reported rather than
    // asking for a rebuild.
    sgraph_delete_stat_lists();
    err_report(static_cast<uint32_t>(e));
    *end = 1;
    return kSgReported;
  }
  return 0;
}

int background_setting() {
  char folder[9];
  // Copies nine bytes and forces the last to 0, so the folder name is terminated and at most 8
  // characters long.
  std::memcpy(folder, g_kern_app_folder, sizeof folder);
  folder[8] = 0;
  return pict_background_setting(folder);
}

// The toggle key: the held result shown again, or the screen left.
int toggle(uint8_t* conds, uint8_t* extended, int* end) {
  *end = 1;
  // With no held result the key leaves the screen. Otherwise the stored index becomes an action
  // again (2 + 37 = 39), and *end is cleared if the result's display answers draw or toggle.
  if (!st().result_held) return kSgToggle;
  const int code = sgraph_action_code(static_cast<uint32_t>(st().last_action + 37));
  const int r = sgraph_graph_calc(1, code, &st().screen, st().chosen_slot, conds, extended, st().chosen_data);
  if (r == kSgDraw || r == kSgToggle) {
    *end = 0;
    return 0;
  }
  return r;
}

int format(uint8_t* conds, uint8_t* extended, int* end) {
  const int r = sgraph_format_dialog(&st().screen, conds, extended);
  if (r == kSgRebuild || r == kSgCancelled || r == kSgReported || (r >= kSgFormatFirst && r <= kSgFormatLast)) {
    *end = 1;
    return r;
  }
  return 0;
}

// A picture key; a changed background is drawn under the graphs again.
void picture_key(uint32_t key, uint8_t* conds, uint8_t* extended) {
  if (stat_graph_picture_key(&st().screen, key) == STAT_PICT_BACKGROUND)
    sgraph_redraw_graphs(&st().screen, conds, extended);
}

void pie_toggle(uint8_t* conds, uint8_t* extended) {
  // The key does nothing on other graph kinds.
  if (!sgraph_pie_drawn(conds)) return;
  sbar_busy_show();
  sgraph_pie_toggle_values(conds, extended);
  sgraph_redraw_graphs(&st().screen, conds, extended);
}

// One key; *end set when it ends the screen with the answer.
int act(uint32_t key, uint8_t* conds, uint8_t* extended, int* end) {
  // Zoom and scrolling are ignored on a pie.
  const bool pie = sgraph_pie_drawn(conds);
  if (key == kActionFuncList) return sgraph_func_list_key(conds, end);
  // Actions 50 to 59 are left out because their table entries hold -2, no calculation.
  if ((key >= 37 && key <= 49) || (key >= 60 && key <= 62)) return sgraph_calc_action(key, conds, extended, end);
  // Plus and minus are zoom keys here too. KEY_ZOOM_AUTO is excluded and goes on to the switch
  // below.
  if (key == kKeyPlus || key == kKeyMinus || (key >= KEY_ZOOM_BOX && key <= KEY_ZOOM_PREVIOUS && key != KEY_ZOOM_AUTO))
    return pie ? 0 : sgraph_follow_up(sgraph_zoom(key, conds, extended), conds, extended, end);
  switch (key) {
    case KEY_EXIT:
    case KEY_AC:
    case KEY_AC_BREAK:
      *end = 1;
      return kSgLeft;
    case KEY_QUIT:
      *end = 1;
      return kSgCancelled;
    case KEY_UP:
    case KEY_LEFT:
    case KEY_RIGHT:
    case KEY_DOWN:
      return pie ? 0 : scroll(key, conds, extended, end);
    case KEY_VWIN:
      disp_fill_rows(0, palette_colour(7));
      // Relies on the loop having set *end to 0: it is raised only on answer 0, and the return
      // then asks for a rebuild with the new window.
      if (popup_vwin_memory(0) == 0) *end = 1;
      return *end ? kSgRebuild : 0;
    case KEY_SETUP:
      if (background_setting() == 1) *end = 1;
      return *end ? kSgRebuild : 0;
    case KEY_GRAPH_TABLE:
      return toggle(conds, extended, end);
    case KEY_FORMAT:
      return format(conds, extended, end);
    case KEY_TRACE: {
      const int r = sgraph_trace(&st().screen, conds, extended);
      // This answer must reach the caller unchanged, so it bypasses sgraph_follow_up, which would
      // not end the screen for it by name.
      if (r == kSgFormatTrace) {
        *end = 1;
        return r;
      }
      return sgraph_follow_up(r, conds, extended, end);
    }
    case KEY_GSOLVE_Y_CAL:
      return sgraph_follow_up(sgraph_value_calc(&st().screen, conds, extended), conds, extended, end);
    case KEY_CHANGE:
      pie_toggle(conds, extended);
      return 0;
    case KEY_EXAM_LOCKED:
      popup_stack_guard(0);
      return 0;
    default:
      // Sketch keys are tested before the picture keys, which receive whatever is left, including
      // keys nobody takes.
      if (key == KEY_SKETCH_CLS || (key >= KEY_SKETCH_PLOT && key <= KEY_SKETCH_FLINE))
        return sgraph_follow_up(sgraph_sketch(key, conds), conds, extended, end);
      picture_key(key, conds, extended);
      return 0;
  }
}
}  // namespace

int sgraph_base_level(int kind) { return kind == kKindOneVar ? 4 : 0; }

int sgraph_screen_end(int code) {
  // Clearing the flag makes the restore happen once per set-up; a second call only resets the
  // status bar. The screen's level is closed before the former menus return.
  if (st().saved) {
    fkey_close_level();
    fkey_restore_menus(0, kSgAppMenus - 1, st().menus);
    fkey_set_contexts(st().contexts);
    g_fkey_family_disable = st().mask;
    st().saved = false;
  }
  sbar_clear_title(1);
  g_sbar_app_icons[0] = {};
  disp_status_state(3, st().status_word, nullptr, nullptr);
  sbar_mark_dirty();
  return code;
}

// The GraphScreen argument is unused: the loop works on the one in g_sgraph_screen, which must be
// filled beforehand.
int sgraph_graph_screen(uint8_t* extended, GraphScreen*, int* error, uint8_t* conds, int kind) {
  *error = 0;
  st().kind = kind;
  st().last_action = -1;
  // Until a calculation succeeds this stays 0, which keeps the toggle from using the last_action
  // of -1.
  st().result_held = 0;
  st().handed_key = 0;
  st().extended = extended;
  set_up_menus(conds, kind);
  for (;;) {
    refresh_pass(conds, extended);
    uint32_t key = st().handed_key;
    // Cleared before act runs, because act may leave a new key for the following pass.
    st().handed_key = 0;
    // A nonzero answer from key_read normally starts another pass; plus and minus are acted on all
    // the same.
    if (!key && key_read(&key, 0, nullptr) && key != kKeyPlus && key != kKeyMinus) continue;
    int end = 0;
    const int r = act(key, conds, extended, &end);
    if (end) return sgraph_screen_end(r);
  }
}
