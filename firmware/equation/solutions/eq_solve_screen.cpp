// Solving: the system goes to the calculation functions' solver, then the
// outcome shows until the user leaves: the solution list, "No Solution",
// or one parametric line per unknown with COPY into the clipboard.
#include "firmware/calc/matrix/mat_solve.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/equation/editor/eq_editor.h"
#include "firmware/equation/equation.h"
#include "firmware/equation/solutions/eq_solutions.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/menu_families/menus.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
// Solves a system of n unknowns and keeps the outcome on screen until a key ends it.
// eq_simul_solve_screen calls enter, runs the solver and branches on its code to the list loop,
// the no-solution wait or the parametric loop. These paths share the one static g_solve and finish
// through leave, which puts back the function-key state that enter replaced and hands its argument
// on as the result. The caller gets AC, QUIT or EXIT from a key, or kKeyBroken when solving or
// listing failed.
constexpr uint32_t kUnique = 0, kNoSolution = 18, kInfinitely = 70;
constexpr uint32_t kKeyBroken = 65535;
constexpr uint16_t kFamiliesOff = 231;
constexpr int16_t kClipKind = 2;
constexpr int kInk = 0, kWideLine = 322;
constexpr int32_t kMsgNoSolution[3] = {MSG_NO_SOLUTION_LINES, MSG_NO_SOLUTION_LINES + 1, MSG_NO_SOLUTION_LINES + 2};

// The saved_ fields hold the caller's state between enter and leave. The parametric loop works on
// lines and view, the solution list on record and window.
struct SolveScreen {
  const FkeyMenu* saved_menus[FKEY_APP_LAST + 1];
  uint16_t saved_families;
  int16_t saved_kinds[FAM_COUNT];
  EqParamLine lines[kEqWorkRows];
  EqParamView view;
  AnswerDisplayRecord record;
  EqListWindow window;
};
// There is one instance, so a second enter before leave would overwrite the saved menus and the
// caller's state would be lost.
SolveScreen g_solve;

const FkeyMenu kResultMenu = {};

void enter() {
  SolveScreen& s = g_solve;
  // The three saves must precede the changes below, because leave can put back only what was read
  // before it was replaced.
  fkey_save_menus(FKEY_APP_FIRST, FKEY_APP_LAST, s.saved_menus);
  fkey_get_contexts(s.saved_kinds);
  s.saved_families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  fkey_build_clip_menus(kClipKind);
  fkey_set_menu(0, &kResultMenu);
  fkey_open_level(0);
  eq_display_record_from_setup(&s.record);
  expr_arm_breaks();
  sbar_busy_show();
}

uint32_t leave(uint32_t key) {
  SolveScreen& s = g_solve;
  // AC or QUIT can end the parametric loop while the clip selection is still on; without this the
  // shift state would outlast the screen.
  if (setup_shift_state() == SHIFT_CLIP) setup_set_shift_state(SHIFT_NONE);
  fkey_close_level();
  fkey_restore_menus(FKEY_APP_FIRST, FKEY_APP_LAST, s.saved_menus);
  fkey_set_contexts(s.saved_kinds);
  g_fkey_family_disable = s.saved_families;
  return key;
}

void show_no_solution() {
  // from row 24: the editor's column header reaches past the first message
  disp_clear_rect(0, 24, 383, 191);
  for (int i = 0; i < 3; ++i) msg_print_xy(0, 24 * (i + 1), kMsgNoSolution[i], 0, kInk, 0);
}

// The clip selection of the parametric lines: COPY stores the selected line.
void copy_selected() {
  const EqParamLine& line = g_solve.lines[g_solve.view.selected];
  const size_t length = static_cast<size_t>(str_length_n(line.line, sizeof line.line));
  // An empty line is not stored and ends in the same memory error as a failed store.
  if (length == 0 || var_clip_store(line.line, static_cast<uint32_t>(length), kClipMath) != 0) err_report(ERR_MEMORY);
}

