// Message screens 1801-2004: the spreadsheet's conditional formats and
// Picture Plot, the file browser, mass-storage link and memory copying,
// the System application, graph command titles and status-bar prompts,
// confirmations and errors, and the colour names of the graph settings.
#include <iterator>

#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/sysapp/sysapp_settings.h"
#include "firmware/python/proglist/proglist.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/statapp/sgraph_results/sgraph_list_rows.h"
#include "firmware/system_screens/sysapp/sysapp.h"
#include "firmware/testmenu/msgscreens/msg_cases.h"
#include "firmware/testmenu/msgscreens/msg_screen_parts.h"
#include "firmware/testmenu/msgscreens/msgscreens.h"
#include "firmware/testmenu/msgscreens/owner_screens.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

namespace {
// Draws the screens of its message range from the table kCases, which msgtest_screens_1801 passes
// to msgcase_run and msgscreens_1801_cases gives out with its length. Many handlers draw directly
// or open a popup with sample names, and others call the screen routines of the System
// application, so the messages appear in their usual surroundings. Several ids often share one
// handler, which either draws the whole group or picks its variant from the id. The battery
// handler also changes a global setting before it draws.
constexpr int kBand = 0x20;

// The usual end of a handler that has drawn straight to the screen; popup handlers wait on their
// own, because they still have to close the popup afterwards.
int keyed() {
  msgtest_wait_key();
  return 1;
}

int status_title(int id) {
  // Background 7 goes with 1805, 1806 and 1935, and 15 with the other ids sent here, such as 1912.
  const int background = id == 1805 || id == 1806 || id == 1935 ? 7 : 15;
  return msgtest_status_title(id, background, 1);
}

// Draws all the condition labels for any id of the group 1807-1809. The first one lands in row 2,
// because the offset from MSG_CONDITION1 is raised by two.
int empty_values(int) {
  for (int32_t n = MSG_CONDITION1; n <= MSG_CONDITION3; ++n) {
    MsgText label;
    // The row routine takes a text and not a message id, so each label is fetched into a local
    // buffer first.
    msg_get(n, &label);
    sgraph_draw_text_row(&label, int(n - MSG_CONDITION1 + 2), 13, "", 0);
  }
  return keyed();
}

int framed_pair(int id) {
  // Rounds an odd id down to the even one that starts its pair: 1851 gives 1850, and 1850 stays as
  // it is. A new pair must therefore also begin with an even id.
  const int32_t first = id % 2 ? id - 1 : id;  // 1810, 1850, 1866
  return msgtest_framed_rows(first, first + 1);
}

// Finds the first message of the block of four from the id: 1835 gives 1833, 1838 gives 1837, and
// 1898 gives 1896. The limits follow the three kCases rows that name this handler.
int four_lines(int id) { return msgtest_message_box(id <= 1836 ? 1833 : id <= 1840 ? 1837 : 1896, 4, 5); }

int progress(int id) {
  // Message 1846 is shown together with the distant message 2144, while 1868 and 1869 form a pair
  // of neighbours and draw the same screen.
  return id == 1846 ? msgtest_progress(MSG_NO_TEXT_1846, MSG_NO_TEXT_2144)
                    : msgtest_progress(MSG_NO_TEXT_1868, MSG_NO_TEXT_1868 + 1);
}

int battery(int id) {
  // The type is set before the screen is drawn and is not put back afterwards. Id 1883 sets
  // nothing, so it shows the battery type that is current at that time, for instance the one left
  // by 1880.
  if (id == 1879) g_battery_type = 0;
  if (id == 1880) g_battery_type = kBatteryNiMH;
  sysapp_battery_screen();
  return keyed();
}

int banded_cell(int id) {
  msg_print_cell_mode(2, 2, id, kBand);
  return keyed();
}

// The file-transfer question: 1904, 1905 and 1983 from column 2, message 2
// in row 5, closed by its keys.
int transfer_question(int) {
  constexpr int kSize = 5;
  // The same size goes to popup_open and to the print calls, so that the rows fit the box that was
  // opened. Each popup_open here is paired with one popup_close before the handler returns.
  popup_open(kSize);
  msg_print_popup(kSize, 2, 1, MSG_REMOVE1);
  msg_print_popup(kSize, 2, 2, MSG_REMOVE2);
  msg_print_popup(kSize, 2, 3, MSG_REMOVE3);
  msg_print_popup(kSize, 1, 5, MSG_PRESS_EXIT);
  // The answer is not looked at, so whichever key ends the wait, the popup just closes.
  pyapp_wait_key_choice(0);
  popup_close();
  return 1;
}

int name_input(int id) {
  msg_print_xy(0, 0, id, kBand, 0, 0);
  // The blank field lies in text row 2, which is y 24, and the bracketed field at y 48 is one row
  // lower.
  msgtest_field(1, 2, "        ");
  disp_print_xy_transparent(0, 48, "[        ]", 0);
  return keyed();
}

// Serves both 1908 and 1910 with the same arguments, using "a" and "b" as sample names.
int rename_result(int) {
  pyapp_transfer_result_box(3, "a", "b", 0);
  return 1;
}

int rename_popup(int) {
  constexpr int kSize = 5;
  popup_open(kSize);
  msg_print_popup(kSize, 1, 1, MSG_CHANGE_NAME);
  // The two sample names are held as MsgText, the form in which msg_text_cat appends one text to
  // another.
  MsgText text, name{0, "a"}, renamed{0, "a.txt?"};
  msg_get(MSG_NO_TEXT_1909, &text);
  msg_text_cat(&text, &name);
  msg_print_popup_text(&text, 1, 3);
  // The buffer is used a second time, so the first line has to be printed before this call
  // overwrites it. Row 3 is thus filled before row 2, which does no harm as the rows are separate.
  msg_get(MSG_CHANGE_TO, &text);
  msg_text_cat(&text, &renamed);
  msg_print_popup_text(&text, 1, 2);
  msg_print_popup(kSize, 1, 4, MSG_YES);
  msg_print_popup(kSize, 1, 5, MSG_NO);
  msgtest_wait_key();
  popup_close();
  return 1;
}

int blank_column(int) {
  constexpr int kSize = 5;
  popup_open(kSize);
  msg_print_popup_clear(kSize, 1, 1, MSG_PICTURE_PLOT);
  // The blanks for column 17 are printed after the title, one in each of the five rows, so in row
  // 1 the blank comes last.
  for (int row = 1; row <= 5; ++row) popup_print_at(kSize, " ", 17, row, 0, 0, 7);
  msgtest_wait_key();
  popup_close();
  return 1;
}

// The display settings with their brightness bar, where 1930 and 1931 sit.
int display(int) {
  sysapp_display_screen();
  // The bar is a separate routine and comes after the screen, so that it is drawn on top of it.
  sysapp_brightness_bar();
  return keyed();
}

int manager(int) {
  sysapp_manager_screen(1);
  return keyed();
}

int reset_page(int) {
  sysapp_reset_screen2();
  return keyed();
}

int exit_popup(int) {
  static constexpr int32_t kMsgs[3] = {MSG_NO_TEXT_1941, MSG_NO_TEXT_1942, MSG_PRESS_EXIT};
  // Row 3 is left out, which gives an empty line between the message and the exit prompt. The 3 in
  // the call below counts the entries, while the 5 is the popup size.
  static constexpr int kRows[3] = {1, 2, 4};
  msgtest_popup_until_exit(5, kMsgs, kRows, 3);
  return 1;
}

int param_row(int id) {
  msgtest_show_param_row(id);
  return 1;
}

// The key-icon row of six: the style settings popup takes one to five
// rows, so six show nothing; the screen still takes its key.
int key_icons(int) {
  // The null pointer stands where the list of rows would go. A count that the popup accepts would
  // need a real list there.
  return msgtest_drawn([] { popup_style_settings(nullptr, 6); });
}

int graph_title(int id) {
  struct Title {
    int32_t msg;
    uint32_t command;
  };
  // Ids and commands are paired one by one, because the range has a hole: 1955-1960 are error
  // boxes, a popup and status-bar titles. A search by id copes with that, where an index would
  // not.
  static constexpr Title kTitles[] = {
      {1949, KEY_ZOOM_BOX},           {1950, KEY_ZOOM_IN},           {1951, KEY_ZOOM_OUT},
      {1952, KEY_ZOOM_INTEGER},       {1953, KEY_INTEGRAL_ROOT},     {1954, KEY_INTEGRAL_INTSECT},
      {1961, KEY_SKETCH_TANGENT},     {1962, KEY_SKETCH_NORMAL},     {1963, KEY_SKETCH_INVERSE},
      {1964, KEY_SKETCH_PLOT},        {1965, KEY_SKETCH_PLOT_ON},    {1966, KEY_SKETCH_PLOT_OFF},
      {1967, KEY_SKETCH_PLOT_CHANGE}, {1968, KEY_SKETCH_FLINE},      {1969, KEY_SKETCH_CIRCLE},
      {1970, KEY_SKETCH_VERTICAL},    {1971, KEY_SKETCH_HORIZONTAL}, {1972, KEY_SKETCH_PEN},
      {1973, KEY_SKETCH_TEXT},
  };
  for (const Title& t : kTitles)
    if (t.msg == id) return msgtest_graph_title(t.command);
  // Reached only by an id that is not in the list, which would wait for a key without drawing. The
  // ids that kCases sends, 1949-1954 and 1961-1973, are all listed.
  return keyed();
}

int colour_values(int) { return msgtest_show_colour_values(); }

constexpr MsgCase run(int32_t first, int32_t last, uint8_t flags) { return mc_kind(first, last, MC_RUN, flags, 0); }
constexpr MsgCase popup3(int32_t first, uint8_t flags) {
  return mc_kind(first, first + 2, MC_POPUP3, MF_GROUP | flags, 0, first, first + 1, first + 2);
}
// The label comes first and the tested message second, as the value: value_of(1815, 2036) gives
// label 2036 with 1815 beside it.
constexpr MsgCase value_of(int32_t id, int32_t label) { return mc_kind(id, id, MC_LABEL_ROW, 0, 0, label, id); }

// The rows cover 1801 to 2004 in rising order, with no gap or overlap. Some handlers stand in two
// rows, such as battery for 1879-1880 and 1883, because the ids between them need another kind of
// screen. A changed range must still suit the id tests inside its handler, as in framed_pair and
// four_lines.
constexpr MsgCase kCases[] = {
    run(1801, 1804, MF_POPUP),
    mc_call(1805, 1806, 0, status_title),
    mc_call(1807, 1809, MF_GROUP, empty_values),
    mc_call(1810, 1811, MF_GROUP, framed_pair),
    mc_popup(1812, 1814, MF_GROUP, 4, 1812, 1813, 1814, 3, 4),
    value_of(1815, 2036),
    popup3(1816, MF_POPUP),
    mc_kind(1819, 1819, MC_LABEL_ROW, 0, 0, 1819, 990),
    popup3(1820, MF_POPUP),
    run(1823, 1829, 0),
    mc_kind(1830, 1832, MC_LABEL_ROW, 0, 0, kId, MSG_ON),
    mc_call(1833, 1836, MF_GROUP, four_lines),
    mc_call(1837, 1840, MF_GROUP, four_lines),
    run(1841, 1845, 0),
    mc_call(1846, 1846, 0, progress),
    popup3(1847, MF_POPUP),
    mc_call(1850, 1851, MF_GROUP, framed_pair),
    popup3(1852, MF_POPUP),
    run(1855, 1858, MF_POPUP),
    popup3(1859, MF_POPUP),
    run(1862, 1865, MF_POPUP),
    mc_call(1866, 1867, MF_GROUP, framed_pair),
    mc_call(1868, 1869, MF_GROUP, progress),
    mc_call(1870, 1870, 0, msgtest_capture_mode),
    mc_call(1871, 1873, MF_GROUP, msgtest_connection_choices),
    popup3(1874, 0),
    mc_call(1877, 1877, 0, msgtest_output_mode),
    mc_call(1878, 1878, 0, banded_cell),
    mc_call(1879, 1880, 0, battery),
    mc_kind(1881, 1882, MC_POPUP2, 0, 0, 1881, 1882),
    mc_call(1883, 1883, 0, battery),
    run(1884, 1887, 0),
    mc_text(1888, 1888, 0, 1, 1888, 1),
    run(1889, 1891, MF_POPUP),
    run(1892, 1895, 0),
    mc_call(1896, 1899, MF_GROUP, four_lines),
    run(1900, 1903, 0),
    mc_call(1904, 1905, MF_GROUP, transfer_question),
    mc_call(1906, 1907, 0, name_input),
    mc_call(1908, 1908, 0, rename_result),
    mc_call(1909, 1909, 0, rename_popup),
    mc_call(1910, 1910, 0, rename_result),
    mc_call(1911, 1911, 0, blank_column),
    mc_call(1912, 1929, 0, status_title),
    mc_call(1930, 1931, MF_GROUP, display),
    mc_error_box(1932, 76),
    mc_call(1935, 1935, 0, status_title),
    mc_call(1936, 1937, MF_GROUP, manager),
    mc_call(1938, 1938, 0, reset_page),
    mc_popup(1939, 1940, MF_GROUP, 5, 1939, 1940, 3, 4),
    mc_call(1941, 1942, MF_GROUP, exit_popup),
    mc_call(1943, 1943, 0, param_row),
    mc_call(1944, 1944, 0, key_icons),
    mc_text(1945, 1945, 0, 1, 1945, 1),
    mc_error_box(1946, 84),
    mc_call(1949, 1954, 0, graph_title),
    mc_error_box(1955, 86),
    mc_kind(1958, 1958, MC_POPUP2, 0, 0, 1958),
    mc_call(1959, 1960, 0, status_title),
    mc_call(1961, 1973, 0, graph_title),
    mc_popup(1974, 1976, MF_GROUP, 5, 1974, 1975, 1976, 3, 4),
    run(1977, 1979, MF_POPUP),
    run(1980, 1982, MF_POPUP),
    mc_call(1983, 1983, 0, transfer_question),
    mc_kind(1984, 1986, MC_ERR_REPORT, MF_GROUP, 83),
    mc_call(1987, 2004, MF_GROUP, colour_values),
};
}  // namespace

// Stores the number of rows through count, which must point to a valid size_t, and returns the
// static table, which stays valid for the whole run.
const MsgCase* msgscreens_1801_cases(size_t* count) {
  *count = std::size(kCases);
  return kCases;
}

// Entry point for a single message of the range; the handler is chosen inside msgcase_run from the
// table and the id.
int msgtest_screens_1801(int id, int prev_id) { return msgcase_run(kCases, std::size(kCases), id, prev_id); }
