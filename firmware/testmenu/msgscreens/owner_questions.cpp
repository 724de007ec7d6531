// The other layers' questions and choosers behind the builders' cases. Each
// reads its own keys; a choice is thrown away, and a question that deletes
// is handed nothing to delete.
#include <cstring>

#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/colour_style/colour_tables.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/noterra/doccmd/notr_doccmd.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/sheetapp/listinput/list_input.h"
#include "firmware/sheetapp/sheetcmd/sheet_commands.h"
#include "firmware/statapp/sgraph_shared/sgraph_screen_shared.h"
#include "firmware/storage/fls/fls.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"
#include "firmware/testmenu/msgframe/msgframe.h"
#include "firmware/testmenu/msgscreens/owner_screens.h"
#include "registry/message_ids.h"

namespace {
// Puts the dialogs of other layers on screen for a message id, so that the text can be seen where
// it is really used. Control goes straight into the dialog, which returns once its own keys have
// ended it; the function then answers 1 without a further key wait. Most arguments are fixed
// samples or locals that end with the call. Where several ids share a function, the id picks the
// variant, and the style list alone can answer 0, for an id outside its table.
constexpr SheetCellRef kCellA1 = {1, 1};

// A style list of up to four rows, each a title and its editor.
constexpr int kStyleRowsMax = 4;
// Ids first..last, both ends included, share one list. Only the first `count` entries of `rows`
// are filled; the rest stay zero.
struct StyleCase {
  int32_t first, last;
  int count;
  StyleSettingRow rows[kStyleRowsMax];
};
constexpr StyleSettingRow colour_row(uint32_t title) { return {title, EDIT_COLOUR8, 0, 0}; }
const StyleCase kStyleCases[] = {
    {940, 942, 3, {colour_row(940), {941, EDIT_LINE_STYLE, 1, 0}, colour_row(942)}},
    {943, 945, 3, {colour_row(943), {944, EDIT_PAINT, 0, 0}, colour_row(945)}},
    {1790, 1790, 3, {colour_row(1790), {941, EDIT_LINE_STYLE, 1, 0}, colour_row(942)}},
    {1791, 1794, 4, {colour_row(1791), colour_row(1792), colour_row(1793), colour_row(1794)}},
    {2013, 2013, 1, {{944, EDIT_PAINT, 0, 0}}},
};
}  // namespace

int msgtest_delete_formula(int) {
  // Function 0 is no function: F1 deletes nothing.
  graph_func_confirm_delete(0);
  return 1;
}

int msgtest_delete_list(int) {
  // List 0 is no list: F1 deletes nothing.
  ledit_delete_all_dialog(0);
  return 1;
}

int msgtest_picture_number_prompt(int id) {
  // 438 and 439 take the first prompt with limits 1 and 9; 442 and 443 take the second with 1 and
  // 6.
  if (id <= 439)
    setup_number_prompt(MSG_SELECT_NUMBER, MSG_BLANK_439, MSG_FIX_PROMPT, 1, 9);
  else
    setup_number_prompt(MSG_NO_TEXT_442, MSG_NO_TEXT_443, MSG_NO_TEXT_1580, 1, 6);
  return 1;
}

int msgtest_overwrite_question(int) {
  static const char kName[] = "\\\\fls0\\SAMPLE.g3m";
  // sizeof counts the terminator: the 17 characters of \\fls0\SAMPLE.g3m need 18 units, and the
  // same 18 is passed on as the length to convert.
  StorageUnit path[sizeof kName];
  fls_narrow_to_wide(kName, path, static_cast<int>(sizeof kName));
  popup_overwrite_question(path);
  return 1;
}

int msgtest_delete_sheet(int) {
  sheet_delete_question(nullptr);
  return 1;
}

int msgtest_sheet_sequence(int) {
  // Static, so it keeps what the last run left in it; the clear before each use makes the form
  // start afresh.
  static SheetSeqForm form;
  sheet_form_clear(&form, kCellA1);
  sheet_seq_form(kCellA1, &form);
  return 1;
}

int msgtest_sheet_store(int id) {
  // Every id other than 640 and 641 falls through to the vector form, as 2248 does.
  const int kind = id == 640 ? kStoreListFile : id == 641 ? kStoreMatrix : kStoreVector;
  sheet_store_form(kCellA1, kCellA1, kind);
  return 1;
}

int msgtest_strip_size(int) {
  constexpr uint32_t kStripSizes = 22;
  notr_show_sizes(kStripSizes);
  return 1;
}

int msgtest_colour_pick_auto(int) {
  popup_colour_pick_auto(0, 0);
  return 1;
}

int msgtest_colour_pick_rows(int) {
  popup_colour_pick(0);
  msgtest_label_rows(MSG_PLOT_LINE_COLOR, 2154, 2157, 0, 0, 0);
  msgtest_label_rows(MSG_PLOT_LINE_COLOR, 2158, 2161, 0, 0, 0);
  return 1;
}

int msgtest_style_rows(int id) {
  for (const StyleCase& c : kStyleCases) {
    if (id < c.first || id > c.last) continue;
    // The table is const, so the popup gets a local copy; whatever is picked there ends with the
    // call and the next run starts from the table's values again. The copy takes all four rows,
    // and `count` tells how many to show.
    StyleSettingRow rows[kStyleRowsMax];
    std::memcpy(rows, c.rows, sizeof rows);
    popup_style_rows(rows, c.count);
    return 1;
  }
  return 0;
}

int msgtest_x_value(int) {
  constexpr int kSize = 3;
  popup_open(kSize);
  msg_print_popup(kSize, 1, 1, MSG_ENTER_X);
  msg_print_popup(kSize, 1, 2, MSG_BLANK_445);
  BcdReal value{};
  // The popup has to stay open until this input returns, as the prompt lines stand in it. The
  // value entered is not used afterwards.
  sgraph_input_x(KEY_AC, &value);
  popup_close();
  return 1;
}
