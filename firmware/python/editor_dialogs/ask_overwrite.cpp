// "Already Exists / Overwrite OK?" with the script's name in brackets.
#include <cstring>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/python/editor_dialogs/editor_dialogs.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "host/core/host_screen.h"
#include "registry/message_ids.h"

namespace {
// Two right moves of 18 pixels, then the bracketed field of 8 places.
void name_field(const char* name, char* out) {
  static const char kMoves[] = "\xF9\xC9\xF9\xC9";
  str_copy(out, kMoves);
  // The moves take 4 bytes, the brackets with 8 places 10 and the terminator 1, which fits the
  // caller's 16.
  char* field = out + 4;
  str_copy(field, "[        ]");
  // Writes over the blanks, so "abc.py" shows as "[abc     ]" with the closing bracket in place.
  for (int i = 0; i < 8 && name[i] && name[i] != '.'; ++i) field[1 + i] = name[i];
}
}  // namespace

// Waits until one of the accepted keys is pressed and returns a code of its own, not the key: F1
// gives KEY_EXE, F6 KEY_EXIT, and EXIT or QUIT KEY_AC.
uint32_t pyedit_ask_overwrite(const char* name) {
  CursorState cursor{};
  popup_save_state(&cursor, nullptr, 5);
  g_cursor.on = 0;
  char field[16];
  name_field(name, field);
  disp_print_xy(36, 24, field, 0, -1, 0x0000, 0xFFFF, 1);
  const int32_t lines[] = {MSG_EXISTS, MSG_OVERWRITE, MSG_YES, MSG_NO};
  // Row 1 stays free for the name field; row 2 takes lines[0].
  for (int row = 2; row <= 5; ++row) msg_print_popup(5, 1, row, lines[row - 2]);
  uint32_t result = 0;
  while (result == 0) {
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;
    if (code == KEY_F1) result = KEY_EXE;
    else if (code == KEY_F6) result = KEY_EXIT;
    else if (code == KEY_EXIT || code == KEY_QUIT) result = KEY_AC;
  }
  popup_close();
  disp_restore_cursor(&cursor);
  return result;
}