uint32_t parametric_keys() {
  SolveScreen& s = g_solve;
  for (;;) {
    expr_arm_breaks();
    eq_param_draw(s.lines, &s.view);
    fkey_draw_bar();
    uint32_t code = 0;
    // On a nonzero return the code is not acted on; the loop starts over, arming the breaks and
    // redrawing the lines.
    if (key_read(&code, 0, nullptr)) continue;
    const EqParamLine& line = s.lines[s.view.selected];
    switch (code) {
      case KEY_AC:
      case KEY_QUIT:
        return leave(code);
      case KEY_UP:
      case KEY_DOWN:
        eq_param_move(s.lines, code, &s.view);
        break;
      // Lines up to 322 pixels wide do not scroll. A 360-pixel line stops at scroll 4: at 3 the
      // test is 54 + 304 = 358 < 360, at 4 it is 376 and fails.
      case KEY_RIGHT:
        // once scrolled, the mark takes the first 18 pixels: one step more
        // brings the end in
        if (line.width > kWideLine && 18 * s.view.scroll + kWideLine - 18 < line.width) ++s.view.scroll;
        break;
      case KEY_LEFT:
        if (s.view.scroll) --s.view.scroll;
        break;
      case KEY_CLIP:
        setup_set_shift_state(SHIFT_CLIP);
        key_clip_menu_show();
        break;
      case KEY_COPY:
        copy_selected();
        // The clip selection ends here even when the store failed.
        setup_set_shift_state(SHIFT_NONE);
        break;
      default:
        break;
    }
  }
}

uint32_t list_keys(uint32_t n) {
  SolveScreen& s = g_solve;
  for (;;) {
    fkey_draw_bar();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;
    uint32_t move = 0;
    switch (code) {
      case KEY_AC:
      case KEY_QUIT:
        return leave(code);
      case KEY_EXE:
        // EXE steps down like KEY_DOWN until the last solution, where it leaves as EXIT. With n =
        // 3, first 0 and cursor 2, 0 + 2 + 1 >= 3 leaves.
        if (s.window.first + s.window.cursor + 1 >= n) return leave(KEY_EXIT);
        [[fallthrough]];
      case KEY_DOWN:
      case KEY_RIGHT:
        eq_select_next(n, &s.window);
        move = KEY_DOWN;
        break;
      case KEY_UP:
      case KEY_LEFT:
        eq_select_previous(n, &s.window);
        move = KEY_UP;
        break;
      case KEY_FD:
      case KEY_SHIFT_FD:
        move = code;
        break;
      default:
        // Other keys skip the list redraw below and go back to waiting.
        continue;
    }
    // Moving to another solution drops display changes made on the previous one; the KEY_FD keys
    // keep the record so that their changes build on it.
    if (move == KEY_DOWN || move == KEY_UP) eq_display_record_from_setup(&s.record);
    if (!eq_solution_list(&s.record, n, &s.window, move)) return leave(kKeyBroken);
  }
}
}  // namespace

uint32_t eq_simul_solve_screen(uint32_t n) {
  SolveScreen& s = g_solve;
  enter();
  int32_t count = 0;
  const uint32_t code = eq_simul_solve(n, &count);
  if (code == kUnique) {
    // The list starts at the first solution, with its row count capped at kEqListRows.
    s.window = EqListWindow{0, 0, n < kEqListRows ? n : kEqListRows};
    if (!eq_solution_list(&s.record, n, &s.window, 0)) return leave(kKeyBroken);
    return list_keys(n);
  }
  if (code == kNoSolution) {
    show_no_solution();
    for (;;) {
      fkey_draw_bar();
      uint32_t key = 0;
      // AC and QUIT are the only ways out; after other input the bar is drawn again and the wait
      // goes on.
      if (!key_read(&key, 0, nullptr) && (key == KEY_AC || key == KEY_QUIT)) return leave(key);
    }
  }
  if (code == kInfinitely) {
    // lines has kEqWorkRows entries, one per unknown, so a larger n must be turned away before
    // eq_param_solution gets the array.
    if (n > kEqWorkRows) {
      err_report(ERR_INVALID_SETTING);
      return leave(kKeyBroken);
    }
    if (eq_param_solution(s.lines, n, n + 1) != 0) return leave(kKeyBroken);
    eq_param_start(n, &s.view);
    return parametric_keys();
  }
  eq_report_error(code);
  return leave(kKeyBroken);
}
