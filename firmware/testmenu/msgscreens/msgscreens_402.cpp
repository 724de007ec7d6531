// Message screens 402-600: communication and download texts, Equation
// popups, view-window and function-memory screens, the graph input popups,
// memory-manager, backup, notebook and link-setting screens.
#include <iterator>

#include "firmware/financeapp/screens/fina_screens.h"
#include "firmware/graph/fmem/fmem.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/sheetapp/listinput/list_input.h"
#include "firmware/testmenu/msgscreens/msg_cases.h"
#include "firmware/testmenu/msgscreens/msg_screen_parts.h"
#include "firmware/testmenu/msgscreens/msgscreens.h"
#include "firmware/testmenu/msgscreens/owner_screens.h"
#include "registry/message_ids.h"

namespace {
constexpr int kBandMode = 32;

// The sort order is fixed here, so the id goes unused: 428 to 432 are one group and share this
// single dialog.
int sort_ascending(int) {
  constexpr uint32_t kSortAscending = 32;
  ledit_sort_dialog(kSortAscending);
  return 1;
}

int function_memory_list(int) {
  popup_func_memory_list(1);
  return 1;
}

// A local wrapper that gives the popup the int(int) shape mc_call takes, as the other handlers
// here do.
int zoom_factor(int) {
  popup_zoom_factor();
  return 1;
}

// The list number starts at 0, and whatever the popup writes to it is dropped on return. Nothing
// chosen here reaches the rest of this file.
int list_number(int) {
  int list = 0;
  fina_list_popup(&list);
  return 1;
}

// Draws the picture first so that the three text rows land on top of it; the other way round it
// could cover them. With rows 24 pixels apart, y 0, 96 and 120 are rows 1, 5 and 6. The two ids
// 511 and 512 share this screen, so the id is not used.
int memory_picture(int) {
  constexpr int kPicture = 6;
  pict_draw_builtin(kPicture);
  msg_print_xy(0, 0, MSG_BACKUP, kBandMode, 0, 0);
  msg_print_xy(0, 96, MSG_F1_SAVE_BACKUP_DATA, kBandMode, 0, 0);
  msg_print_xy(0, 120, MSG_F2_LOAD_BACKUP_DATA, kBandMode, 0, 0);
  msgtest_wait_key();
  return 1;
}

// kMsgs and kRows are read as pairs: the second message goes to row 2, the third to row 5, the
// last row of a popup of size 5. The count 3 is passed separately and must change together with
// both arrays.
int reset_done(int) {
  static constexpr int32_t kMsgs[3] = {MSG_RESET_DONE, MSG_SETUP, MSG_PRESS_EXIT};
  static constexpr int kRows[3] = {1, 2, 5};
  msgtest_popup_until_exit(5, kMsgs, kRows, 3);
  return 1;
}

// The one-row form of reset_done: size 1, one message and a count of 1.
int used(int) {
  static constexpr int32_t kMsgs[1] = {MSG_USED};
  static constexpr int kRows[1] = {1};
  msgtest_popup_until_exit(1, kMsgs, kRows, 1);
  return 1;
}

// Builds an entry for two neighbouring ids that share one input popup: input_popup(444, "   X:")
// covers 444 and 445 and lists both as its messages. The initialiser is positional, so it has to
// follow the member order of MsgCase. The prompt is kept as a pointer, and as kCases is constexpr
// it must point to static storage, such as a literal or kThetaPrompt.
constexpr MsgCase input_popup(int32_t first, const char* prompt) {
  return {first, first + 1, MC_INPUT_POPUP, MF_GROUP, 0, {first, first + 1}, {}, prompt, nullptr};
}
// Laid out like the other prompts, with three blanks in front and a colon at the end, but with a
// two-byte sequence in place of the letter. A list of characters gets no terminator by itself, so
// the closing 0 has to stay.
constexpr char kThetaPrompt[] = {' ', ' ', ' ', '\xE6', '\x47', ':', 0};

// Each entry starts with its id range. The ranges ascend and cover 402 to 600 without gap or
// overlap; keep that when splitting or merging entries, so that an id belongs to exactly one. The
// messages shown need not lie inside the range: 523 also names 464, and 528 borrows 342 and 345.
constexpr MsgCase kCases[] = {
    mc_rows(402, 403, 402, 403),
    mc_kind(404, 406, MC_POPUP3, MF_GROUP | MF_POPUP, 0, 404, 405, 406),
    mc_rows(407, 408, 407, 408),
    mc_kind(409, 411, MC_POPUP3, MF_GROUP | MF_POPUP, 0, 409, 410, 411),
    mc_kind(412, 414, MC_POPUP3, MF_GROUP | MF_POPUP, 0, 412, 413, 414),
    mc_kind(415, 416, MC_POPUP2, MF_POPUP, 0, 415, 416),
    mc_kind(417, 421, MC_RUN, 0, 0),
    mc_self(422, 422),
    mc_rows(423, 424, 423, 424),
    mc_kind(425, 427, MC_ERR_SHOW, MF_GROUP, 39),
    mc_call(428, 432, MF_GROUP, sort_ascending),
    mc_self(433, 433),
    mc_text(434, 434, 0, 1, 434, 1),
    mc_self(435, 435),
    mc_call(436, 436, 0, function_memory_list),
    mc_call(437, 437, 0, zoom_factor),
    mc_call(438, 439, MF_GROUP, msgtest_picture_number_prompt),
    mc_call(440, 441, MF_GROUP, list_number),
    mc_call(442, 443, MF_GROUP, msgtest_picture_number_prompt),
    input_popup(444, "   X:"),
    input_popup(446, kThetaPrompt),
    input_popup(448, "   T:"),
    input_popup(450, "   Y:"),
    input_popup(452, "   X:"),
    input_popup(454, "   X:"),
    input_popup(456, "   r:"),
    mc_call(458, 459, 0, msgtest_y_row),
    mc_kind(460, 462, MC_ERR_REPORT, MF_GROUP, 38),
    mc_kind(463, 464, MC_YES_NO, MF_GROUP, 0, 463, 464),
    mc_popup(465, 469, MF_GROUP, 6, 465, 466, 467, 468, 469, 2),
    mc_kind(470, 471, MC_NO_DATA, 0, 0),
    mc_kind(472, 476, MC_RUN, MF_POPUP, 0),
    mc_kind(477, 478, MC_POPUP2, MF_POPUP, 0, 477, 478),
    mc_kind(479, 481, MC_ERR_REPORT, MF_GROUP, 43),
    mc_kind(482, 484, MC_ERR_REPORT, MF_GROUP, 37),
    mc_kind(485, 487, MC_LINES, MF_GROUP, 0, 485, 486, 487),
    mc_kind(488, 494, MC_RUN, 0, 0),
    mc_kind(495, 497, MC_POPUP3, MF_GROUP | MF_POPUP, 0, 495, 496, 497),
    mc_call(498, 500, MF_GROUP, msgtest_battery_frame),
    mc_call(501, 504, MF_GROUP, msgtest_memory_manager),
    mc_text(505, 506, MF_BAND, 1, kId, 1),
    mc_call(507, 507, 0, msgtest_backup_screen),
    mc_popup(508, 510, MF_GROUP, 5, 508, 509, 510),
    mc_call(511, 512, MF_GROUP, memory_picture),
    mc_text(513, 513, MF_BAND, 1, 513, 1),
    mc_call(514, 515, MF_GROUP, msgtest_overwrite_question),
    mc_kind(516, 518, MC_POPUP3, MF_GROUP | MF_POPUP, 0, 516, 517, 518),
    mc_call(519, 522, MF_GROUP, msgtest_dyna_speeds),
    mc_kind(523, 523, MC_YES_NO, 0, 0, 464, 523),
    mc_text(524, 525, MF_GROUP | MF_BAND, 1, 524, 1, 525, 2),
    mc_call(526, 527, MF_GROUP, msgtest_reset_menu),
    mc_popup(528, 528, 0, 5, 528, 342, 345, 3, 4),
    mc_kind(529, 531, MC_POPUP3, MF_GROUP | MF_POPUP, 0, 529, 530, 531),
    mc_call(532, 532, 0, reset_done),
    mc_call(533, 533, 0, used),
    mc_rows(534, 535, 534, 535),
    mc_text(536, 536, MF_BAND, 1, 536, 4),
    {537, 543, MC_TEXT, MF_GROUP, 1, {537, 538, 539, 540, 541, 542, 543}, {1, 2, 3, 4, 5, 6, 7}, nullptr, nullptr},
    mc_text(544, 544, MF_BAND, 1, 544, 1),
    mc_self(545, 545),
    mc_kind(546, 547, MC_YES_NO, MF_GROUP, 0, 546, 547),
    mc_call(548, 549, MF_GROUP, msgtest_delete_line),
    mc_kind(550, 553, MC_RUN, MF_POPUP, 0),
    mc_call(554, 556, MF_GROUP, msgtest_link_rows),
    mc_call(557, 557, 0, msgtest_link_rows),
    mc_kind(558, 563, MC_RUN, 0, 0),
    mc_call(564, 567, MF_GROUP, msgtest_cable_type),
    mc_call(568, 571, MF_GROUP, msgtest_wakeup),
    mc_call(572, 574, MF_GROUP, msgtest_capture_mode),
    mc_call(575, 577, MF_GROUP, msgtest_link_rows),
    mc_kind(578, 583, MC_RUN, 0, 0),
    mc_call(584, 587, MF_GROUP, msgtest_link_rows),
    mc_kind(588, 591, MC_RUN, 0, 0),
    mc_kind(592, 596, MC_RUN, 0, 0),
    mc_kind(597, 600, MC_RUN, MF_POPUP, 0),
};
}  // namespace

// The count is the number of table entries, not of message ids, and is written without a check, so
// it must not be null. The pointer refers to the constant table in this file: it stays valid for
// the whole run and is not the caller's to free.
const MsgCase* msgscreens_402_cases(size_t* count) {
  *count = std::size(kCases);
  return kCases;
}

// Passes both ids and the runner's result through unchanged. Unlike msgtest_screens_2199, it
// prepares no stored state first.
int msgtest_screens_402(int id, int prev_id) { return msgcase_run(kCases, std::size(kCases), id, prev_id); }
