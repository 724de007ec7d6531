// The function list of the statistical graph screen: its keys, and on the
// way out the selected functions drawn over the statistical graphs.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/draw/graph_draw.h"
#include "firmware/graph/fmem/fmem.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/run/background_setting.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/menu_families/menus.h"
#include "firmware/statapp/sgraph_funclist/sgraph_func_cursor.h"
#include "firmware/statapp/sgraph_funclist/sgraph_funclist.h"
#include "firmware/statapp/sgraph_valuecalc/sgraph_valuecalc.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "registry/error_codes.h"

namespace {
// Runs the list as a loop: begin saves the menu state and installs its own, then each pass draws
// the cursor and the key bar, reads a key and hands it to act, until the answer is something other
// than kGoOn. That answer is returned once end has put the menus back. The cursor carries the
// position through the loop and its linear flag picks the edit route, while the caller's *changed
// gathers whether anything was altered. Drawing on the way out happens inside act, so the list's
// menus are still installed then.
constexpr uint32_t kCodeSelect = 1, kCodeDelete = 2, kCodeDraw = 4;
constexpr uint32_t kTokenEdit = 0x7F5F;
constexpr uint16_t kTypeYEquals = 0x108;
constexpr int kMenus = 2;
// Travels in the same int as the kFuncList codes, so it must differ from each of them or the loop
// in run would not end.
constexpr int kGoOn = 1;
constexpr int16_t kOptnMath = 16, kOptnLinear = 2, kVarsEditor = 2, kShiftEditor = 2;

bool app(const char* folder) { return kern_is_current_app(folder) != 0; }
bool picture_plot() { return app("@PICTPLT"); }
bool data_logger() { return app("@D-LOG4") || app("@D-LOG5"); }

bool has_text(int n) { return graph_func_text_length(n) > 0; }
bool any_selected() {
  for (int n = 1; n <= kGraphFuncCount; ++n)
    if (graph_func_test_flags(n, GFUNC_SEL_STAT)) return true;
  return false;
}

// What the list saves and puts back.
struct Saved {
  uint16_t families;
  int16_t contexts[FAM_COUNT];
  const FkeyMenu* menus[kMenus];
};

// The OPTN, VARS, SHIFT, PRGM and ALPHA menus of an editor of the list.
void set_up_families(bool linear) {
  fkey_build_optn_menus(linear ? kOptnLinear : kOptnMath);
  fkey_build_vars_menus(kVarsEditor);
  fkey_build_shift_menus(kShiftEditor);
  fkey_build_prgm_menus(0);
  fkey_build_alpha_menus(0);
}

void begin(Saved* saved, bool linear) {
  saved->families = g_fkey_family_disable;
  g_fkey_family_disable = 0;
  fkey_get_contexts(saved->contexts);
  // Saved before the two slots are overwritten. Just the pointers are kept, so the previous menus
  // have to stay alive until end.
  fkey_save_menus(0, kMenus - 1, saved->menus);
  // Not part of Saved: end does not put the graph type back.
  g_setup_record[SETUP_GRAPH_TYPE] = 0;
  // Static because the menu slots keep these addresses after begin returns. Both are refilled at
  // each entry, so the STYLE key follows the current application.
  static FkeyMenu top, styles;
  sgraph_func_list_menus(data_logger(), &top, &styles);
  fkey_set_menu(0, &top);
  fkey_set_menu(1, &styles);
  fkey_open_level(0);
  set_up_families(linear);
}

// Undoes begin in reverse order: the level, the menus, the contexts, then the family mask.
void end(const Saved& saved) {
  fkey_close_level();
  fkey_restore_menus(0, kMenus - 1, saved.menus);
  fkey_set_contexts(saved.contexts);
  g_fkey_family_disable = saved.families;
}

// The statistical graph conditions readable, made when they are missing.
bool conditions_ready() {
  // leave_and_draw draws nothing for this application, so the conditions are not needed.
  if (picture_plot()) return true;
  uint8_t conds[kCondSize * kStatGraphSlotCount];
  if (var_gcnd_read(conds) == 0) return true;
  var_statgraph_defaults();
  // The second read tells whether the defaults could be stored; the bytes read are not used.
  return var_gcnd_read(conds) == 0;
}

// The selected functions over the freshly drawn statistical graphs.
int leave_and_draw(GraphScreen* screen) {
  if (picture_plot()) return kFuncListDrawn;
  graph_refresh_screen(screen);
  const int r = sgraph_draw_stat_funcs(screen);
  if (r == 0) return kFuncListDrawn;
  sgraph_delete_stat_lists();
  err_report(static_cast<uint32_t>(r));
  return kFuncListFailed;
}

// The current line of the cursor into the clipboard.
void copy_line(const SgraphFuncCursor* cursor) {
  if (!cursor->linear) {
    graph_func_entry_copy_clip(&cursor->entry);
    return;
  }
  GraphFuncListEntry entry{};
  graph_func_entry_set(&entry, cursor->pos.cursor);
  // The linear cursor counts the line, the entry flags it the other way round: cursor_line 0 gives
  // xt_line 1, any other line gives 0.
  if (entry.parametric) entry.xt_line = cursor->pos.cursor_line ? 0 : 1;
  graph_func_entry_copy_clip(&entry);
}

// One edit of the current function from a first key.
int edit(SgraphFuncCursor* cursor, uint32_t key, int token_flag, int* changed) {
  const int r = cursor->linear ? graph_func_edit_and_advance(key, token_flag, &cursor->pos)
                               : graph_func_edit_2d(&cursor->entry, key, token_flag);
  if (r == FUNC_LIST_QUIT) return kFuncListQuit;
  // Leaving the edit or a refused edit keeps *changed as it was; any other result counts as a
  // change. QUIT has already returned above, without a refresh.
  if (r != FUNC_LIST_EXIT && r != FUNC_LIST_REFUSED) *changed = 1;
  sgraph_func_cursor_refresh(cursor);
  return kGoOn;
}

int act(GraphScreen* screen, SgraphFuncCursor* cursor, uint32_t key, bool typed, int* changed) {
  const int n = sgraph_func_cursor_number(cursor);
  // Characters are settled here, so their values are never compared with the key codes below. A
  // function of another type than Y= ignores them.
  if (typed) return graph_func_type(n) == kTypeYEquals ? edit(cursor, key, 1, changed) : kGoOn;
  if (sgraph_func_cursor_move(cursor, key)) return kGoOn;
  // A style code never reaches the switch, even when the function is empty and nothing is set.
  // Code 31, for example, sets style 3; code 1 gives 0 here and goes on to the switch as SELECT.
  if (const uint8_t style = sgraph_func_style_of_code(key)) {
    if (has_text(n)) {
      graph_func_set_style(n, style, 1);
      *changed = 1;
    }
    return kGoOn;
  }
  switch (key) {
    case KEY_XTHETAT:
      return edit(cursor, graph_func_var_token(n), 1, changed);
    case KEY_LEFT:
    case KEY_RIGHT:
    case KEY_PASTE:
      // Form B starts an edit with RIGHT alone; form A takes all three keys.
      if (cursor->linear && key != KEY_RIGHT) return kGoOn;
      return edit(cursor, key, 0, changed);
    case KEY_SHIFT_FRACTION:
      return cursor->linear ? kGoOn : edit(cursor, kTokenEdit, 1, changed);
    case kCodeSelect:
      if (has_text(n) && graph_func_read_type(n) == kTypeYEquals) {
        // Toggles the selection: a selected function passes 0, an unselected one 1.
        graph_func_change_flags(n, graph_func_test_flags(n, GFUNC_SEL_STAT) ? 0 : 1, GFUNC_SEL_STAT);
        *changed = 1;
      }
      return kGoOn;
    case kCodeDelete:
    case KEY_DEL: {
      const int r = graph_func_confirm_delete(n);
      if (r == FUNC_LIST_QUIT) return kFuncListQuit;
      // A delete that was not carried out leaves *changed alone, though the cursor is refreshed
      // either way.
      if (r == FUNC_LIST_DONE) *changed = 1;
      sgraph_func_cursor_refresh(cursor);
      return kGoOn;
    }
    case kCodeDraw:
    case KEY_EXE:
      return leave_and_draw(screen);
    case KEY_EXIT:
      // EXIT draws only if something changed and at least one function is still selected. EXE and
      // DRAW go to leave_and_draw without these tests.
      if (!*changed || !any_selected()) return kFuncListNoDraw;
      return leave_and_draw(screen);
    case KEY_QUIT:
      return kFuncListQuit;
    case KEY_VWIN:
      // A popup answer of 0 ends the whole list with kFuncListFailed; any other answer stays in
      // it.
      if (picture_plot() || popup_vwin_memory(0) == 0) return kFuncListFailed;
      return kGoOn;
    case KEY_SETUP:
      if (picture_plot()) return kFuncListFailed;
      // The background setting is asked for in these two applications alone, and only its answer 1
      // ends the list.
      if ((app("@STAT") || app("@SSHEET")) && pict_background_setting(g_kern_app_folder) == 1) return kFuncListFailed;
      return kGoOn;
    case KEY_CLIP:
      // run looks at this state on its next pass and then adds the clip highlight.
      setup_set_shift_state(SHIFT_CLIP);
      disp_cursor_from_shift_keep();
      return kGoOn;
    case KEY_FMEM:
      // Form B: fn chosen in the function memory list starts a Y= edit with it.
      if (!cursor->linear) return kGoOn;
      switch (fmem_recall_popup()) {
        case FMEM_QUIT:
          return kFuncListQuit;
        case FMEM_PUT_FN:
          return graph_func_type(n) == kTypeYEquals ? edit(cursor, kFmemToken, 1, changed) : kGoOn;
        default:
          return kGoOn;
      }
    case KEY_FORMAT:
      if (!data_logger() && has_text(n)) {
        int unchanged = 1;  // the popup stores 0 after a change
        gscr_function_format(n, &unchanged);
        if (unchanged == 0) *changed = 1;
      }
      return kGoOn;
    case KEY_COPY:
    case KEY_CUT:
      // The list copies the function's line; nothing is deleted.
      copy_line(cursor);
      return kGoOn;
    default:
      return kGoOn;
  }
}

int run(GraphScreen* screen, int* changed, bool linear) {
  Saved saved;
  begin(&saved, linear);
  int answer = kGoOn;
  if (!conditions_ready()) {
    err_report(ERR_MEMORY);
    // The failure skips the loop but not the lines after it, so the menus begin replaced are still
    // restored.
    answer = kFuncListFailed;
  }
  SgraphFuncCursor cursor;
  sgraph_func_cursor_start(&cursor, linear);
  while (answer == kGoOn) {
    sgraph_func_cursor_draw(&cursor);
    if (setup_shift_state() == SHIFT_CLIP) sgraph_func_cursor_clip_highlight(&cursor);
    fkey_draw_bar();
    uint32_t key = 0;
    const bool typed = key_read(&key, 0, nullptr) == 1;
    answer = act(screen, &cursor, key, typed, changed);
  }
  // The shift state outlives this function, so a clip still open when the list is left is
  // cancelled here.
  if (setup_shift_state() == SHIFT_CLIP) setup_set_shift_state(SHIFT_NONE);
  end(saved);
  return answer;
}
}  // namespace

int sgraph_func_list_a(GraphScreen* screen, int* changed) { return run(screen, changed, false); }
int sgraph_func_list_b(GraphScreen* screen, int* changed) { return run(screen, changed, true); }
