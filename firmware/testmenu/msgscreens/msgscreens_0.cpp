// Message screens 0-200: confirmations and notices, the memory and reset
// popups, the error boxes, matrix, dynamic-graph and Equation texts.
#include <iterator>

#include "firmware/graph/fmem/fmem.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/testmenu/msgscreens/msg_cases.h"
#include "firmware/testmenu/msgscreens/msg_screen_parts.h"
#include "firmware/testmenu/msgscreens/msgscreens.h"
#include "firmware/testmenu/msgscreens/owner_screens.h"
#include "registry/message_ids.h"

namespace {
// The language's name in brackets in text row 2.
int language_name(int) {
  // The cursor counts from 0, so (0, 1) is the same row as y 24 below. The name starts at x 18,
  // just after the bracket.
  disp_set_cursor(0, 1);
  disp_print_str("[", 0);
  const int end = msg_print_xy(0, 24, MSG_ENGLISH, 0, 0, 18);
  // Rounds the end of the name up to a whole cell and stays 0-based for disp_set_cursor, unlike
  // the column in msgtest_label_field. An end of 144 gives column 8, at x 144; an end of 145 gives
  // column 9, at x 162.
  const int column = (end + 17) / 18;
  disp_set_cursor(column, 1);
  disp_print_str("]", 0);
  msgtest_wait_key();
  return 1;
}

int recall_window(int) {
  // The popup gets this scratch buffer, which nothing here reads afterwards. Being static, it
  // takes no stack space.
  static uint8_t window[kViewWindowSize];
  vwin_memory_recall_popup(0, window);
  return 1;
}

int store_window(int) {
  vwin_memory_store_popup();
  return 1;
}

// The number asked for is dropped, since only the popup matters here.
int function_memory(int) {
  int n = 0;
  popup_ask_memory_number(&n);
  return 1;
}

// 173 in row 1, 174 in row 2 with ":" at column 13.
int row_with_colon(int) {
  msg_print_xy(21, 0, MSG_NO_TEXT_173, 0, 0, 0);
  msg_print_xy(21, 24, MSG_NO_TEXT_174, 0, 0, 0);
  // Drawn after message 174, because its blanks run from column 14 to 21 and cut off any text that
  // reaches that far.
  msgtest_field(13, 2, ":");
  msgtest_wait_key();
  return 1;
}

// Draws only the title; the rest of the screen and the result come from msgtest_dyna_speeds.
int speed_title(int) {
  msg_print_xy(0, 0, MSG_NO_TEXT_176, 0, 0, 0);
  return msgtest_dyna_speeds(0);
}

// The colon's blanks cover columns 16 to 21, so " >" at column 18 would vanish if it were drawn
// first.
int speed_value(int) {
  msg_print_xy(0, 24, MSG_NO_TEXT_177, 0, 0, 0);
  msgtest_field(15, 2, ":");
  msgtest_field(18, 2, " >");
  msgtest_wait_key();
  return 1;
}

// Three rows of the Equation screens and the degree 3 in row 4.
int equation_rows(int32_t third) {
  // The rows start at y 24, 48 and 72, which are text rows 2 to 4. The field in row 4 therefore
  // stands beside the third message, the only one that differs between the two callers.
  const int32_t rows[3] = {MSG_DATA_EXISTS_IN_MEMORY, MSG_DATA_BLANK, third};
  for (int i = 0; i < 3; ++i) msg_print_xy(21, 24 * (i + 1), rows[i], 0, 0, 0);
  msgtest_field(19, 4, ":3");
  msgtest_wait_key();
  return 1;
}
// Serves the whole group 188-190, so the third message is fixed and does not depend on the number
// reached.
int equation_unknowns(int) { return equation_rows(190); }
// Repeats the first two rows of the unknowns screen and is a case of its own: reaching 194 from
// any other number draws it.
int equation_degree(int) { return equation_rows(194); }

// Covers three numbers. err_report receives no previous number, so MF_GROUP has to keep the second
// and third from showing the report again; mc_error_box needs no flag because its function is
// given prev.
constexpr MsgCase mc_report(int32_t first, int code) {
  return mc_kind(first, first + 2, MC_ERR_REPORT, MF_GROUP, code);
}

// The cases follow one another without gap or overlap from 0 to 200, so no number of this range
// reaches the asterisks of msgtest_no_case. Keep it so when a case is split or widened. As an
// example, 17 reached from 16 opens a popup of class 5 with messages 5, 17, 18, 3 and 4 in rows 1
// to 5; the step to 18 then finds 17 in its group and returns 0. The run 148-151 is written with
// mc_kind because mc_err_show covers three numbers and cannot set MF_NO_SAVE.
constexpr MsgCase kCases[] = {
    mc_kind(0, 0, MC_NOTHING, 0, 0),
    mc_call(1, 1, 0, language_name),
    mc_kind(2, 2, MC_LINES, 0, 0, 371, 372, 373, 2),
    mc_popup(3, 4, MF_GROUP, 5, 729, 347, 3, 4),
    mc_call(5, 5, 0, msgtest_picture_number),
    mc_call(6, 6, 0, recall_window),
    mc_popup(7, 7, 0, 4, 7, 211, 212, 1477),
    mc_call(8, 9, MF_GROUP, msgtest_delete_formula),
    mc_call(10, 10, 0, msgtest_battery_frame),
    mc_call(11, 11, 0, msgtest_histogram_setting),
    mc_text(12, 12, 0, 1, 12, 1),
    mc_call(13, 14, MF_GROUP, store_window),
    mc_call(15, 16, MF_GROUP, msgtest_graph_memory),
    mc_popup(17, 18, MF_GROUP, 5, 5, 17, 18, 3, 4),
    mc_call(19, 20, MF_GROUP, msgtest_picture_number),
    mc_call(21, 22, MF_GROUP, function_memory),
    mc_call(23, 24, MF_GROUP, msgtest_list_memory),
    mc_kind(25, 32, MC_NO_DATA, 0, 0),
    mc_kind(33, 35, MC_POPUP3, MF_GROUP, 0, 33, 34, 35),
    mc_popup(36, 39, MF_GROUP, 5, 36, 37, 38, 39, 10),
    mc_kind(40, 42, MC_POPUP3, MF_GROUP, 0, 40, 41, 42),
    mc_text(43, 45, MF_GROUP, 1, 43, 1, 44, 2, 45, 3),
    mc_kind(46, 50, MC_POPUP5, MF_GROUP, 0, 46, 47, 48, 49, 50),
    mc_kind(51, 55, MC_RUN, MF_POPUP, 0),
    mc_error_box(56, 1),
    mc_kind(59, 61, MC_POPUP3, MF_GROUP, 0, 59, 60, 61),
    mc_kind(62, 66, MC_NO_DATA, 0, 0),
    mc_error_box(67, 30),
    mc_error_box(70, 29),
    mc_error_box(73, 23),
    mc_error_box(76, 4),
    mc_error_box(79, 32),
    mc_error_box(82, 3),
    mc_error_box(85, 5),
    mc_error_box(88, 6),
    mc_error_box(91, 7),
    mc_error_box(94, 8),
    mc_error_box(97, 9),
    mc_error_box(100, 10),
    mc_error_box(103, 11),
    mc_error_box(106, 12),
    mc_error_box(109, 13),
    mc_error_box(112, 14),
    mc_error_box(115, 15),
    mc_kind(118, 120, MC_LINES, MF_GROUP, 0, 118, 119, 120, 2),
    mc_error_box(121, 17),
    mc_error_box(124, 18),
    mc_error_box(127, 19),
    mc_error_box(130, 20),
    mc_error_box(133, 21),
    mc_error_box(136, 22),
    mc_error_box(139, 24),
    mc_report(142, 25),
    mc_report(145, 26),
    mc_kind(148, 151, MC_ERR_SHOW, MF_GROUP | MF_NO_SAVE, 27),
    mc_report(152, 28),
    mc_rows(155, 156, 155, 156),
    mc_rows(157, 158, 157, 158),
    mc_kind(159, 161, MC_POPUP3, MF_GROUP, 0, 159, 160, 161),
    mc_text(162, 162, 0, 1, 162, 2),
    mc_text(163, 163, MF_BAND, 1, 163, 1),
    mc_self(164, 164),
    mc_call(165, 166, MF_GROUP, msgtest_delete_matrix),
    mc_call(167, 169, MF_GROUP, msgtest_delete_all_matrices),
    mc_call(170, 171, MF_GROUP, msgtest_matrix_size),
    mc_self(172, 172),
    mc_call(173, 174, MF_GROUP, row_with_colon),
    mc_text(175, 175, 0, 1, 175, 2),
    mc_call(176, 176, 0, speed_title),
    mc_call(177, 177, 0, speed_value),
    mc_kind(178, 179, MC_LINES, MF_GROUP, 0, 178, 179),
    mc_call(180, 184, MF_GROUP, msgtest_equation_types),
    mc_call(185, 185, 0, msgtest_simultaneous),
    mc_text(186, 187, MF_GROUP | MF_CLIP, 1, 186, 2, 187, 3),
    mc_call(188, 190, MF_GROUP, equation_unknowns),
    mc_text(191, 192, MF_GROUP | MF_CLIP, 1, 191, 6, 192, 7),
    mc_self(193, 193),
    mc_call(194, 194, 0, equation_degree),
    mc_text(195, 196, MF_GROUP | MF_CLIP, 1, 195, 6, 196, 7),
    mc_rows(197, 198, 197, 198),
    mc_rows(199, 200, 199, 200),
};
}  // namespace

// Gives out the very table that msgtest_screens_0 runs, so a check reads the cases really shown.
// count must not be null; the table is constant and stays valid for the whole run.
const MsgCase* msgscreens_0_cases(size_t* count) {
  *count = std::size(kCases);
  return kCases;
}

// Returns 0 when the group of id was already shown at prev_id, otherwise the result of its screen.
int msgtest_screens_0(int id, int prev_id) { return msgcase_run(kCases, std::size(kCases), id, prev_id); }
