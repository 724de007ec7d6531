// The program list's dialogs: NEW's name screen, the name dialog of RENAME
// and LOAD, the password question and the password command.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/picture/pict.h"
#include "firmware/python/progedit/progedit.h"
#include "firmware/python/proglist/proglist.h"
#include "firmware/python/proglist/proglist_field.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "host/core/host_screen.h"
#include "registry/error_codes.h"
#include "registry/label_ids.h"
#include "registry/message_ids.h"

namespace {
constexpr FkeyEntry kNone = {0, FKEY_CTRL, 0};
constexpr FkeyEntry ctrl(int16_t label, uint32_t code) { return {label, FKEY_CTRL, code}; }
constexpr FkeyEntry character(int16_t label, uint32_t code) { return {label, FKEY_CHAR, code}; }
constexpr FkeyEntry submenu(int16_t label, uint32_t id) { return {label, FKEY_SUBMENU, id}; }
constexpr uint32_t kRun = 1, kBase = 2, kLock = 3;
// The last key opens menu 5, where pyapp_program_new installs kSymbolMenu; the two numbers have to
// stay the same.
constexpr FkeyMenu kNewMenu = {
    {ctrl(LABEL_RUN, kRun), ctrl(LABEL_BASE, kBase), kNone, kNone, ctrl(LABEL_LOCK, kLock), submenu(LABEL_SYMBOL, 5)}};
constexpr FkeyMenu kSymbolMenu = {
    {character(LABEL_APOSTROPHE, '\''), character(LABEL_QUOTE, '"'), character(LABEL_TILDE, '~'), kNone, kNone, kNone}};
// Here the symbols are menu 1, the slot that pyapp_program_name_dialog fills with kNameSymbols.
constexpr FkeyMenu kNameMenu = {{kNone, kNone, kNone, kNone, kNone, submenu(LABEL_SYMBOL, 1)}};
constexpr FkeyMenu kNameSymbols = {
    {character(LABEL_APOSTROPHE, '\''), character(LABEL_TILDE, '~'), kNone, kNone, kNone, kNone}};
constexpr int kFieldY = 24, kPasswordY = 72;
// The one nonzero result of pyapp_rename_text_file that ends the name dialog; it is handed on to
// the caller.
constexpr uint32_t kLoadAgain = 23;

// Lower-case letters and all codes not listed are refused, and a refused key leaves the field as
// it was.
bool password_char(uint32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == ' ' || c == '"' || c == '.' || c == '~' ||
         c == '\'' || c == '[' || c == ']' || c == '{' || c == '}' || c == 0xCD || c == 0xCE || c == 0x89 ||
         c == 0x99 || c == 0xA9 || c == 0xB9;
}

// Kept in globals: a dialog's state outlives its key waits.
ProgField g_field;
// Separate from g_field, because NEW opens the password dialog while g_field still holds the name
// being typed.
ProgField g_password_field;

// A jump can return 0 without having found the name, so the selected entry is compared as well.
bool find_entry(PyListWindow* w, const char* name) {
  return w && pylist_jump_to_name(w, name, 1) == 0 && w->selected && pylist_same_name(w->selected->name, name);
}

// EDIT's way in: the password first when the program has one. 0 to edit.
uint32_t ask_before_edit(PyListWindow* w) {
  const PyListEntry* e = w->selected;
  // Without a password nothing is drawn and editing goes straight on.
  if (!e->password[0]) return 0;
  disp_clear_work_area(7);
  msg_print_cell(1, 1, MSG_PROGRAM_NAME);
  disp_print_xy(0, kFieldY, "[        ]", 0, -1, 0x0000, 0xFFFF, 1);
  char shown[9] = {};
  // The copy takes 8 bytes and the ninth stays 0, so a full-length name still ends properly.
  std::memcpy(shown, e->name, 8);
  disp_print_xy(18, kFieldY, shown, 0, -1, 0x0000, 0xFFFF, 1);
  prog_field_mark(kFieldY, e->flag == 1);
  char buffer[9] = {};
  uint32_t r = pyapp_program_password_dialog(buffer, e, 0);
  prog_set_shift(SHIFT_ALPHA_LOCK);
  if (r == KEY_QUIT) pylist_reload_from_first(*w, 1);
  return r;
}
}  // namespace

uint32_t pyapp_program_edit(PyListWindow* w) {
  // 0 means that nothing was selected. Otherwise the result is EXE, or the key that left the
  // password question.
  if (!w || !w->selected) return 0;
  uint32_t r = ask_before_edit(w);
  if (r != 0) return r;
  pyapp_program_editor(0, w);
  return KEY_EXE;
}

