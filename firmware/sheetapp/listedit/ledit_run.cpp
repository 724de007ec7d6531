// The list editor's loop: start, the value line, drawing, one key, and the
// view check after it.
#include <cstring>

#include "firmware/dialogs/unit_popup/unit_popup.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/menu_families/menus.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "firmware/sheetapp/listedit/ledit.h"
#include "firmware/sheetapp/listedit/ledit_internal.h"
#include "firmware/sheetapp/listedit/ledit_menus.h"
#include "firmware/sheetapp/listinput/list_input.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "host/core/host_settings.h"

namespace {
// Runs the editor as one loop: each pass rebuilds the SHIFT menus, refreshes the value line and
// redraws the whole screen before it waits for a single key. Typed characters go to the input
// line, other codes to the unit popup or to ledit_command, whose non-zero answer ends the loop.
// start and finish bracket the loop: what start saves in g_caller before changing it, finish puts
// back.
ListEditorState& s = g_ledit;
constexpr int kLeditSavedMenus = 23;  // the caller's menus 0-23 come back
constexpr uint32_t kStatusStat = 123, kStatusOther = 3;
constexpr int16_t kShiftGraph = 6, kShiftList = 2;

struct CallerState {
  const FkeyMenu* menus[kLeditSavedMenus + 1];
  int16_t contexts[FAM_COUNT];
  KernExitHooks exit_hooks;
};
CallerState g_caller;
FkeyMenu g_menus[kLeditMenuCount];

void start() {
  // The caller's menus and contexts are saved first, because ledit_install_menus overwrites menus
  // from 0 up.
  fkey_save_menus(0, kLeditSavedMenus, g_caller.menus);
  fkey_get_contexts(g_caller.contexts);
  ledit_install_menus(g_menus);
  std::memset(&s, 0, sizeof s);
  ledit_reset_view();
  // A zero setup byte turns the SUB row on; ledit_input_cell then scrolls one row sooner.
  s.sub = g_setup_record[SETUP_SUB_NAME] == 0 ? 1 : 0;
  s.list_file = g_setup_record[SETUP_LIST_FILE];
  // counted now, so that a command on an element works from the first key
  s.count = ledit_count(s.current);
  // Saved before the editor sets its own hook, or finish would restore the editor's hook instead
  // of the caller's.
  g_caller.exit_hooks = kern_exit_hooks_save();
  kern_set_exit_hook(ledit_exit_hook);
  disp_status_title(0, nullptr, nullptr);
  uint8_t c1 = 0, c2 = 0;
  disp_status_state(2, 0, &c1, &c2);
  disp_status_state(3, kern_is_current_app("@STAT") ? kStatusStat : kStatusOther, &c1, &c2);
  sbar_mark_dirty();
}

int finish(int answer) {
  fkey_close_level();
  fkey_restore_menus(0, kLeditSavedMenus, g_caller.menus);
  fkey_set_contexts(g_caller.contexts);
  // The caller's own exit hook is back once the editor is left.
  kern_exit_hooks_restore(g_caller.exit_hooks);
  return answer;
}

}  // namespace

void ledit_exit_hook() { sgraph_delete_stat_lists(); }

// Only a stored value drops the graph and held flags. QUIT from the input line resets the view but
// does not leave the editor, since this answer never reaches the loop's own.
void ledit_after_input(int answer) {
  if (answer == LEDIT_STORED) s.graph = false, s.held = false;
  if (answer == LEDIT_QUIT) ledit_reset_view();
}

int32_t ledit_run() {
  start();
  for (;;) {
    fkey_build_shift_menus(s.graph ? kShiftGraph : kShiftList);
    ledit_follow_list_file();
    ledit_fill_value_line();
    disp_fill_rows(0, palette_colour(7));
    ledit_draw_screen();
    fkey_draw_bar();
    uint32_t code = 0;
    const bool typed = key_read(&code, 0, nullptr) != 0;
    // The held flag lasts for one key: it is cleared before the dispatch, and a unit conversion
    // puts it back.
    const bool was_held = s.held;
    s.held = false;
    int answer = 0;
    if (typed) {
      if (code != 13 && code != 14) ledit_after_input(ledit_input_cell(LEDIT_TYPE, code));
    } else {
      // In examination mode the popup's keys fall through to ledit_command like other commands.
      if (unit_popup_key(code) && host_exam_state.load() != EXAM_ON) {
        unit_popup_convert_key(code);
        s.held = was_held;
      } else {
        answer = ledit_command(code);
      }
    }
    if (answer != 0) return finish(answer);
    ledit_view_check();
  }
}
