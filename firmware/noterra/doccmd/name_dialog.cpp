// The name dialog of save as: a file name of up to 8 characters typed in
// ALPHA lock, checked as a storage path in the document's folder.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/noterra/doccmd/notr_doccmd.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/textdraw/notr_textdraw.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "registry/error_codes.h"
#include "registry/label_ids.h"
#include "registry/message_ids.h"

namespace {
// The typed text is at most 8 one-byte characters, so g_name needs 9 bytes with its terminator and
// the drawn field is 10 columns wide with its brackets.
constexpr int kNameChars = 8;
constexpr uint16_t kFamiliesOff = 0xF7;
constexpr int32_t kMenu = 0;
// Compared with a length that leaves out the terminator, so a path of 265 units still passes and
// one of 266 is refused.
constexpr int kPathLimit = 266;
constexpr int kTitleColumns = 21, kTitleMode = 32;  // 377 pixels wide
constexpr int kNameImage = 10;                      // the name screens' background

// What the dialog puts back when it ends.
struct Saved {
  const FkeyMenu* menus[1];
  int16_t contexts[FAM_COUNT];
  uint16_t families_off;
};
// One static copy, filled by begin() and read back by end(). A second begin() before end() would
// overwrite the caller's menus and contexts with the dialog's own.
Saved g_saved;
// Zero-terminated between key presses, with g_cursor kept between 0 and its length. insert() and
// the editing keys rely on both.
char g_name[kNameChars + 1];
int g_cursor;

// Small letters, spaces and dots are dropped. With no dot in the typed part, the dot added by
// take_name() is the one that begins the extension.
bool allowed(uint32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '~' || c == '\'' || c == '{' || c == '}';
}

void draw_field() {
  char line[kNameChars + 3];
  std::memset(line, ' ', sizeof line);
  line[0] = '[';
  // Copied without the terminator, so the spaces behind a short name survive up to the closing
  // bracket. "AB" is drawn as "[AB      ]".
  std::memcpy(line + 1, g_name, std::strlen(g_name));  // ascii: allowed() letters
  line[kNameChars + 1] = ']';
  line[kNameChars + 2] = 0;
  disp_print_xy(0, kCellHeight, line, 0, 383, 0x0000, 0xFFFF, 1);
  // Column 0 holds the bracket, hence the 1. With 8 characters typed and the cursor at the end, it
  // stands on the closing bracket in column 9.
  disp_set_cursor(1 + g_cursor, 1);
  disp_cursor_from_shift();
}

// The background picture; false (error box 4 shown) when it cannot be drawn.
bool draw_background() {
  if (pict_draw_builtin(kNameImage) == 0) return true;
  err_report(ERR_MEMORY);
  return false;
}

// Saves the menus, contexts and disabled families before changing them, then starts with an empty
// name. Once this has run, the dialog has to be left through end().
void begin() {
  fkey_save_menus(kMenu, kMenu, g_saved.menus);
  fkey_get_contexts(g_saved.contexts);
  g_saved.families_off = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  static const FkeyMenu menu = {{{LABEL_APOSTROPHE, FKEY_CHAR, '\''},
                                 {LABEL_TILDE, FKEY_CHAR, '~'},
                                 {0, FKEY_END, 0},
                                 {0, FKEY_END, 0},
                                 {0, FKEY_END, 0},
                                 {0, FKEY_END, 0}}};
  fkey_set_menu(kMenu, &menu);
  fkey_open_level(kMenu);
  sbar_clear_title(0);
  notr_status_icons_clear();
  sbar_mark_dirty();
  msg_print_xy(kTitleColumns, 0, MSG_NOTERRA_NAME, kTitleMode, 0, 0);
  std::memset(g_name, 0, sizeof g_name);
  g_cursor = 0;
  setup_set_shift_state(SHIFT_ALPHA_LOCK);
}

// Undoes begin() and hands the key through, so that a caller can restore the state and return in
// one statement.
uint32_t end(uint32_t key) {
  fkey_close_level();
  fkey_restore_menus(kMenu, kMenu, g_saved.menus);
  fkey_set_contexts(g_saved.contexts);
  g_fkey_family_disable = g_saved.families_off;
  setup_set_shift_state(SHIFT_NONE);
  return key;
}

void insert(uint32_t c) {
  const int length = static_cast<int>(std::strlen(g_name));  // ascii: allowed() letters
  if (length >= kNameChars) return;
  // The count includes the terminator. Inserting X into "ABC" at cursor 1 moves 3 bytes ("BC" and
  // the zero) and gives "AXBC" with the cursor at 2.
  std::memmove(g_name + g_cursor + 1, g_name + g_cursor, static_cast<size_t>(length - g_cursor + 1));
  g_name[g_cursor++] = static_cast<char>(c);
}

// The new path in doc_path's folder: 1 valid (copied into doc_path), 0 not.
int take_name() {
  static StorageUnit path[kNotrPathUnits + kNameChars + 8];
  // The array is static and still holds the previous attempt. Clearing it also supplies the
  // terminator that the copying loops below do not write.
  std::memset(path, 0, sizeof path);
  const StorageUnit* doc = g_notr_state.doc_path;
  // Walks back to just behind the last backslash, or to 0 if there is none. For "DIR\OLD.g3e"
  // folder becomes 4, and the name "AB" gives "DIR\AB.g3e" with at = 10.
  int folder = fls_wlen(doc);
  while (folder > 0 && doc[folder - 1] != '\\') --folder;
  int at = 0;
  for (; at < folder; ++at) path[at] = doc[at];
  for (const char* c = g_name; *c; ++c) path[at++] = static_cast<uint8_t>(*c);
  for (const char* c = ".g3e"; *c; ++c) path[at++] = static_cast<uint8_t>(*c);
  if (at >= kPathLimit) {
    popup_message_lines(MSG_INVALID_NAME_BOX, MSG_INVALID_NAME_BOX + 1, MSG_INVALID_NAME_BOX + 2, 0);
    return 0;
  }
  if (!fls_check_path(path)) {
    err_report(ERR_INVALID_FILE_NAME);
    return 0;
  }
  // doc_path is touched only after both checks have passed, so a refused name leaves the old path
  // intact. It is cleared first because the copy brings no terminator and the old path may be
  // longer.
  std::memset(g_notr_state.doc_path, 0, sizeof g_notr_state.doc_path);
  std::memcpy(g_notr_state.doc_path, path, static_cast<size_t>(at) * sizeof(StorageUnit));
  return 1;
}
}  // namespace

