// The one-line entry of the command screens' rows and the way in and out
// of a command screen.
#include <cstring>

#include "firmware/dialogs/unit_popup/unit_popup.h"
#include "firmware/input/input.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/sheetapp/sheetcmd/sheet_cmd_internal.h"
#include "firmware/statapp/sgraph_results/sgraph_list_rows.h"

namespace {
// Gives the command screens a one-line text editor and a matched pair of calls around each screen.
// sheet_edit_line works on a private copy of the text and writes it back only on EXE.
// sheet_screen_enter saves menus, disabled key families and cursor in the caller's record, and
// sheet_screen_leave needs that same record to restore them.
constexpr int kFirstColumn = 8, kLastColumn = 21, kColonColumn = 7, kColumnWidth = 18, kRowHeight = 24;
constexpr int kScreenRight = 383, kBlack = 0, kWhite = 7;
constexpr uint8_t kTheta = 0xCE, kLetterR = 0xCD;

// Filters the first key as well as later ones; a refused first key therefore opens an empty line.
bool accepted(uint32_t code, int mode) {
  const bool digit = code >= '0' && code <= '9';
  switch (mode) {
    case kLineNumber:
      return digit;
    case kLineName:
      return digit || (code >= 'A' && code <= 'Z') || code == kTheta || code == kLetterR;
    default:
      return true;
  }
}
}  // namespace

uint32_t sheet_edit_line(int row, int32_t label, char* text, int capacity, uint32_t first_key, int mode) {
  static char line[256];
  // The static line has 256 bytes, so at most 255 are used for text and one is left for the
  // closing 0.
  const int room = capacity < 255 ? capacity : 255;
  std::memset(line, 0, sizeof line);
  if (!first_key) str_copy_text(line, room + 1, text);
  int cursor = input_text_length(line), scroll = 0;
  const int y = kRowHeight * (row - 1);
  disp_fill_rect_area(0, y, kScreenRight, y + kRowHeight - 1, 1, kWhite);
  msg_print_xy(-1, y, label, 0, kBlack, 0);
  disp_print_xy_colours(kColumnWidth * (kColonColumn - 1), y, ":", kBlack, kWhite, 0);
  if (first_key && accepted(first_key, mode)) cursor = input_put_char(cursor, line, room, first_key);
  for (;;) {
    scroll = input_draw_line(0, line, scroll, cursor, cursor, kFirstColumn, y, kLastColumn, 0, 0, 0);
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      if (accepted(code, mode)) cursor = input_put_char(cursor, line, room, code);
      continue;
    }
    // A unit key: the converter's unit comes back as the next key.
    if (unit_popup_key(code)) {
      unit_popup_convert_key(code);
      continue;
    }
    switch (code) {
      case KEY_XTHETAT:
        // The token bypasses accepted(), so the mode is tested here: names and numbers do not take
        // it.
        if (mode == kLineText) cursor = input_put_char(cursor, line, room, key_xthetat_token());
        break;
      case KEY_AC:
      case KEY_LEFT:
      case KEY_RIGHT:
      case KEY_DEL:
        input_cursor_keys(&cursor, code, &scroll, line, room, kFirstColumn, y, 0, kLastColumn, 0, 0);
        break;
      case KEY_EXE:
        // Copies room + 1 bytes whatever the text's length, so the caller's buffer must hold
        // capacity + 1 bytes: a capacity of 6 writes 7.
        std::memcpy(text, line, static_cast<size_t>(room) + 1);
        disp_cursor_off();
        return KEY_EXE;
      case KEY_EXIT:
      case KEY_QUIT:
        disp_cursor_off();
        return code;
      default:
        break;
    }
  }
}

// The current state is saved before anything is changed. The blank menu is static because it stays
// in use after this function returns.
void sheet_screen_enter(SheetScreenSave* save, uint16_t families) {
  fkey_save_menus(0, 0, save->menus);
  save->families = g_fkey_family_disable;
  save->cursor = kglue_cursor_save();
  g_fkey_family_disable = families;
  static const FkeyMenu kEmpty = {{{0, FKEY_CTRL, 0},
                                   {0, FKEY_CTRL, 0},
                                   {0, FKEY_CTRL, 0},
                                   {0, FKEY_CTRL, 0},
                                   {0, FKEY_CTRL, 0},
                                   {0, FKEY_CTRL, 0}}};
  fkey_set_menu(0, &kEmpty);
  fkey_open_level(0);
  fkey_draw_bar();
}

// Undoes sheet_screen_enter, closing the level it opened before the old menus come back. The
// cursor is switched off first, then restored to its saved state.
void sheet_screen_leave(const SheetScreenSave* save) {
  fkey_close_level();
  fkey_restore_menus(0, 0, save->menus);
  g_fkey_family_disable = save->families;
  disp_cursor_off();
  kglue_cursor_restore(save->cursor);
}

// Rows count from 1 here, so row 2 starts at y 24. A null or empty value is drawn as one blank.
void sheet_cmd_row(int32_t label, const char* value, int row, int selected) {
  const int y = kRowHeight * (row - 1);
  disp_fill_rect_area(0, y, kScreenRight, y + kRowHeight - 1, 1, kWhite);
  sgraph_draw_result_row(label, value && *value ? value : " ", row, 0, kColonColumn, selected);
}
