// The list-number and matrix-name popups of the statistics screens, framed
// (27, 33)-(357, 129); the function keys are locked while they are open.
#include "firmware/dialogs/popup/popup.h"
#include "firmware/input/input.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/form/stat_form.h"
#include "registry/message_ids.h"

namespace {
// Asks for a list number or a matrix letter in a popup over the form. Both paths open it with
// open_popup and end with close_popup, which also restores the cursor. The caller's result is
// written only when a choice is accepted, so the return value must be tested before the result is
// used.
constexpr int kPopupSize = 3;         // (27, 33)-(357, 129)
constexpr int kPromptEndColumn = 16;  // the prompt ends where the number starts
constexpr int kLetterX = 18 * 16, kLetterY = 96;
constexpr int kCancelled = -2;

// On false nothing has been printed and close_popup must not be called; callers then answer
// kCancelled.
bool open_popup(CursorState* cursor, int32_t line1, int32_t line2, int32_t prompt) {
  if (!popup_save_state(cursor, nullptr, kPopupSize)) return false;
  msg_print_popup(kPopupSize, 1, 1, line1);
  msg_print_popup(kPopupSize, 1, 2, line2);
  MsgText text;
  if (msg_get(prompt, &text)) msg_draw_text_right_row5(&text, kPromptEndColumn);
  return true;
}

void close_popup(const CursorState* cursor) {
  popup_close();
  disp_restore_cursor(cursor);
}

// Letter 0 prints a space, which wipes the letter shown before; 3 prints C.
void draw_letter(int letter) {
  const char text[2] = {letter ? static_cast<char>('A' + letter - 1) : ' ', 0};
  disp_print_xy(kLetterX, kLetterY, text, 0, -1, palette_colour(0), palette_colour(7), 1);
}
}  // namespace

int stat_list_popup(int32_t prompt, int limit, int* out) {
  CursorState cursor;
  if (!open_popup(&cursor, MSG_SELECT_LIST_NO, MSG_LIST_BLANK, prompt)) return kCancelled;
  int n = 0;
  const int r = input_read_int_1_to_n(limit, &n);
  close_popup(&cursor);
  if (r == INPUT_ACCEPTED) *out = n;
  return r;
}

int stat_select_list(int limit, int* out) {
  const int32_t prompt = limit == 22   ? MSG_LIST_22
                         : limit == 24 ? MSG_LIST_24
                         : limit == 25 ? MSG_LIST_25
                                       : MSG_LIST_26;
  // A limit outside 1..26 is replaced by 26, so 0 or 30 still gives the reader a usable range.
  return stat_list_popup(prompt, limit >= 1 && limit <= 26 ? limit : 26, out);
}

// Returns 0 with *result from 1 for A to 26 for Z, -2 after EXIT or when the popup cannot open,
// and -1 after QUIT.
int stat_select_matrix(int* result) {
  CursorState cursor;
  if (!open_popup(&cursor, MSG_SELECT_MAT, MSG_MAT_BLANK, MSG_MAT_PROMPT)) return kCancelled;
  int letter = 0, r = 0;
  for (bool done = false; !done;) {
    draw_letter(letter);
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      // A new capital replaces the one before, so C sets 3 whatever stood there; other characters
      // are ignored.
      if (code >= 'A' && code <= 'Z') letter = static_cast<int>(code - 'A') + 1;
      continue;
    }
    switch (code) {
      case KEY_XTHETAT:
        letter = 1;
        break;  // the key's letter is A
      case KEY_FD:
        letter = 8;
        break;  // and this one's H
      case KEY_AC:
      case KEY_DEL:
        letter = 0;
        break;
      case KEY_EXE:
        // EXE with no letter chosen does nothing and the popup stays open, so 0 is never handed
        // back as a matrix.
        if (letter) *result = letter, r = 0, done = true;
        break;
      case KEY_EXIT:
        r = -2, done = true;
        break;
      case KEY_QUIT:
        r = -1, done = true;
        break;
      default:
        break;
    }
  }
  close_popup(&cursor);
  return r;
}