uint32_t notr_ask_file_name() {
  // Nothing has been saved or changed yet, so this way out must not go through end().
  if (!draw_background()) return KEY_EXIT;
  begin();
  for (;;) {
    draw_field();
    fkey_draw_bar();
    uint32_t key = 0;
    // A nonzero result means that key holds a character, otherwise it holds a key code for the
    // switch below.
    const uint32_t is_char = key_read(&key, 0, nullptr);
    if (is_char) {
      if (allowed(key)) insert(key);
      continue;
    }
    switch (key) {
      // This key arrives as a key code, not as a character, so its letter is inserted here.
      case KEY_XTHETAT:
        insert('X');
        break;
      case KEY_LEFT:
        if (g_cursor > 0) --g_cursor;
        break;
      case KEY_RIGHT:
        // The terminator stops the cursor at the end of the text.
        if (g_name[g_cursor]) ++g_cursor;
        break;
      case KEY_DEL:
        if (g_cursor > 0) {
          // Moves the tail with its terminator one place left. In "ABC" with the cursor at 2, "C"
          // and the zero move and "AC" remains with the cursor at 1.
          std::memmove(g_name + g_cursor - 1, g_name + g_cursor, std::strlen(g_name + g_cursor) + 1);  // ascii
          --g_cursor;
        }
        break;
      case KEY_AC:
        std::memset(g_name, 0, sizeof g_name);
        g_cursor = 0;
        setup_set_shift_state(SHIFT_ALPHA_LOCK);
        break;
      case KEY_EXE:
        // An empty name is not accepted: the dialog stays open and goes back to ALPHA lock.
        if (!g_name[0]) {
          setup_set_shift_state(SHIFT_ALPHA_LOCK);
          break;
        }
        // On failure the typed name is kept, so the user can correct it after the message.
        if (take_name()) return end(KEY_EXE);
        setup_set_shift_state(SHIFT_ALPHA_LOCK);
        break;
      case KEY_EXIT:
      case KEY_QUIT:
        return end(key);
      default:
        break;
    }
  }
}
