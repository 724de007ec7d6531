// The new name of SAVE-AS: 8 places (5 in Examination Mode, lower case
// only), the overwrite question for an existing script, and the room check.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/input/input.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/picture/pict.h"
#include "firmware/python/editor/pyedit.h"
#include "firmware/python/editor_dialogs/dialog_session.h"
#include "firmware/python/editor_dialogs/editor_dialogs.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/python/shell/shell.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "registry/error_codes.h"
#include "registry/label_ids.h"
#include "registry/message_ids.h"

namespace {
// Only the fifth key does something here, the case swap.
constexpr FkeyMenu kNameMenu = {{{0, FKEY_CTRL, 0},
                                 {0, FKEY_CTRL, 0},
                                 {0, FKEY_CTRL, 0},
                                 {0, FKEY_CTRL, 0},
                                 {LABEL_CASE_SWAP, FKEY_CTRL, PYEDIT_DLG_CASE},
                                 {0, FKEY_CTRL, 0}}};
// Without the case swap, because names in Examination Mode take lower case only.
constexpr FkeyMenu kExamNameMenu = {{{0, FKEY_CTRL, 0},
                                     {0, FKEY_CTRL, 0},
                                     {0, FKEY_CTRL, 0},
                                     {0, FKEY_CTRL, 0},
                                     {0, FKEY_CTRL, 0},
                                     {0, FKEY_CTRL, 0}}};
constexpr int kTitleRow = 1, kFieldRow = 2;
constexpr int kFieldY = 24 * (kFieldRow - 1);

bool alpha_lock(uint8_t s) { return s == SHIFT_ALPHA_LOCK || s == SHIFT_ALPHA_LOWER_LOCK; }

// The script's new name, or 30002 after the room check failed; 0 to go on
// with the field (the overwrite question was not answered yes).
uint32_t accept(const char* field, char* out, bool exam) {
  // Reached from the field with at least one character. Nothing is written to `out` until all
  // checks have passed.
  pyapp_check_free_space(1);
  char name[kPyeditNameSize];
  str_copy(name, field);
  str_cat(name, ".py");
  // Opening for reading is the test for an existing script; a negative result of any kind counts
  // as a free name. The handle is closed before the question so that it does not stay open.
  const int32_t h = pyport_open(1, name);
  if (h >= 0) {
    pyport_close(h);
    // Any answer but yes returns 0, which keeps the caller's loop running with the typed name
    // still in the field.
    if (pyedit_ask_overwrite(name) != KEY_EXE) return 0;
  }
  // Checks that the editor's text has room under the new name; a failure is reported and ends the
  // dialog as cancelled.
  if (!pyedit_space_check(name, g_pyedit.block)) {
    err_report(exam ? ERR_MEMORY : ERR_STORAGE_MEMORY_FULL);
    return KEY_EXIT;
  }
  str_copy(out, name);
  return KEY_EXE;
}
}  // namespace

bool pyedit_name_char_ok(uint32_t code, bool lower_only) {
  if ((code >= '0' && code <= '9') || (code >= 'a' && code <= 'z')) return true;
  return !lower_only && code >= 'A' && code <= 'Z';
}

// Runs the name field until accept() gives a result or EXIT or QUIT is pressed. Every way out
// passes pyedit_dialog_leave, which restores the shift state changed here.
uint32_t pyedit_save_as_name(char* out) {
  const bool exam = pyfiles_exam_store();
  // Five places plus ".py" make 8 characters, the longest name pyport_open takes in Examination
  // Mode.
  const int places = exam ? 5 : 8;
  static PyeditDialogSession session;
  pyedit_dialog_enter(session, 0xF7, exam ? kExamNameMenu : kNameMenu, 0x8010);
  static char field[10];
  // The field is static, so the name from the last call must be wiped.
  std::memset(field, 0, sizeof field);
  disp_cursor_from_shift();
  pict_draw_builtin(13);
  if (setup_shift_state() != SHIFT_ALPHA_LOWER_LOCK) setup_set_shift_state(SHIFT_ALPHA_LOWER_LOCK);
  int cursor = 0, scroll = 0;
  uint32_t result = 0;
  while (result == 0) {
    if (exam) {
      // Repeated on each pass, because a key may have switched to upper case since the last one.
      if (setup_shift_state() == SHIFT_ALPHA) setup_set_shift_state(SHIFT_ALPHA_LOWER);
      if (setup_shift_state() == SHIFT_ALPHA_LOCK) setup_set_shift_state(SHIFT_ALPHA_LOWER_LOCK);
    }
    fkey_draw_bar();
    msg_print_cell(kTitleRow, 1, MSG_FILE_NAME);
    disp_print_xy(0, kFieldY, exam ? "[     ]" : "[        ]", 0, -1, 0x0000, 0xFFFF, 1);
    scroll = input_draw_line(0, field, scroll, cursor, cursor, 2, kFieldY, places + 1, 0, 4, 0);
    disp_cursor_from_shift();
    // Taken before the key is read, so the cases below work from the state the key was pressed in.
    const uint8_t shift_before = setup_shift_state();
    uint32_t code = 0;
    // A nonzero result is a character. Those that a name cannot hold, such as a space or a dot,
    // are dropped.
    if (key_read(&code, 0, nullptr)) {
      if (pyedit_name_char_ok(code, exam)) cursor = input_put_char(cursor, field, places, code);
      continue;
    }
    switch (code) {
      case KEY_AC:
        // AC also brings back the lower-case lock, then is handled as an editing key.
        setup_set_shift_state(SHIFT_ALPHA_LOWER_LOCK);
        [[fallthrough]];
      case KEY_LEFT:
      case KEY_RIGHT:
      case KEY_DEL:
        input_cursor_keys(&cursor, code, &scroll, field, places + 1, 2, kFieldY, 0, places + 1, 4, 0);
        break;
      case PYEDIT_DLG_CASE:
        if (!exam) setup_set_shift_state(pyedit_toggled_case(shift_before));
        break;
      case KEY_EXE:
        // An empty name is not accepted; the alpha lock is set again so that typing can go on.
        if (field[0] == 0) {
          if (alpha_lock(shift_before)) setup_set_shift_state(shift_before);
          break;
        }
        // Stays 0 when the overwrite question was not answered yes, and the loop goes on.
        result = accept(field, out, exam);
        break;
      case KEY_EXIT:
      case KEY_QUIT: result = code; break;
      default: break;
    }
  }
  pyedit_dialog_leave(session);
  return result;
}