// `buffer` needs 9 bytes. With a null `entry` there is nothing to compare, so whatever was typed
// is accepted, an empty field included, and the caller decides what empty means.
uint32_t pyapp_program_password_dialog(char* buffer, const PyListEntry* entry, int kind) {
  fkey_open_level(6);
  g_cursor.on = 0;
  int title = kind == 1 ? MSG_SET_PASSWORD : kind == 2 ? MSG_UNLOCK_PASSWORD : MSG_PASSWORD;
  MsgText m{};
  msg_get(title, &m);
  {
    // The font object lives only for this block, so it is gone before the field is drawn.
    MsgCodePageFont font(m.code_page);
    disp_print_xy(0, 48, m.text, 32, 377, palette_colour(1), 0xFFFF, 1);
  }
  prog_field_clear(&g_password_field, kPasswordY);
  prog_set_shift(SHIFT_ALPHA_LOCK);
  uint32_t result = kPyListNone;
  while (result == kPyListNone) {
    fkey_draw_bar();
    prog_field_draw(&g_password_field);
    disp_cursor_from_shift();
    uint32_t code = 0;
    // A nonzero return brings a character, which is filtered and put into the field. Zero brings a
    // command key, which the field's own editing gets first; only what it declines reaches the
    // tests below.
    if (key_read(&code, 0, nullptr)) {
      if (password_char(code)) prog_field_put(&g_password_field, code);
      continue;
    }
    if (prog_field_edit(&g_password_field, code)) continue;
    if (code == KEY_EXE) {
      // Unlocking with nothing typed shows the error but keeps the field and shift state, unlike a
      // wrong password, which starts the entry over.
      if (!g_password_field.text[0] && entry && kind == 2) {
        err_show_box(ERR_MISMATCH, 1);
        continue;
      }
      if (entry && !pylist_same_name(g_password_field.text, entry->password, 9)) {
        err_show_box(ERR_MISMATCH, 1);
        // Starting over: an empty field in ALPHA lock.
        prog_field_clear(&g_password_field, kPasswordY);
        prog_set_shift(SHIFT_ALPHA_LOCK);
        continue;
      }
      std::memset(buffer, 0, 9);
      std::memcpy(buffer, g_password_field.text, 8);
      result = 0;
    } else if (code == KEY_EXIT || code == KEY_QUIT) {
      // Leaving empties the buffer too, so a password that the caller passed in does not survive
      // EXIT or QUIT.
      std::memset(buffer, 0, 9);
      result = code;
    }
  }
  // Only the title and field rows are blanked, so the program name drawn above by the caller stays
  // on the screen.
  disp_print_xy(0, 48, "                     ", 0, -1, 0x0000, 0xFFFF, 1);
  disp_print_xy(0, kPasswordY, "                     ", 0, -1, 0x0000, 0xFFFF, 1);
  g_cursor.on = 0;
  fkey_close_level();
  return result;
}

uint32_t pyapp_program_new(PyListWindow* w) {
  const FkeyMenu* saved[1];
  // Menus 5 and 7 are borrowed: saved here, replaced before the level opens, and put back after it
  // closes. Leave the loop through `result`, since an early return would skip that.
  fkey_save_menus(5, 5, saved);
  const FkeyMenu* saved7[1];
  fkey_save_menus(7, 7, saved7);
  fkey_set_menu(7, &kNewMenu);
  fkey_set_menu(5, &kSymbolMenu);
  fkey_open_level(7);
  disp_fill_rows(0, 0xFFFF);
  prog_draw_name_screen();
  prog_mark_forget();
  prog_field_clear(&g_field, kFieldY);
  prog_set_shift(SHIFT_ALPHA_LOCK);
  uint8_t mode = 0;
  char password[9] = {};
  uint32_t result = kPyListNone;
  while (result == kPyListNone) {
    fkey_draw_bar();
    prog_field_draw(&g_field);
    disp_cursor_from_shift();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      if (pyapp_program_name_char(code)) prog_field_put(&g_field, code);
      continue;
    }
    if (prog_field_edit(&g_field, code)) continue;
    switch (code) {
      case kRun:
      case kBase:
        // The mark beside the field follows the mode at once, but the mode reaches storage only
        // through pyapp_program_create.
        mode = code == kBase ? 1 : 0;
        if (mode == 1) prog_mark_show(kFieldY);
        else prog_mark_hide(kFieldY);
        break;
      case kLock:
        // The result is not needed: after EXIT or QUIT `password` is all zeros, and the program is
        // then created with an empty one.
        pyapp_program_password_dialog(password, nullptr, 1);
        prog_set_shift(SHIFT_ALPHA_LOCK);
        break;
      case KEY_EXE: {
        // EXE on an empty name does nothing.
        if (!g_field.text[0]) break;
        char name[9] = {};
        std::memcpy(name, g_field.text, 8);
        // An existing name opens that program, after its own password question; the mode and
        // password chosen on this screen are not used. EXIT or QUIT at that question ends this
        // screen too.
        if (mm_find_item(kPyProgramFolder, name, nullptr) == MM_OK && find_entry(w, name)) {
          result = pyapp_program_edit(w);
          if (result == 0) result = KEY_EXE;
          break;
        }
        if (pyapp_program_create(name, password, mode, w) != 0) {
          err_show_box(ERR_MEMORY, 1);
          result = PYLIST_QUIT_SEARCH;
          break;
        }
        // Moves the window to the new entry before the editor is given the window.
        find_entry(w, name);
        pyapp_program_editor(0, w);
        result = KEY_EXE;
        break;
      }
      case KEY_EXIT:
      case KEY_QUIT:
        result = code;
        break;
      default: break;
    }
  }
  fkey_close_level();
  fkey_restore_menus(5, 5, saved);
  fkey_restore_menus(7, 7, saved7);
  return result;
}

