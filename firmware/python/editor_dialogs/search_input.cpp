// The search text of the editor: one edit line under "Search For Text",
// with the case toggle on F5, Character Select on F6 and the catalog.
#include <cstring>
#include <initializer_list>

#include "firmware/catalog/catalog.h"
#include "firmware/input/input.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/python/catalog/pycat.h"
#include "firmware/python/editor_dialogs/dialog_session.h"
#include "firmware/python/editor_dialogs/editor_dialogs.h"
#include "firmware/python/shell/shell.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "registry/label_ids.h"
#include "registry/message_ids.h"

namespace {
constexpr FkeyMenu kSearchMenu = {{{0, FKEY_CTRL, 0},
                                   {0, FKEY_CTRL, 0},
                                   {0, FKEY_CTRL, 0},
                                   {0, FKEY_CTRL, 0},
                                   {LABEL_CASE_SWAP, FKEY_CTRL, PYEDIT_DLG_CASE},
                                   {LABEL_CHAR, FKEY_CTRL, PYEDIT_DLG_CHAR}}};
// One byte of the buffer is kept for the terminator, which leaves 255.
constexpr int kCapacity = kPyeditSearchSize - 1;
constexpr int kRowY = 96;  // text row 4
constexpr int kRightEdge = 377;
constexpr int kColumns = 21;

void draw_message(int32_t n, int y) {
  MsgText t{};
  // A message that cannot be fetched is drawn as empty text.
  if (!msg_get(n, &t)) t.text[0] = 0;
  msg_draw_text_clipped(0, y, kRightEdge, &t, 0, 0, -1);
}

// Rows count from 0 and are 24 pixels high: row 4 covers y 96 to 119.
void clear_row(int row) { disp_clear_rect(0, row * 24, 383, row * 24 + 23); }

// Text and suffix at the cursor; the cursor passes the text only.
void insert(char* text, int* cursor, const char* piece, const char* suffix) {
  *cursor = shell_insert_text(text, *cursor, piece, suffix);
}
}  // namespace

// Swaps upper and lower case within the plain and the locked alpha states, so a second call undoes
// the first. Any other state comes back unchanged, and the case key then has no effect.
uint8_t pyedit_toggled_case(uint8_t s) {
  switch (s) {
    case SHIFT_ALPHA: return SHIFT_ALPHA_LOWER;
    case SHIFT_ALPHA_LOWER: return SHIFT_ALPHA;
    case SHIFT_ALPHA_LOCK: return SHIFT_ALPHA_LOWER_LOCK;
    case SHIFT_ALPHA_LOWER_LOCK: return SHIFT_ALPHA_LOCK;
    default: return s;
  }
}

// Edits the caller's text in place, so the buffer must hold kPyeditSearchSize bytes and start out
// terminated. An earlier search text is offered again with the cursor at its end. The loop redraws
// the whole dialog before each key.
uint32_t pyedit_search_input(char* text) {
  static PyeditDialogSession session;
  pyedit_dialog_enter(session, 0xE7, kSearchMenu, 0x8000);
  int cursor = input_text_length(text), scroll = 0;
  uint32_t result = 0;
  while (result == 0) {
    fkey_draw_bar();
    draw_message(MSG_SEARCH_TITLE, 0);
    draw_message(MSG_BLANK_248, 24);
    for (int row : {2, 4, 5, 6}) clear_row(row);
    // The scroll that comes back is passed in again on the next pass, so the line keeps its place
    // while the cursor moves.
    scroll = input_draw_line(0, text, scroll, cursor, cursor, 1, kRowY, kColumns, 0, 4, 0);
    const uint8_t shift_before = setup_shift_state();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      char piece[16], suffix[16];
      // A key may stand for several characters, and the suffix goes in behind the cursor. Keys
      // without text insert nothing.
      if (pyapp_key_text(code, piece, sizeof piece, suffix, sizeof suffix) > 0) insert(text, &cursor, piece, suffix);
      continue;
    }
    switch (code) {
      case KEY_XTHETAT: insert(text, &cursor, "x", ""); break;
      case KEY_AC:
      case KEY_LEFT:
      case KEY_RIGHT:
      case KEY_DEL:
      case KEY_PASTE:
      case KEY_CLIP_LEFT:
      case KEY_CLIP_RIGHT:
        input_cursor_keys(&cursor, code, &scroll, text, kCapacity, 1, kRowY, 0, kColumns, 4, 0);
        break;
      // The catalog uses the same screen, so the rows are filled with white afterwards, whether or
      // not something was chosen; the next pass draws the dialog again. Only KEY_EXE inserts.
      case KEY_CATALOG: {
        char piece[kPycatBuffer] = {}, suffix[kPycatBuffer] = {};
        if (pycat_catalog(piece, sizeof piece, suffix, sizeof suffix, 0) == KEY_EXE)
          insert(text, &cursor, piece, suffix);
        disp_fill_rows(1, 0xFFFF);
        break;
      }
      // Toggles from the state before the key was read, not from what reading it may have left.
      case PYEDIT_DLG_CASE: setup_set_shift_state(pyedit_toggled_case(shift_before)); break;
      case PYEDIT_DLG_CHAR: {
        const uint32_t chosen = catalog_char_select(2);
        // 0 means that no character was chosen, and the text stays as it is.
        if (chosen) cursor = input_put_char(cursor, text, kCapacity, chosen);
        disp_fill_rows(1, 0xFFFF);
        break;
      }
      // Accepts an empty text too; the caller has to check for it.
      case KEY_EXE: result = KEY_EXE; break;
      case KEY_EXIT:
      case KEY_QUIT:
        // The text was edited in place, so cancelling cannot bring the old one back; it is emptied
        // instead.
        text[0] = 0;
        result = code;
        break;
      default: break;
    }
  }
  pyedit_dialog_leave(session);
  return result;
}
