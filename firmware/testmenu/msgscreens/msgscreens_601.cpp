// Message screens 601-804: character select, catalog, application names,
// spreadsheet, System application, key-recording and statistics
// distribution screens.
#include <iterator>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/finance/memory/fina_memory.h"
#include "firmware/financeapp/screens/fina_screens.h"
#include "firmware/input/input.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/system_screens/sysapp/sysapp.h"
#include "firmware/testmenu/msgscreens/msg_cases.h"
#include "firmware/testmenu/msgscreens/msg_screen_parts.h"
#include "firmware/testmenu/msgscreens/msgscreens.h"
#include "firmware/testmenu/msgscreens/owner_screens.h"
#include "registry/message_ids.h"

namespace {

// The application names five to a popup, a blank at popup column 17.
int application_names(int id) {
  // Finds the first name of the popup that holds the id. For 613 the first test fails and the
  // second gives 611, so the popup shows 611 to 615. These limits repeat the four
  // application_names ranges in kCases, and the two must change together.
  const int first = id <= 610 ? 606 : id <= 615 ? 611 : id <= 620 ? 616 : 621;
  // The last popup is short: 621 to 623 fill rows 1 to 3, and rows 4 and 5 stay as
  // popup_clear_text_area left them.
  const int last = first == 621 ? 623 : first + 4;
  popup_open(5);
  popup_clear_text_area(5);
  for (int n = first; n <= last; ++n) {
    // The row is counted from the first name of the popup, so 613 goes to row 3 and 621 to row 1.
    msg_print_popup(5, 1, n - first + 1, n);
    // Printed after the name, so the blank wins at column 17 even where a name reaches that far.
    popup_print_at(5, " ", 17, n - first + 1, 0, 0, 7);
  }
  // The wait has to come before popup_close, or the names would be gone as soon as they were
  // drawn.
  msgtest_wait_key();
  popup_close();
  return 1;
}

// Prints its row as application_names does, with the blank after the text, but waits through
// sysapp_wait_exit instead of msgtest_wait_key.
int used_with_blank(int) {
  popup_open(1);
  msg_print_popup(1, 1, 1, MSG_USED);
  popup_print_at(1, " ", 17, 1, 0, 0, 7);
  sysapp_wait_exit();
  popup_close();
  return 1;
}

// Prints the same message twice through the clearing call, at column 2 of row 1 and at column 1 of
// row 2, so the two starting columns can be compared on one screen.
int cleared_rows(int) {
  popup_open(3);
  msg_print_popup_clear(3, 2, 1, MSG_GO_TO);
  msg_print_popup_clear(3, 1, 2, MSG_GO_TO);
  msgtest_wait_key();
  popup_close();
  return 1;
}

// Waits until one of `keys` (ending with 0) is pressed.
void wait_for(const uint32_t* keys) {
  // There is no time-out: keys outside the list are read and dropped, and an empty list would
  // never return.
  for (;;) {
    // Reset on each pass, so a key from an earlier read cannot be matched again. Zero itself never
    // matches, because the scan stops at the closing 0 before comparing it.
    uint32_t code = 0;
    key_read(&code, 0, nullptr);
    for (const uint32_t* k = keys; *k; ++k)
      if (code == *k) return;
  }
}

// The rows of popup class 5 over the work area, without a frame.
int frameless_rows(int id) {
  // The closing 0 is what ends the scan in wait_for; without it the loop would read past the
  // array.
  static constexpr uint32_t kYesNoKeys[] = {KEY_F1, KEY_F6, KEY_EXIT, KEY_QUIT, 0};
  // Differs from the Yes/No set by also accepting KEY_AC.
  static constexpr uint32_t kSaveKeys[] = {KEY_F1, KEY_F6, KEY_AC, KEY_EXIT, KEY_QUIT, 0};
  // The cursor is saved before anything is printed and put back at the end, so the caller finds it
  // where it was whichever branch ran.
  const int column = disp_cursor_column(), row = disp_cursor_row();
  // 634 is the question with two answers and leaves row 2 alone. The other ids that come here, 691
  // to 693, share the five-row save question.
  if (id == 634) {
    msg_print_popup(5, 1, 1, MSG_DELETE_ALL);
    msg_print_popup(5, 1, 3, MSG_YES);
    msg_print_popup(5, 1, 4, MSG_NO);
    wait_for(kYesNoKeys);
  } else {
    const int32_t msgs[5] = {MSG_PYEDIT_SAVE_FILE, MSG_PYEDIT_SAVE_BLANK, MSG_YES, MSG_NO, MSG_PYEDIT_CANCEL};
    for (int i = 0; i < 5; ++i) msg_print_popup(5, 1, i + 1, msgs[i]);
    wait_for(kSaveKeys);
  }
  disp_set_cursor(column, row);
  return 1;
}

int clipped_at_20(int id) {
  msg_print_xy(20, 0, id, 0, 0, 0);
  msgtest_wait_key();
  return 1;
}

int reset_page(int) {
  // The three reset key texts are reached by adding 1 and 2 to MSG_RESET_KEYS, so they must keep
  // consecutive numbers in the message registry.
  const int32_t msgs[5] = {MSG_RESET, MSG_RESET_KEYS, MSG_RESET_KEYS + 1, MSG_RESET_KEYS + 2, MSG_F6_NEXT_PAGE};
  const int rows[5] = {1, 2, 3, 4, 7};
  // Rows count from 1 and are 24 pixels high: row 4 starts at y 72 and row 7 at y 144, which
  // leaves rows 5 and 6 untouched.
  for (int i = 0; i < 5; ++i) msg_print_xy(21, 24 * (rows[i] - 1), msgs[i], 0, 0, 0);
  msgtest_wait_key();
  return 1;
}

// The date popups: 687 and the part of the date, a prompt in row 4, a line.
int date_popup(int id) {
  // 687 and 688 both ask for the month and take the last prompt; only 689 and 690 have their own.
  const int32_t prompt = id == 689 ? MSG_DAY_RANGE : id == 690 ? MSG_YEAR_PROMPT : MSG_NO_TEXT_1228;
  popup_open(4);
  msg_print_popup(4, 1, 1, MSG_INPUT_DATE);
  // 687 is the heading already printed in row 1, so MSG_MONTH takes its place here. The other ids
  // name their own part of the date.
  msg_print_popup(4, 1, 2, id == 687 ? MSG_MONTH : id);
  msg_print_popup(4, 1, 4, prompt);
  // The branch must agree with the prompt chosen above. No key wait follows, so the input routine
  // is all that keeps the popup up before popup_close. The value entered is local and is dropped.
  if (id == 689) {
    int day = 0;
    input_read_int_1_to_n(31, &day);
  } else if (id == 690) {
    int year = 0;
    fina_read_year(&year);
  } else {
    int month = 0;
    fina_edit_month(&month);
  }
  popup_close();
  return 1;
}

// The size is a fixed sample text. It is ten characters wide, so from column 1 it fills columns 1
// to 10 and MSG_BYTES follows directly at column 11.
int data_size(int) {
  popup_open(5);
  msg_print_popup(5, 1, 1, MSG_TOTAL);
  popup_print_at(5, "       100", 1, 2, 0, 0, 7);
  msg_print_popup(5, 11, 2, MSG_BYTES);
  msg_print_popup(5, 1, 3, MSG_FREE);
  msgtest_wait_key();
  popup_close();
  return 1;
}

// Messages and rows are paired by index, as in reset_done of the 402 screens, and the count 3 must
// match both arrays.
int format_done(int) {
  static constexpr int32_t kMsgs[3] = {MSG_FORMAT_DONE, MSG_SD, MSG_PRESS_EXIT};
  static constexpr int kRows[3] = {1, 2, 5};
  msgtest_popup_until_exit(5, kMsgs, kRows, 3);
  return 1;
}

// One handler for three groups of ids, each with its own category list. The limits follow the
// ranges in kCases: 740 fails the first test and passes the second, so it gets kSecond, while 794
// and 795 fall through to kLast. The list lengths are passed as plain numbers, so adding a
// category means changing its count too.
int catalog(int id) {
  static constexpr int32_t kFirst[6] = {MSG_ALL,
                                        MSG_CALCULATION,
                                        MSG_STATISTICS,
                                        MSG_CATEGORY_GRAPH,
                                        MSG_CATEGORY_PROGRAM_COMMAND,
                                        MSG_CATEGORY_CHANGE_SETUP};
  static constexpr int32_t kSecond[5] = {MSG_CATEGORY_RECURSION, MSG_CATEGORY_DYNAMIC_GRAPH, MSG_CATEGORY_TABLE,
                                         MSG_CATEGORY_EQUATION, MSG_CATEGORY_FINANCIAL};
  static constexpr int32_t kLast[2] = {MSG_CATEGORY_STRING, MSG_NO_TEXT_795};
  if (id <= 737)
    msgtest_catalog_list(kFirst, 6);
  else if (id <= 742)
    msgtest_catalog_list(kSecond, 5);
  else
    msgtest_catalog_list(kLast, 2);
  return 1;
}

// Both texts of the group go on one screen, the second 24 pixels below the first, so the id is not
// needed.
int medium_pair(int) {
  msg_print_medium(0, MSG_NO_TEXT_743, 0, 0, 7);
  msg_print_medium(0, MSG_NO_TEXT_744, 24, 0, 7);
  msgtest_wait_key();
  return 1;
}

int medium_one(int id) {
  msg_print_medium(0, id, 0, 0, 7);
  msgtest_wait_key();
  return 1;
}

// The title takes the first row and the joined label and value go in row 2. power_rows in the 805
// screens follows the same layout with one more row.
int power_row(int) {
  msg_print_xy(0, 0, MSG_POWER_PROPERTIES, 0, 0, 0);
  msgtest_joined_row(MSG_BACKLIGHT_DURATION, MSG_NO_TEXT_749, 2);
  msgtest_wait_key();
  return 1;
}

// fina_mem_ensure runs ahead of both forms and should stay there, so the finance memory is set up
// before either is drawn. 792 takes the depreciation screen, and 793 the bond title.
int finance_form(int id) {
  fina_mem_ensure();
  if (id == 792)
    fina_screen_depreciation(2);
  else
    fina_draw_title_bond();
  msgtest_wait_key();
  return 1;
}

// Turns the id into the command number by a fixed offset: 796 gives 90 and 804 gives 98. An id
// below 706 would wrap to a huge unsigned value, so the handler suits only the range it has in
// kCases.
int command_title(int id) { return msgtest_command_title(static_cast<uint32_t>(id - 706)); }

constexpr MsgCase run_popup(int32_t first, int32_t last) { return mc_kind(first, last, MC_RUN, MF_POPUP, 0); }
// An error report takes three consecutive ids, so report(655, 40) covers 655 to 657 and the next
// entry may start at 658.
constexpr MsgCase report(int32_t first, int code) { return mc_kind(first, first + 2, MC_ERR_REPORT, MF_GROUP, code); }
// The range and the messages are given separately, because some screens add lines from elsewhere:
// 683 and 684 are shown with 663 and 664. Entries with three lines pass 0 for d.
constexpr MsgCase lines(int32_t first, int32_t last, int32_t a, int32_t b, int32_t c, int32_t d) {
  return mc_kind(first, last, MC_LINES, MF_GROUP, 0, a, b, c, d);
}

// The ranges ascend and cover 601 to 804 without gap or overlap. Several handlers compare the id
// with fixed limits (application_names, frameless_rows, date_popup, catalog, finance_form), so
// moving a range here means checking those limits as well.
constexpr MsgCase kCases[] = {
    mc_self(601, 601),
    mc_kind(602, 604, MC_ERR_SHOW, MF_GROUP, 35),
    mc_self(605, 605),
    mc_call(606, 610, MF_GROUP, application_names),
    mc_call(611, 615, MF_GROUP, application_names),
    mc_call(616, 620, MF_GROUP, application_names),
    mc_call(621, 623, MF_GROUP, application_names),
    mc_call(624, 624, 0, used_with_blank),
    mc_text(625, 626, MF_BAND, 1, kId, 1),
    mc_call(627, 628, MF_GROUP, msgtest_delete_sheet),
    mc_text(629, 629, MF_BAND, 1, 629, 4),
    mc_call(630, 631, MF_GROUP, cleared_rows),
    mc_self(632, 633),
    mc_call(634, 634, 0, frameless_rows),
    mc_self(635, 639),
    mc_call(640, 641, 0, msgtest_sheet_store),
    mc_text(642, 642, MF_BAND, 1, 642, 1),
    mc_rows(643, 644, 643, 644),
    mc_self(645, 646),
    mc_call(647, 648, 0, clipped_at_20),
    mc_rows(649, 650, 649, 650),
    mc_call(651, 653, MF_GROUP, reset_page),
    mc_self(654, 654),
    report(655, 40),
    mc_standin(658, 659, MF_GROUP, "table_value_input_screen"),
    mc_call(660, 660, 0, msgtest_card_screen),
    lines(661, 662, 661, 662, 665, 664),
    lines(663, 664, 681, 682, 663, 664),
    lines(665, 666, 661, 662, 665, 666),
    report(667, 46),
    lines(670, 672, 670, 671, 672, 0),
    mc_text(673, 673, MF_BAND, 1, 673, 1),
    lines(674, 676, 674, 675, 676, 0),
    report(677, 62),
    mc_self(680, 680),
    mc_kind(681, 682, MC_LINES, 0, 0, 681, 682, 663, 664),
    lines(683, 684, 683, 684, 663, 664),
    lines(685, 686, 685, 686, 663, 664),
    mc_call(687, 688, MF_GROUP, date_popup),
    mc_call(689, 690, 0, date_popup),
    mc_call(691, 693, MF_GROUP, frameless_rows),
    mc_call(694, 696, MF_GROUP, data_size),
    mc_call(697, 697, 0, msgtest_strip_size),
    report(698, 34),
    mc_call(701, 702, MF_GROUP, msgtest_select_matrix),
    mc_call(703, 703, 0, msgtest_y_row),
    report(704, 42),
    report(707, 41),
    mc_kind(710, 712, MC_POPUP3, MF_GROUP | MF_POPUP, 0, 710, 711, 712),
    run_popup(713, 716),
    report(717, 44),
    lines(720, 722, 720, 721, 722, 0),
    lines(723, 725, 723, 724, 725, 0),
    report(726, 36),
    mc_popup(729, 729, 0, 5, 729, 347, MSG_YES, MSG_NO),
    mc_call(730, 730, 0, format_done),
    mc_call(731, 737, MF_GROUP, catalog),
    mc_call(738, 742, MF_GROUP, catalog),
    mc_call(743, 744, MF_GROUP, medium_pair),
    mc_kind(745, 745, MC_LABEL_ROW, 0, 0, 745, MSG_ON),
    mc_call(746, 746, 0, msgtest_system_manager),
    mc_text(747, 747, 0, 1, 747, 1),
    mc_call(748, 748, 0, msgtest_power_settings),
    mc_call(749, 749, 0, power_row),
    mc_call(750, 750, 0, medium_one),
    mc_kind(751, 752, MC_POPUP2, MF_POPUP, 0, 751, 752),
    run_popup(753, 758),
    mc_kind(759, 765, MC_RUN, 0, 0),
    run_popup(766, 770),
    mc_kind(771, 772, MC_POPUP2, MF_POPUP, 0, 771, 772),
    run_popup(773, 776),
    run_popup(777, 780),
    mc_kind(781, 782, MC_POPUP2, MF_POPUP, 0, 781, 782),
    run_popup(783, 786),
    report(787, 48),
    mc_call(790, 791, MF_GROUP, msgtest_finance_page_2),
    mc_call(792, 793, 0, finance_form),
    mc_call(794, 795, MF_GROUP, catalog),
    mc_call(796, 804, 0, command_title),
};
}  // namespace

// Writes the number of entries through count, which must not be null, and returns the constant
// table itself, which the caller must not free.
const MsgCase* msgscreens_601_cases(size_t* count) {
  *count = std::size(kCases);
  return kCases;
}

// Uses the same table that msgscreens_601_cases hands out, so running a screen and listing the
// cases cannot disagree.
int msgtest_screens_601(int id, int prev_id) { return msgcase_run(kCases, std::size(kCases), id, prev_id); }