uint32_t pyapp_program_name_dialog(char* result, PyListWindow* w, int rename, int may_leave, const char* name,
                                   StorageUnit* path) {
  // The contexts, menus 0 and 1 and the family-disable word are saved here and put back at the
  // end, so every way out has to go through `answer`.
  int16_t contexts[FAM_COUNT];
  fkey_get_contexts(contexts);
  const FkeyMenu* menus[2];
  fkey_save_menus(0, 1, menus);
  uint16_t family_disable = g_fkey_family_disable;
  fkey_set_menu(0, &kNameMenu);
  fkey_set_menu(1, &kNameSymbols);
  fkey_open_level(0);
  disp_clear_work_area(7);
  MsgText m{};
  msg_get(MSG_RENAME, &m);
  {
    MsgCodePageFont font(m.code_page);
    disp_print_xy(0, 0, m.text, 0, 377, 0x0000, 0xFFFF, 1);
  }
  bool base = w && w->selected && w->selected->flag == 1;
  prog_field_clear(&g_field, kFieldY);
  prog_set_shift(SHIFT_ALPHA_LOCK);
  // RENAME offers the old name with the cursor at its end. An invalid one shows the error and
  // leaves the field empty, as it is for LOAD.
  if (rename && name) {
    if (pyapp_program_name_valid(name)) {
      std::memcpy(g_field.text, name, pylist_name_length(name));
      g_field.cursor = str_length_n(g_field.text, sizeof g_field.text);
    } else {
      err_show_box(ERR_INVALID_FILE_NAME, 1);
    }
  }
  uint32_t answer = kPyListNone;
  while (answer == kPyListNone) {
    fkey_draw_bar();
    prog_field_draw(&g_field);
    prog_field_mark(kFieldY, base);
    disp_cursor_from_shift();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      if (pyapp_program_name_char(code)) prog_field_put(&g_field, code);
      continue;
    }
    if (prog_field_edit(&g_field, code)) {
      if (code == KEY_AC) prog_set_shift(SHIFT_ALPHA_LOCK);
      continue;
    }
    if (code == KEY_EXE && g_field.text[0]) {
      char fresh[9] = {};
      std::memcpy(fresh, g_field.text, 8);
      // An unchanged name needs no renaming: the window is loaded at it and the dialog ends with
      // 0.
      if (name && pylist_same_name(fresh, name)) {
        if (w) pylist_load_window(fresh, w, 0, 1);
        answer = 0;
      } else if (rename) {
        int r = mm_rename_item(kPyProgramFolder, name, fresh);
        // The name is taken: the field is emptied and the dialog stays open for another.
        if (r == MM_NAME_EXISTS) {
          err_show_box(ERR_ALREADY_EXISTS, 1);
          prog_field_clear(&g_field, kFieldY);
        } else if (r == MM_OK) {
          if (w) pylist_load_window(fresh, w, 0, 1);
          answer = 0;
        } else if (r == 95) {
          // This ends the dialog with 0 as well, the same answer as after a completed rename.
          err_show_box(ERR_MEMORY, 1);
          answer = 0;
        } else {
          // On other results the typed name stays for correction and only ALPHA lock is set again.
          prog_set_shift(SHIFT_ALPHA_LOCK);
        }
      } else {
        char out[9] = {};
        int r = pyapp_rename_text_file(fresh, path, out);
        if (r == 0) {
          // `result` is written only here, after the text file was renamed; RENAME leaves it
          // alone.
          std::memcpy(result, out, 9);
          answer = 0;
        } else if (r == static_cast<int>(kLoadAgain)) {
          answer = kLoadAgain;
        }
      }
    } else if ((code == KEY_EXIT || code == KEY_QUIT) && may_leave) {
      // Both keys give the same answer, but only QUIT reloads the list from its first entry. With
      // `may_leave` 0 they are ignored and the dialog goes on.
      if (code == KEY_QUIT && w) pylist_reload_from_first(*w, 1);
      answer = PYLIST_QUIT_SEARCH;
    }
  }
  fkey_close_level();
  fkey_set_contexts(contexts);
  fkey_restore_menus(0, 1, menus);
  g_fkey_family_disable = family_disable;
  return answer;
}

