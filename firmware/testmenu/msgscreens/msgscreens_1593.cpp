// Message screens 1593-1800: unit conversion, Picture Plot texts and
// settings, the storage file browser, the main menu's names, error texts,
// graph and picture popups, status-bar titles and the colour pickers.
#include <iterator>

#include "firmware/dialogs/unit_popup/unit_popup.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/main_menu/app_table.h"
#include "firmware/kernel/main_menu/menu_main.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/system_screens/screenhelp/screenhelp.h"
#include "firmware/testmenu/msgscreens/msg_cases.h"
#include "firmware/testmenu/msgscreens/msg_screen_parts.h"
#include "firmware/testmenu/msgscreens/msgscreens.h"
#include "firmware/testmenu/msgscreens/owner_screens.h"
#include "host/core/key_queue.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

namespace {
// Shows each message of its id range in a small screen and then waits for a key or for a dialog to
// finish. The table kCases ties it together: msgtest_screens_1593 hands it to msgcase_run with the
// id, and msgscreens_1593_cases gives the same table to other callers. Rows made with mc_call name
// a drawing handler, defined above the table or shared through the msgtest_ functions, while the
// other rows describe their screen as data. A handler gets the message id, draws, and returns an
// int.
constexpr int kBand = 0x20;
constexpr int kLastColumn = 21;

// Closes a drawn screen: it waits for the key and gives the constant 1, so that a handler can end
// with a single return statement.
int keyed() {
  msgtest_wait_key();
  return 1;
}

int top_left(int id) {
  msg_print_xy(0, 0, id, 0, 0, 0);
  return keyed();
}

// The unit-conversion popup of the message's category; what is chosen in
// it is thrown away. Nothing in the examination mode or outside an
// application.
int unit_category(int id) {
  // Indexed by id - 1594, so the sixteen entries must match the row 1594-1609 in kCases. For
  // example, id 1602 gives index 8, the temperature category, and 1607 and 1608 both open the
  // energy one.
  static constexpr uint32_t kCategories[16] = {
      KEY_UNIT_LENGTH,   KEY_UNIT_LENGTH, KEY_UNIT_AREA,        KEY_UNIT_AREA,     KEY_UNIT_VOLUME, KEY_UNIT_VOLUME,
      KEY_UNIT_TIME,     KEY_UNIT_TIME,   KEY_UNIT_TEMPERATURE, KEY_UNIT_VELOCITY, KEY_UNIT_MASS,   KEY_UNIT_FORCE,
      KEY_UNIT_PRESSURE, KEY_UNIT_ENERGY, KEY_UNIT_ENERGY,      KEY_UNIT_POWER};
  if (kern_exam_masked_flag()) {
    int32_t token = 0;
    const int chosen = catalog_unit_convert(kCategories[id - 1594], &token);
    // A token of zero means there is nothing to push, since the variable starts at zero and is
    // tested after the call.
    if (token) key_push_code(static_cast<uint16_t>(token), static_cast<uint32_t>(chosen));
  }
  // The flush has to follow the push, because it drops the code just queued; otherwise the next
  // wait for a key could take it as a key press.
  key_flush();
  return 1;
}

// The picture is drawn first, so that the message printed after it is not painted over.
int builtin_picture(int id) {
  constexpr int kPicture = 8;
  pict_draw_builtin(kPicture);
  msg_print_medium_mode(230, id, 48, 0x11, 0, 7);
  return keyed();
}

int graph_title(int) { return msgtest_graph_title(KEY_FORMAT); }

int framed(int id) { return msgtest_framed_rows(0, id); }

int fill_variable(int) { return msgtest_fill_variable_screen(); }

// Draws all seven labels whichever id of 1633-1639 is asked for. Label k goes to y 24 * (k - 1)
// and its colon to text row k, so k = 7 puts message 1639 at y 144, level with the colon in row 7.
int window_labels(int) {
  for (int k = 1; k <= 7; ++k) {
    msg_print_xy(kLastColumn, 24 * (k - 1), 1633 + k - 1, 0, 0, 0);
    msgtest_field(10, k, ":");
  }
  return keyed();
}

int plot_type(int) { return msgtest_plot_type_row(); }

int banded_name(int id) {
  msg_print_xy(0, 24, id, kBand, 0, 18);
  return keyed();
}

int banded_cell(int id) {
  msg_print_cell_mode(2, 2, id, kBand);
  return keyed();
}

// A detail row: the message, ":" and a sample value.
int detail_row(int id) {
  const int y = id == 1655 ? 95 : 120;
  // The print call returns the x where the text ended, and the value is printed from there. It
  // therefore follows the name directly, however long the message is.
  const int end = msg_print_xy(0, y, id, kBand, 0, 18);
  disp_print_xy_transparent(end, y, id == 1655 ? ":3" : ":123", 0);
  return keyed();
}

int cell_width(int id) {
  msg_print_cell_width(id, 1, 1, kLastColumn);
  return keyed();
}

// The main menu's name label of an entry: grid position, entry index and
// style, as data.
int menu_name(int id) {
  struct Name {
    int8_t position, index, style;
  };
  // Indexed by id - 1670, with twenty entries for the ids 1670-1689 of the kCases row. For
  // example, id 1682 takes entry 12, which is position 2, index 12 and style 2. Positions may
  // repeat, because one call draws one label.
  static constexpr Name kNames[20] = {{0, 0, 1},   {1, 1, 2},   {2, 2, 2},  {3, 3, 2},  {4, 4, 2},
                                      {5, 5, 2},   {6, 6, 2},   {7, 7, 2},  {8, 8, 2},  {9, 9, 2},
                                      {10, 10, 2}, {11, 11, 1}, {2, 12, 2}, {3, 13, 1}, {4, 14, 1},
                                      {5, 15, 1},  {5, 19, 1},  {6, 16, 1}, {8, 18, 1}, {3, 17, 1}};
  const Name& n = kNames[id - 1670];
  // The entry that the menu names with this message where its table has
  // one (its order differs from the list's), else the listed entry.
  menu_fill_addin_records();
  // The listed index is only the fallback. The scan below replaces it when a record of the table
  // carries this message id.
  uint32_t index = static_cast<uint32_t>(n.index);
  // The loop does not stop at a match, so if two records carried the same message the last one
  // would win.
  for (uint32_t i = 0; i < kAppRecords; ++i)
    if (g_app_name_message[i] == static_cast<uint32_t>(id)) index = i;
  // Position and style still come from the list; only the index can have been replaced by the
  // scan.
  menu_draw_icon_name(n.position, index, n.style);
  return keyed();
}

// The work area is cleared first, and then the lines of the message are set 24 pixels apart from y
// 0. The second line thus stands at y 24.
int cleared_rows(int) {
  disp_clear_work_area(7);
  for (int32_t n = MSG_NO_SOLUTION_LINES; n <= MSG_NO_SOLUTION_LINES_LAST; ++n)
    msg_print_xy(kLastColumn, 24 * (n - MSG_NO_SOLUTION_LINES), n, 0, 0, 0);
  return keyed();
}

int too_many_plots(int) {
  // Runs parallel to kRows: entry i is printed in row kRows[i], and the count passed below must
  // equal the length of both. The middle line is reached as the first id plus one, so the message
  // ids have to stay consecutive.
  static constexpr int32_t kMsgs[4] = {MSG_TOO_MANY_PLOTS, MSG_TOO_MANY_PLOTS + 1, MSG_TOO_MANY_PLOTS_LAST,
                                       MSG_PRESS_EXIT};
  static constexpr int kRows[4] = {1, 2, 3, 4};
  msgtest_popup_until_exit(4, kMsgs, kRows, 4);
  return 1;
}

// There is no wait for a key here: the handler returns as soon as the box routine does.
int conversion_failed(int) {
  sfile_conversion_failed_box();
  return 1;
}

int refresh_question(int) {
  graph_confirm_popup();
  return 1;
}

int status_title(int id) {
  // Only these five ids ask for the clear flag, so 1784 passes true and 1785 false. Ids 1780 and
  // 1781 do not come here, since kCases shows them as popups.
  const bool clear = id == 1779 || id == 1783 || id == 1784 || id == 1786 || id == 1787;
  return msgtest_status_title(id, 7, clear);
}

int colour_rows(int id) {
  msgtest_result_rows(MSG_NO_TEXT_1493, id);
  return 1;
}

// Builds the row for three consecutive ids shown together. For example, popup3(1745, MF_POPUP)
// covers 1745-1747 with both MF_GROUP and MF_POPUP set, while popup3(1751, 0) leaves only
// MF_GROUP.
constexpr MsgCase popup3(int32_t first, uint8_t flags) {
  return mc_kind(first, first + 2, MC_POPUP3, MF_GROUP | flags, 0, first, first + 1, first + 2);
}

// The rows run upwards without a gap or an overlap from 1593 to 1800. An mc_error_box row names
// only its first id but stands for three, as 1617 is followed by 1620. Widening a row whose
// handler indexes an array by id, such as unit_category or menu_name, means extending that array
// as well.
constexpr MsgCase kCases[] = {
    mc_call(1593, 1593, 0, top_left),
    mc_call(1594, 1609, 0, unit_category),
    mc_call(1610, 1610, 0, builtin_picture),
    mc_call(1611, 1611, 0, top_left),
    mc_call(1612, 1612, 0, graph_title),
    mc_call(1613, 1613, 0, framed),
    popup3(1614, MF_POPUP),
    mc_error_box(1617, 74),
    mc_call(1620, 1620, 0, fill_variable),
    popup3(1621, MF_POPUP),
    mc_kind(1624, 1628, MC_RUN, 0, 0),
    mc_kind(1629, 1632, MC_RUN, 0, 0),
    mc_call(1633, 1639, MF_GROUP, window_labels),
    mc_kind(1640, 1640, MC_LABEL_ROW, 0, 0, 1640, 982),
    mc_call(1641, 1641, 0, plot_type),
    mc_kind(1642, 1642, MC_LABEL_ROW, 0, 0, 1019, 1642),
    mc_kind(1643, 1643, MC_LABEL_ROW, 0, 0, 1643, 2160),
    mc_kind(1644, 1644, MC_LABEL_ROW, 0, 0, 1644, 2159),
    mc_call(1645, 1645, 0, framed),
    mc_call(1646, 1650, 0, banded_name),
    mc_call(1651, 1653, 0, banded_cell),
    mc_call(1654, 1654, 0, msgtest_file_details),
    mc_call(1655, 1656, 0, detail_row),
    mc_self(1657, 1661),
    mc_call(1662, 1662, 0, cell_width),
    mc_kind(1663, 1663, MC_POPUP2, 0, 0, 1663),
    mc_call(1664, 1665, MF_GROUP, msgtest_output_mode),
    mc_kind(1666, 1669, MC_RUN, MF_POPUP, 0),
    mc_call(1670, 1689, 0, menu_name),
    mc_call(1690, 1690, 0, msgtest_main_menu),
    mc_error_box(1691, 63),
    mc_error_box(1694, 64),
    mc_error_box(1697, 65),
    mc_error_box(1700, 66),
    mc_error_box(1703, 67),
    mc_error_box(1706, 68),
    mc_error_box(1709, 16),
    mc_error_box(1712, 69),
    mc_error_box(1715, 75),
    mc_error_box(1718, 70),
    mc_call(1721, 1723, MF_GROUP, cleared_rows),
    mc_error_box(1724, 71),
    mc_error_box(1727, 58),
    mc_error_box(1730, 72),
    mc_error_box(1733, 73),
    mc_error_box(1736, 81),
    mc_error_box(1739, 82),
    mc_call(1742, 1744, MF_GROUP, too_many_plots),
    popup3(1745, MF_POPUP),
    popup3(1748, MF_POPUP),
    popup3(1751, 0),
    mc_error_box(1754, 59),
    mc_kind(1757, 1758, MC_POPUP2, 0, 0, 1757, 1758),
    mc_kind(1759, 1762, MC_RUN, 0, 0),
    mc_call(1763, 1765, MF_GROUP, conversion_failed),
    mc_call(1766, 1768, MF_GROUP, refresh_question),
    mc_popup(1769, 1772, MF_GROUP, 6, 1769, 1770, 1771, 1772, 3, 4),
    mc_kind(1773, 1776, MC_RUN, MF_POPUP, 0),
    mc_kind(1777, 1778, MC_POPUP2, MF_POPUP, 0, 1777, 1778),
    mc_call(1779, 1779, 0, status_title),
    mc_kind(1780, 1781, MC_POPUP2, MF_POPUP, 0, 1780, 1781),
    mc_call(1782, 1789, 0, status_title),
    mc_call(1790, 1790, 0, msgtest_style_rows),
    mc_call(1791, 1794, MF_GROUP, msgtest_style_rows),
    mc_kind(1795, 1795, MC_POPUP2, 0, 0, 1795),
    mc_call(1796, 1796, 0, colour_rows),
    mc_kind(1797, 1800, MC_RUN, MF_POPUP, 0),
};
}  // namespace

// The caller gets a pointer to the static table, which it must not free, and its length through
// count. The pointer count is written without a test, so it must not be null.
const MsgCase* msgscreens_1593_cases(size_t* count) {
  *count = std::size(kCases);
  return kCases;
}

// Runs one message of this range; prev_id is passed on untouched, and the result is that of
// msgcase_run.
int msgtest_screens_1593(int id, int prev_id) { return msgcase_run(kCases, std::size(kCases), id, prev_id); }
