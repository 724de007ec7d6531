/*
 * Turns an error code into a modal box that stays up until a closing key. err_report sends the
 * examination code to its notice and other codes to err_show_box, which prints the table's lines
 * or, for an unknown code, a fallback text with the number. The error's name is recorded while a
 * box is up and reset to 0 when it closes.
 */
#include <cstdio>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/errbox/error_table.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr uint32_t kCannotSolveLines[4] = {MSG_CANNOT_SOLVE_BOX, MSG_CANNOT_SOLVE_BOX + 1, MSG_CANNOT_SOLVE_BOX + 2,
                                           MSG_CANNOT_SOLVE_BOX + 3};
constexpr uint32_t kClosingKeys[] = {KEY_EXIT, KEY_AC, KEY_LEFT, KEY_RIGHT, KEY_QUIT};

// The three lines of a code the table does not hold, the third built in a
// 48-byte buffer.
struct FallbackLines {
  char number[48];
  // line[2] points into number, so the texts are valid only while this object lives, and a copy
  // would still point into the original.
  const char* line[3];
  explicit FallbackLines(uint32_t code) {
    std::snprintf(number, sizeof number, "Error No[%u]", code);
    line[0] = "Undefinition    ";
    line[1] = "         Error  ";
    line[2] = number;
  }
};
}  // namespace

// The examination notice lives with examination mode, which installs it.
void err_exam_notice() {
  // Without an installed hook the examination code has no visible effect.
  if (g_key_hooks.popup_stack_guard) g_key_hooks.popup_stack_guard(0);
}

int err_lookup_lines(uint32_t code) {
  const ErrorMessageEntry* e = err_find_entry(code);
  // Nothing has been printed at this point, so the caller can draw the fallback lines instead.
  if (!e) return 0;
  for (int i = 0; i < 3; ++i) msg_print_popup(4, 1, i + 1, static_cast<int32_t>(e->line[i]));
  msg_print_popup(4, 1, 4, MSG_PRESS_EXIT);
  return 1;
}

uint32_t err_wait_key() {
  for (;;) {
    uint32_t code = 0;
    // A nonzero return is skipped without comparing its code.
    if (key_read_plain(&code) != 0) continue;
    for (uint32_t k : kClosingKeys)
      if (k == code) return code;
  }
}

int err_show_box(uint32_t code, int save) {
  if (code == ERR_NONE) {
    test_record_error_name(0);
    return 0;
  }
  PopupSession s;
  popup_save_cursor(&s.cursor);
  // The whole graph cursor state is copied before shown is cleared, so the copy can bring back its
  // visibility later.
  s.graph = g_graph_cursor;
  g_graph_cursor.shown = 0;
  test_record_error_name(code);
  // The cannot-solve text has four lines and the prompt needs a fifth row.
  int size = code == ERR_CANT_SOLVE ? 5 : 4;
  // The cursor was saved above; the session only pushes and draws.
  popup_session_begin_size(&s, POPUP_KEEP_CURSOR, size, save == 1);
  disp_cursor_off();
  if (code == ERR_CANT_SOLVE) {
    for (int i = 0; i < 4; ++i) msg_print_popup(5, 1, i + 1, static_cast<int32_t>(kCannotSolveLines[i]));
    msg_print_popup(5, 1, 5, MSG_PRESS_EXIT);
  } else if (!err_lookup_lines(code)) {
    FallbackLines f(code);
    for (int i = 0; i < 3; ++i) popup_print_at(4, f.line[i], 1, i + 1, 0, 0, 7);
    msg_print_popup(4, 1, 4, MSG_PRESS_EXIT);
  }
  err_wait_key();
  // The session was begun with POPUP_KEEP_CURSOR, so both cursors are put back by hand here.
  disp_restore_cursor(&s.cursor);
  g_graph_cursor = s.graph;
  popup_session_end(&s);
  test_record_error_name(0);
  return 0;
}

int err_report(uint32_t code) {
  if (code == ERR_EXAM_MODE) {
    err_exam_notice();
    return 0;
  }
  err_show_box(code, 1);
  return 0;
}

int err_show_notice(uint32_t code) {
  test_record_error_name(code);
  int result;
  if (code == ERR_MORE_SOLUTIONS) {
    // A 0 leaves its row blank, so this notice shows two lines and the prompt.
    const uint32_t lines[4] = {MSG_MORE_SOLUTIONS, MSG_MORE_SOLUTIONS + 1, 0, 0};
    result = popup_generic(lines, 4, 1, 1, nullptr);
  } else if (code == ERR_NOTERRA_VERSION) {
    const uint32_t lines[4] = {MSG_OTHER_VERSION_FILE, MSG_OTHER_VERSION_FILE + 1, MSG_OTHER_VERSION_FILE + 2, 0};
    result = popup_generic(lines, 4, 1, 1, nullptr);
  } else {
    FallbackLines f(code);
    const char* texts[4] = {f.line[0], f.line[1], f.line[2], nullptr};
    result = popup_generic(nullptr, 4, 0, 1, texts);
  }
  test_record_error_name(0);
  return result;
}