void pyapp_program_rename(PyListWindow* w) {
  if (!w || !w->selected) return;
  char name[9] = {};
  // Copied out first, because the dialog loads the window anew and the selected entry may change
  // under it.
  std::memcpy(name, w->selected->name, 8);
  char result[9] = {};
  pyapp_program_name_dialog(result, w, 1, 1, name, nullptr);
}

uint32_t pyapp_program_password(PyListWindow* w) {
  if (!w || !w->selected) return 0;
  PyListEntry* e = w->selected;
  char name[9] = {};
  std::memcpy(name, e->name, 8);
  disp_clear_work_area(7);
  msg_print_cell(1, 1, MSG_PROGRAM_NAME);
  // Only this copy is turned into display characters; `name` keeps the stored bytes, which the
  // write to main memory needs to find the program.
  char shown[9];
  std::memcpy(shown, name, 9);
  pyapp_program_display_name(shown);
  disp_print_xy(0, kFieldY, "[        ]", 0, -1, 0x0000, 0xFFFF, 1);
  disp_print_xy(18, kFieldY, shown, 0, -1, 0x0000, 0xFFFF, 1);
  prog_field_mark(kFieldY, e->flag == 1);
  char password[9] = {};
  // A program with a password is unlocked (kind 2) and the typed text must match; one without is
  // locked (kind 1), with no entry to compare.
  uint32_t r = pyapp_program_password_dialog(password, e->password[0] ? e : nullptr, e->password[0] ? 2 : 1);
  if (r != 0) return r;
  // Eight zero bytes are what removes a password, so unlocking writes this header as it stands.
  uint8_t header[8] = {};
  // Unlocking clears the password; locking needs a non-empty one.
  if (!e->password[0]) {
    if (!password[0]) return 0;
    std::memcpy(header, password, 8);
  }
  // Writes just the 8 password bytes at offset 0; the mode byte behind them is untouched. Main
  // memory comes before the list entry, so a failed write leaves the entry unchanged.
  if (mm_overwrite_bytes(kPyProgramFolder, name, 0, 8, header) != MM_OK) {
    err_show_box(ERR_MEMORY, 1);
    return 0;
  }
  std::memcpy(e->password, header, 8);
  e->password[8] = 0;
  pyapp_transfer_result_box(0, nullptr, nullptr, 0);
  return 0;
}

uint32_t pyapp_program_search_dialog(PyListWindow* w) {
  constexpr int kSearchImage = 9;
  fkey_open_level(2);
  // When the picture cannot be drawn, the dialog runs on a cleared work area instead.
  if (pict_draw_builtin(kSearchImage) != 0) disp_clear_work_area(7);
  MsgText m{};
  msg_get(MSG_SEARCH_PROGRAM, &m);
  {
    MsgCodePageFont font(m.code_page);
    disp_print_xy_transparent(0, 0, m.text, 1);
  }
  prog_field_clear(&g_field, kFieldY);
  prog_set_shift(SHIFT_ALPHA_LOCK);
  uint32_t result = kPyListNone;
  while (result == kPyListNone) {
    fkey_draw_bar();
    prog_field_draw(&g_field);
    disp_cursor_from_shift();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      if (pyapp_program_name_char(code)) prog_field_put(&g_field, code);
      continue;
    }
    if (prog_field_edit(&g_field, code)) {
      if (code == KEY_AC) prog_set_shift(SHIFT_ALPHA_LOCK);
      continue;
    }
    if (code == KEY_EXE && g_field.text[0]) {
      if (pylist_jump_to_name(w, g_field.text, 1) != 0) continue;  // a break: stay
      // The jump has already moved the window to the match, so the caller only gets 0, the same as
      // after EXIT.
      if (w->found) {
        result = 0;
      } else {
        err_show_box(ERR_NOT_FOUND, 1);
        // After a miss the list is back at its first entry, while the field keeps its text for
        // another try.
        pylist_reload_from_first(*w, 1);
      }
    } else if (code == KEY_EXIT) {
      result = 0;
    } else if (code == KEY_QUIT) {
      pylist_reload_from_first(*w, 1);
      result = PYLIST_QUIT_SEARCH;
    }
  }
  g_cursor.on = 0;
  fkey_close_level();
  return result;
}
