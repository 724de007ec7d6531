// Message screens 2005-2198: error texts, System texts, the Spreadsheet's
// cell conditions and formats, statistics result names, distribution and
// regression texts, graph and picture prompts, the link and file-system
// popups, file details and the help texts of the conversion menu.
#include <iterator>

#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/sysapp/sysapp_settings.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/form/stat_form.h"
#include "firmware/statapp/sgraph_results/sgraph_list_rows.h"
#include "firmware/system_screens/sysapp/sysapp.h"
#include "firmware/testmenu/msgscreens/msg_cases.h"
#include "firmware/testmenu/msgscreens/msg_screen_parts.h"
#include "firmware/testmenu/msgscreens/msgscreens.h"
#include "firmware/testmenu/msgscreens/owner_screens.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

namespace {
// Shows the messages of its range by way of kCases, the table that msgtest_screens_2005 passes to
// msgcase_run and that msgscreens_2005_cases gives out. The handlers rebuild prompts, label rows,
// popups and System screens with small sample values, and end on a key or when a called dialog
// returns. Text rows count from 1 and lie 24 pixels apart, while pixel and cursor positions count
// from 0, so several handlers convert between the two. The condition handlers may show two layouts
// one after the other, with a key and a cleared work area between them.
constexpr int kWhiteIndex = 7;
constexpr int kLastColumn = 21;

int keyed() {
  msgtest_wait_key();
  return 1;
}

// A label row with a plain value text at a value column.
void text_row(int32_t label, int row, int column, const char* value) {
  MsgText text;
  msg_get(label, &text);
  sgraph_draw_text_row(&text, row, column, value, 0);
}

int user_name(int) {
  // The record is passed by address; being static, it stays valid even after the handler has
  // returned.
  static const SysappUserRecord kUser{"", ""};
  sysapp_user_name_screen(&kUser);
  return keyed();
}

int graph_title(int) { return msgtest_graph_title(KEY_GSOLVE_INTEGRAL); }

// Both rows use MSG_TYPE as their value at column 7, so one screen covers the whole group
// 2031-2033.
int condition_values(int) {
  sgraph_draw_msg_row(MSG_VALUE_OF_CELL, 1, MSG_TYPE, 7, 0);
  sgraph_draw_msg_row(MSG_EXPRESSION, 2, MSG_TYPE, 7, 0);
  return keyed();
}

// The condition prompt with its field; then without it on the rows below.
int condition_prompt(int) {
  // The returned column is raised by one here and lowered by one in the cursor call. If the label
  // call returned 7, column would be 8 and the cursor would go to 7.
  const int column = msgtest_label_field(1, MSG_EXPRE, ":") + 1;
  // The cursor row counts from 0, so row 0 is the line where the label was put as row 1.
  disp_set_cursor(column - 1, 0);
  disp_print_field_reverse(" ", 0, kLastColumn);
  msgtest_wait_key();
  // The first layout has to be wiped before the prompt is drawn again in row 2, or its field would
  // stay visible above.
  disp_clear_work_area(kWhiteIndex);
  msgtest_label_field(2, MSG_EXPRE, ":");
  return keyed();
}

int condition_cell(int) {
  constexpr int kLargeFont = 0x100;
  constexpr int kBlue = 1;
  msgtest_label_field(1, MSG_EXPRE, ":");
  const int column = msgtest_label_field(2, MSG_CELL, "");
  // Cursor positions count from 0: column - 1 and row 1 mean the returned column in text row 2,
  // beside the cell label.
  disp_set_cursor(column - 1, 1);
  disp_print_field("A1", kBlue, kLastColumn);
  // The last argument is the starting x. Subtracting the width from 378, which is 21 columns of 18
  // pixels, makes the text end at the right edge: a message 100 wide starts at 278.
  msg_print_xy(0, 48, MSG_VALUE, 0, 0, 378 - msg_text_width(MSG_VALUE, kLargeFont));
  return keyed();
}

int condition_label(int id) {
  // Message 2036 is a value and needs a label in front of it, whereas the other id sent here,
  // 2064, is itself the label.
  if (id == 2036)
    sgraph_draw_msg_row(MSG_NO_FORMAT, 1, MSG_FORMAT, 7, 0);
  else
    text_row(id, 1, 7, "");
  return keyed();
}

int status_title(int id) {
  // Background 15 belongs to 2145, 2146 and 2162; the remaining ids of this handler, 2053 and
  // 2054, get 7.
  const int background = id == 2145 || id == 2146 || id == 2162 ? 15 : 7;
  return msgtest_status_title(id, background, 1);
}

int manager(int) {
  sysapp_manager_screen(1);
  return keyed();
}

int brackets(int) {
  for (int32_t n = MSG_NO_TEXT_2056; n <= MSG_NO_TEXT_2056_LAST; ++n)
    msg_print_xy(kLastColumn, 24 * (n - MSG_NO_TEXT_2056), n, 0, 0, 0);
  // The brackets are printed after the messages and share row 1 with the first of them, at columns
  // 2 and 21.
  msgtest_field(2, 1, "[");
  msgtest_field(21, 1, "]");
  return keyed();
}

int condition_screen(int id) {
  msgtest_condition_lines();
  msgtest_wait_key();
  // Id 2063 is finished after the first layout. The ids 2060-2062 go on to a second one with the
  // two value rows, so they take two keys.
  if (id > 2062) return 1;
  disp_clear_work_area(kWhiteIndex);
  text_row(MSG_V1, 1, 7, " ");
  text_row(MSG_V2, 2, 7, " ");
  return keyed();
}

int result_names(int id) {
  // The two ranges are separate because 2088 and 2089 between them belong to equals_zero. The
  // whole range is shown, whichever of its ids was asked for.
  return id <= 2087 ? msgtest_show_result_names(2070, 2087) : msgtest_show_result_names(2090, 2092);
}

int equals_zero(int) {
  for (int32_t n = MSG_STAT_X_LOW; n <= MSG_STAT_X_UP; ++n) {
    const int end = msg_print_xy(kLastColumn, 24 * (n - MSG_STAT_X_LOW), n, 0, 0, 0);
    // Turns the end pixel into the next free text column by rounding up to whole cells of 18
    // pixels and counting from 1. An end at 60 gives 77 / 18 = 4 and so column 5, which starts at
    // pixel 72; an end at exactly 54 gives column 4 with no gap.
    msgtest_field((end + 17) / 18 + 1, int(n - MSG_STAT_X_LOW + 1), "=0");
  }
  return keyed();
}

int four_lines(int) { return msgtest_message_box(2094, 4, 5); }

int regression_rows(int) {
  static constexpr int32_t kRows[5] = {MSG_LABEL_A, MSG_LABEL_B, MSG_LABEL_C, MSG_LABEL_D, MSG_LABEL_E};
  msg_print_xy(kLastColumn, 0, MSG_QUARTREG, 0, 0, 0);
  // The title takes row 1, so coefficient i goes to row i + 2 and the five of them fill rows 2 to
  // 6.
  for (int i = 0; i < 5; ++i) text_row(kRows[i], i + 2, 4, "0");
  return keyed();
}

int formulas(int) { return msgtest_show_regression_formulas(); }

int param_row(int id) {
  msgtest_show_param_row(id);
  return 1;
}

int backlight(int id) {
  // Indexed by id - 2141, so 2143 selects the value 6. The three entries must match the kCases row
  // 2141-2143.
  static constexpr uint8_t kDurations[3] = {1, 2, 6};
  // Written before the power screen is drawn and not restored, so the chosen duration remains set
  // afterwards.
  g_backlight_duration = kDurations[id - 2141];
  return msgtest_power_screen(1);
}

int progress(int) { return msgtest_progress(MSG_NO_TEXT_1846, MSG_NO_TEXT_2144); }

int exit_choice(int) {
  constexpr int kSize = 4;
  popup_open(kSize);
  for (int32_t n = MSG_IMAGE_WRONG_SIZE; n <= MSG_IMAGE_WRONG_SIZE_LAST; ++n)
    msg_print_popup(kSize, 1, int(n - MSG_IMAGE_WRONG_SIZE + 1), n);
  // The prompt has the fixed row 4, which leaves rows 1 to 3 for the message lines printed by the
  // loop.
  msg_print_popup(kSize, 1, 4, MSG_PRESS_EXIT);
  pyapp_wait_key_choice(0);
  popup_close();
  return 1;
}

int right_row1(int id) {
  constexpr int kLargeFont = 0x100;
  // Starts the text at 378 less its width, so it ends at the right edge whatever its length.
  msg_print_xy(0, 0, id, 0, 0, 378 - msg_text_width(id, kLargeFont));
  return keyed();
}

int banded_cell(int id) {
  msg_print_cell_mode(2, 2, id, 0x20);
  return keyed();
}

int cleared_popup(int) {
  constexpr int kSize = 5;
  popup_open(kSize);
  // Message lines start in row 1 and the exit prompt is fixed in row 5, so a message of more than
  // four lines would run into it.
  for (int32_t n = MSG_NO_TEXT_2171; n <= MSG_NO_TEXT_2171_LAST; ++n)
    msg_print_popup_clear(kSize, 1, int(n - MSG_NO_TEXT_2171 + 1), n);
  msg_print_popup_clear(kSize, 1, 5, MSG_PRESS_EXIT);
  msgtest_wait_key();
  popup_close();
  return 1;
}

int three_lines(int) { return msgtest_message_box(2175, 1, 3); }

int row7(int id) {
  // With rows 24 pixels apart, y 144 is the seventh row, as 6 * 24 = 144.
  msg_print_xy(0, 144, id, 0x20, 0, 0);
  return keyed();
}

int list_number(int id) {
  // The limit is picked by id - 2179: 2179 passes 22, 2180 passes 24 and 2181 passes 25.
  static constexpr int kLimits[3] = {22, 24, 25};
  int list = 0;
  // The dialog gets the address of a local variable for the chosen number, and that number is
  // dropped on return.
  stat_select_list(kLimits[id - 2179], &list);
  return 1;
}

int bands(int) {
  msg_print_cell_band(MSG_NO_TEXT_2182, 1, 1, kLastColumn, 0);
  msg_print_cell_band(MSG_NO_TEXT_2183, 1, 2, kLastColumn, 0);
  return keyed();
}

// Unlike a plain alone or run row, this one sets MF_GROUP and MF_POPUP and ties three consecutive
// ids to one screen, so popup3(2038) covers 2038-2040.
constexpr MsgCase popup3(int32_t first) {
  return mc_kind(first, first + 2, MC_POPUP3, MF_GROUP | MF_POPUP, 0, first, first + 1, first + 2);
}
constexpr MsgCase alone(int32_t id) { return mc_kind(id, id, MC_POPUP2, 0, 0, id); }
constexpr MsgCase run(int32_t first, int32_t last) { return mc_kind(first, last, MC_RUN, 0, 0); }

// The rows follow each other from 2005 to 2198 without a gap. An mc_err_show row gives its first
// id only and takes up three, as 2007 is followed by 2010. Message 2063 has its own row beside
// 2060-2062, although both name condition_screen, because it shows a shorter sequence and is not
// part of their group.
constexpr MsgCase kCases[] = {
    mc_kind(2005, 2006, MC_LABEL_ROWS, 0, 0, 984, 2005, 2006),
    mc_err_show(2007, 77),
    mc_err_show(2010, 78),
    mc_call(2013, 2013, 0, msgtest_style_rows),
    {2014, 2014, MC_POPUP, 0, 3, {2014}, {3}, nullptr, nullptr},
    mc_err_show(2015, 79),
    mc_call(2018, 2020, MF_GROUP, user_name),
    mc_popup(2021, 2023, MF_GROUP, 5, 2021, 2022, 2023, 3, 4),
    mc_err_show(2024, 80),
    mc_call(2027, 2027, 0, graph_title),
    mc_err_show(2028, 85),
    mc_call(2031, 2033, MF_GROUP, condition_values),
    mc_call(2034, 2034, 0, condition_prompt),
    mc_call(2035, 2035, 0, condition_cell),
    mc_call(2036, 2036, 0, condition_label),
    mc_standin(2037, 2037, 0, "sheet_editor_main"),
    popup3(2038),
    popup3(2041),
    mc_text(2044, 2044, 0, 1, 2044, 3),
    mc_call(2045, 2051, MF_GROUP, msgtest_usb_tips),
    mc_text(2052, 2052, 0, 1, 2052, 3),
    mc_call(2053, 2054, 0, status_title),
    mc_call(2055, 2055, 0, manager),
    mc_call(2056, 2059, MF_GROUP, brackets),
    mc_call(2060, 2062, MF_GROUP, condition_screen),
    mc_call(2063, 2063, 0, condition_screen),
    mc_call(2064, 2064, 0, condition_label),
    run(2065, 2068),
    alone(2069),
    mc_call(2070, 2087, MF_GROUP, result_names),
    mc_call(2088, 2089, MF_GROUP, equals_zero),
    mc_call(2090, 2092, MF_GROUP, result_names),
    alone(2093),
    mc_call(2094, 2097, MF_GROUP, four_lines),
    mc_text(2098, 2098, 0, 1, 2098, 3),
    mc_call(2099, 2099, 0, msgtest_x_value),
    alone(2100),
    mc_call(2101, 2103, MF_GROUP, regression_rows),
    mc_call(2104, 2138, MF_GROUP, formulas),
    mc_call(2139, 2139, 0, param_row),
    mc_call(2140, 2140, 0, msgtest_link_rows),
    mc_call(2141, 2143, 0, backlight),
    mc_call(2144, 2144, 0, progress),
    mc_call(2145, 2146, 0, status_title),
    mc_kind(2147, 2149, MC_ERR_REPORT, MF_GROUP, 87),
    mc_call(2150, 2152, MF_GROUP, exit_choice),
    mc_self(2153, 2153),
    mc_call(2154, 2161, MF_GROUP, msgtest_colour_pick_rows),
    mc_call(2162, 2162, 0, status_title),
    mc_call(2163, 2163, 0, right_row1),
    mc_kind(2164, 2164, MC_LABEL_ROW, 0, 0, 2164, 2184),
    mc_call(2165, 2165, 0, banded_cell),
    mc_popup(2166, 2170, MF_GROUP, 5, 2166, 2167, 2168, 2169, 2170),
    mc_call(2171, 2173, MF_GROUP, cleared_popup),
    mc_call(2174, 2174, 0, msgtest_connection_choices),
    mc_call(2175, 2175, 0, three_lines),
    mc_call(2176, 2176, 0, row7),
    mc_call(2177, 2177, 0, msgtest_file_details),
    mc_call(2178, 2178, 0, row7),
    mc_call(2179, 2181, 0, list_number),
    mc_call(2182, 2183, MF_GROUP, bands),
    mc_kind(2184, 2184, MC_LABEL_ROW, 0, 0, 1509, 2184),
    mc_text(2185, 2187, MF_GROUP | MF_CLIP, 1, 2185, 1, 2186, 2, 2187, 3),
    mc_text(2188, 2188, MF_CLIP, 1, 501, 1, 502, 2, 2188, 3),
    run(2189, 2194),
    popup3(2195),
    mc_self(2198, 2198),
};
}  // namespace

// Gives out the static table and its length; count is written unconditionally and must not be
// null.
const MsgCase* msgscreens_2005_cases(size_t* count) {
  *count = std::size(kCases);
  return kCases;
}

// Takes the length from the array itself, so a row added to kCases needs no change here.
int msgtest_screens_2005(int id, int prev_id) { return msgcase_run(kCases, std::size(kCases), id, prev_id); }
