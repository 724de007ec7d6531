// SET: the CSV separator and decimal symbol, one of three combinations.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/sheetapp/csvcmd/csv_commands.h"
#include "registry/error_codes.h"
#include "registry/label_ids.h"
#include "registry/message_ids.h"

// Lets the user pick the CSV separator and decimal symbol and hands the result to
// csv_settings_choose on leaving. g_csv_choice holds one of three combinations, and each F1 or F2
// press runs through pick, which asks csv_choice_after for the next one. The same two function
// keys serve both items: up and down set the separator flag, which decides the highlighted item,
// the key labels and what a press means.
int g_csv_choice = kCsvChoiceComma;

namespace {
// Kept at file level because fkey_set_menu gets its address and the bar is drawn only after
// install_menu has returned.
FkeyMenu g_menu;

void install_menu(bool separator) {
  const FkeyEntry none = {0, FKEY_CTRL, 0};
  g_menu = {{none, none, none, none, none, none}};
  g_menu.entry[0] = {separator ? LABEL_COMMA : LABEL_PERIOD, FKEY_CTRL, KEY_F1};
  g_menu.entry[1] = {separator ? LABEL_SEMI : LABEL_COMMA, FKEY_CTRL, KEY_F2};
  fkey_set_menu(0, &g_menu);
}

void draw_item(int y, int32_t label, int32_t value, bool selected) {
  const int mode = selected ? DRAW_REVERSE : 0;
  msg_print_xy(21, y, label, mode, 0, 0);
  disp_print_xy(0, y + 24, ":", mode, -1, palette_colour(0), palette_colour(7), 1);
  msg_print_xy(21, y + 24, value, mode, 0, 18);
}

void draw(bool separator) {
  disp_fill_rows(0, palette_colour(7));
  msg_print_xy(21, 0, MSG_SET_CSV_FORMAT, DRAW_REVERSE, 0, 0);
  draw_item(24, MSG_SEPARATOR, g_csv_choice == kCsvChoiceComma ? MSG_COMMA : MSG_SEMICOLON, separator);
  draw_item(72, MSG_DECIMAL, g_csv_choice == kCsvChoiceDecimalComma ? MSG_COMMA : MSG_PERIOD, !separator);
  install_menu(separator);
  fkey_draw_bar();
}

// A negative answer means that the pick would make separator and decimal symbol both a comma: the
// error is shown and the choice stays.
void pick(int what) {
  const int next = csv_choice_after(g_csv_choice, what);
  if (next < 0)
    err_report(ERR_CONDITION);
  else
    g_csv_choice = next;
}
}  // namespace

// Works out the combination after a pick, or -1 when it is refused. From comma with period,
// picking the decimal comma gives -1; picking the semicolon first gives kCsvChoiceSemicolon, and
// the decimal comma then gives kCsvChoiceDecimalComma.
int csv_choice_after(int choice, int pick) {
  switch (pick) {
    case CSV_PICK_COMMA:
      return choice == kCsvChoiceDecimalComma ? -1 : kCsvChoiceComma;
    case CSV_PICK_SEMICOLON:
      return choice == kCsvChoiceComma ? kCsvChoiceSemicolon : choice;
    case CSV_PICK_PERIOD:
      // Only the decimal symbol changes here, so the semicolon separator stays.
      return choice == kCsvChoiceDecimalComma ? kCsvChoiceSemicolon : choice;
    case CSV_PICK_DECIMAL_COMMA:
      return choice == kCsvChoiceComma ? -1 : kCsvChoiceDecimalComma;
    default:
      return choice;
  }
}

void csv_settings_screen() {
  const FkeyMenu* saved[1];
  fkey_save_menus(0, 0, saved);
  int16_t contexts[FAM_COUNT];
  fkey_get_contexts(contexts);
  const uint16_t families = g_fkey_family_disable;
  install_menu(true);
  fkey_open_level(0);
  bool separator = true;
  for (bool done = false; !done;) {
    draw(separator);
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;
    switch (code) {
      case KEY_UP:
        separator = true;
        break;
      case KEY_DOWN:
        separator = false;
        break;
      case KEY_F1:
        pick(separator ? CSV_PICK_COMMA : CSV_PICK_PERIOD);
        break;
      case KEY_F2:
        pick(separator ? CSV_PICK_SEMICOLON : CSV_PICK_DECIMAL_COMMA);
        break;
      // All three keys leave the same way and keep the choice; there is no cancel that brings back
      // the earlier one.
      case KEY_EXE:
      case KEY_EXIT:
      case KEY_QUIT:
        done = true;
        break;
      default:
        break;
    }
  }
  // The choice word's numbering skips 3: choice 4 is the third combination.
  csv_settings_choose(g_csv_choice == kCsvChoiceDecimalComma ? 3 : g_csv_choice);
  fkey_close_level();
  fkey_restore_menus(0, 0, saved);
  fkey_set_contexts(contexts);
  g_fkey_family_disable = families;
}
