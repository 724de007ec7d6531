// Message screens 805-999: regression names, connection-mode and capture
// settings, the key names, error and notice boxes, colour and line-style
// texts, and the items and options of SETUP.
#include <iterator>

#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/testmenu/msgscreens/msg_cases.h"
#include "firmware/testmenu/msgscreens/msg_screen_parts.h"
#include "firmware/testmenu/msgscreens/msgscreens.h"
#include "firmware/testmenu/msgscreens/owner_screens.h"
#include "registry/message_ids.h"

namespace {
constexpr int kBandMode = 32;

// Only 810 comes here, so the command number is a constant, whereas the 601 screens derive it from
// the id.
int command_title(int) { return msgtest_command_title(82); }

// The colour starts at 0 and the choice is dropped on return, so running 938 or 939 stores nothing
// from here.
int colour_choice(int) {
  uint8_t colour = 0;
  popup_colour_select(0, &colour, 0, 0, 1);
  return 1;
}

// One popup of six marks serves the six ids 948 to 953. The choice goes to a local and is dropped.
int mark_choice(int) {
  constexpr int kMarks = 6;
  int32_t mark = 0;
  popup_line_style_pick(&mark, kMarks, 0, 1);
  return 1;
}

// 747 in row 1, then 811 and the id joined by ":" in rows 2 and 3.
int power_rows(int id) {
  msg_print_xy(0, 0, MSG_POWER_PROPERTIES, 0, 0, 0);
  // 811 has no second text of its own and takes the one for 812, so both ids of that group draw
  // the same screen; only 813 differs.
  const int32_t second = id == 813 ? MSG_NO_TEXT_813 : MSG_NO_TEXT_812;
  msgtest_joined_row(MSG_NO_TEXT_811, second, 2);
  msgtest_joined_row(MSG_NO_TEXT_811, second, 3);
  msgtest_wait_key();
  return 1;
}

int empty_generic(int) {
  static const char* const kEmpty[4] = {"", "", "", ""};
  popup_generic(nullptr, 3, 0, 1, kEmpty);
  return 1;
}

// The buffer is static: it starts as zeros, and whatever the popup leaves in it is still there at
// the next call, for 901 and 903 alike.
int enter_value(int) {
  static uint8_t value[24];
  gscr_input_value_popup(value, 0, 'A', 0);
  return 1;
}

// The picture is drawn first so that the text rows lie over it. Each message sits 24 pixels below
// the one before, counted from the first: 907 is at y 0 and 912 at y 120. The loop needs the
// messages to be numbered consecutively.
int notebook_picture(int) {
  constexpr int kPicture = 11;
  pict_draw_builtin(kPicture);
  for (int n = MSG_NO_TEXT_907; n <= MSG_NO_TEXT_907_LAST; ++n)
    msg_print_xy(0, 24 * (n - MSG_NO_TEXT_907), n, kBandMode, 0, 0);
  msgtest_wait_key();
  return 1;
}

int catalog_item(int) {
  static constexpr int32_t kItems[1] = {MSG_CATEGORY_COLOR};
  msgtest_catalog_list(kItems, 1);
  return 1;
}

// Three messages in rows 1-3 of a popup of size class 5 and message 2 in row 5.
constexpr MsgCase notice(int32_t first) {
  // The two inner lists are paired by position, so notice(885) puts 885, 886 and 887 in rows 1 to
  // 3, leaves row 4 empty and ends with message 2 in row 5.
  return {first, first + 2, MC_POPUP, MF_GROUP, 5, {first, first + 1, first + 2, 2}, {1, 2, 3, 5}, nullptr, nullptr};
}
// The label is separate from the start of the id range so that a long item can be split over two
// screens: 965 heads options 966 to 972 in one entry and 973 to 977 in the next, where the label
// lies outside the range.
constexpr MsgCase rows(int32_t label, int32_t first, int32_t last, int32_t group_first) {
  return {group_first, last, MC_LABEL_ROWS, 0, 0, {label, first, last}, {}, nullptr, nullptr};
}
// Fits an item whose options directly follow its label: setup_item(955, 958) covers 955 to 958
// with 955 as the label and 956 to 958 as the options.
constexpr MsgCase setup_item(int32_t label, int32_t last) { return rows(label, label + 1, last, label); }
// For a label with no option texts of its own after it, so the range is that single id.
constexpr MsgCase item_on(int32_t label) { return mc_kind(label, label, MC_LABEL_ON, 0, 0, label); }

// Entries stay in ascending id order up to 999. The mc_err_show and notice entries stand three ids
// apart, so one cannot be inserted between them without renumbering its neighbours.
constexpr MsgCase kCases[] = {
    mc_self(805, 806),
    mc_kind(807, 808, MC_NOTICE, MF_GROUP, 47),
    mc_popup(809, 809, 0, 3, 809),
    mc_call(810, 810, 0, command_title),
    mc_call(811, 812, MF_GROUP, power_rows),
    mc_call(813, 813, 0, power_rows),
    mc_call(814, 814, 0, empty_generic),
    mc_call(815, 815, 0, msgtest_connection_choices),
    mc_kind(816, 819, MC_RUN, MF_POPUP, 0),
    mc_kind(820, 820, MC_NO_DATA, 0, 0),
    mc_kind(821, 872, MC_RUN, 0, 0),
    mc_err_show(873, 50),
    mc_err_show(876, 51),
    mc_err_show(879, 49),
    mc_err_show(882, 52),
    notice(885),
    notice(888),
    notice(891),
    mc_kind(894, 896, MC_NOTICE, MF_GROUP, 53),
    mc_popup(897, 900, MF_GROUP, 6, 897, 898, 899, 900, 3, 4),
    mc_call(901, 901, 0, enter_value),
    mc_kind(902, 902, MC_NO_DATA, 0, 0),
    mc_call(903, 903, 0, enter_value),
    mc_kind(904, 906, MC_ERR_REPORT, MF_GROUP, 54),
    mc_call(907, 912, MF_GROUP, notebook_picture),
    mc_call(913, 913, 0, catalog_item),
    mc_kind(914, 916, MC_RUN, MF_POPUP, 0),
    mc_call(917, 917, 0, msgtest_system_manager),
    mc_self(918, 918),
    mc_call(919, 922, MF_GROUP, msgtest_display_settings),
    mc_self(923, 923),
    mc_kind(924, 927, MC_RUN, 0, 0),
    mc_call(928, 937, MF_GROUP, msgtest_colour_pick_auto),
    mc_call(938, 939, MF_GROUP, colour_choice),
    mc_call(940, 942, MF_GROUP, msgtest_style_rows),
    mc_call(943, 945, MF_GROUP, msgtest_style_rows),
    mc_call(946, 947, MF_GROUP, msgtest_colour_command),
    mc_call(948, 953, MF_GROUP, mark_choice),
    mc_call(954, 954, 0, msgtest_capture_store),
    setup_item(955, 958),
    setup_item(959, 964),
    setup_item(965, 972),
    rows(965, 973, 977, 973),
    setup_item(978, 980),
    setup_item(981, 983),
    item_on(984),
    setup_item(985, 986),
    item_on(987),
    setup_item(988, 990),
    item_on(991),
    setup_item(992, 995),
    item_on(996),
    setup_item(997, 999),
};
}  // namespace

// Gives the number of entries, not of ids, through count, which must point to a valid size_t. The
// table is constant and lives as long as the program.
const MsgCase* msgscreens_805_cases(size_t* count) {
  *count = std::size(kCases);
  return kCases;
}

// Hands over the table with its length and returns the runner's result as it is; the handlers
// above are reached only through the table.
int msgtest_screens_805(int id, int prev_id) { return msgcase_run(kCases, std::size(kCases), id, prev_id); }
