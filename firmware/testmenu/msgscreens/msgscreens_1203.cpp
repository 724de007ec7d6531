// Message screens 1203-1400: Finance labels and date screens, a few System
// texts, the Memory manager's group names, the Spreadsheet's prompts and
// the row labels of the statistics parameter forms. Every number first
// makes sure of the Finance memory and takes a copy of it.
#include <cstring>
#include <iterator>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/finance/memory/fina_memory.h"
#include "firmware/financeapp/screens/fina_screens.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysapp/sysapp_settings.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/calcset/stat_calcset.h"
#include "firmware/statapp/form/stat_form.h"
#include "firmware/statapp/sgraph_calc/sgraph_calc_screens.h"
#include "firmware/statapp/sgraph_results/sgraph_list_rows.h"
#include "firmware/statgraph/state/sgraph_cell_text.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/system_screens/sysapp/sysapp.h"
#include "firmware/testmenu/msgscreens/msg_cases.h"
#include "firmware/testmenu/msgscreens/msg_screen_parts.h"
#include "firmware/testmenu/msgscreens/msgscreens.h"
#include "firmware/testmenu/msgscreens/owner_screens.h"
#include "registry/message_ids.h"

namespace {
constexpr int kWhiteIndex = 7;
// Last pixel of the 21 text columns: 21 * 18 - 1.
constexpr int kRowRight = 377;

// The copy of "fina_mem" this call works on.
FinaMemory g_fina;

// The common ending of the screens here: it holds the picture until a key comes and then returns
// 1. Handlers that must still tidy up after the key call msgtest_wait_key() themselves.
int keyed() {
  msgtest_wait_key();
  return 1;
}

// Label rows 2, 3, ... with the value "0".
void zero_rows(int32_t first, int count) {
  // Message and row advance together: zero_rows(1207, 3) puts 1207, 1208 and 1209 in rows 2, 3 and
  // 4.
  for (int i = 0; i < count; ++i) fina_draw_row(2 + i, "0", 0, first + i);
}

int rate_title(int id) {
  fina_draw_title(MSG_CONVERSION);
  fina_draw_row(2, "0", 0, id);
  fina_clear_rows(3);
  return keyed();
}

int zero_triple(int id) {
  // Steps back to the first message of the group of three, so each of its numbers gives the same
  // screen: for 1209 the remainder is 2 and the rows start at 1207.
  zero_rows(id - (id - 1207) % 3, 3);
  return keyed();
}

int conversion(int) {
  fina_screen_conversion();
  return keyed();
}

int cost(int) {
  fina_screen_cost();
  return keyed();
}

int days(int) {
  fina_screen_days(0);
  return keyed();
}

// Later weekdays: the copy's two dates moved on, stored, the days screen,
// and "@FINANCE" emptied after the key.
int weekdays(int id) {
  // Two neighbouring numbers share a step: 1219 and 1220 give 4, 1221 and 1222 give 6, 1223 and
  // 1224 give 8, and 1225 is set to 10 on its own. The second date moves one day more than the
  // first.
  const int step = id == 1225 ? 10 : 4 + 2 * ((id - 1219) / 2);
  g_fina.d1.day = static_cast<int16_t>(g_fina.d1.day + step);
  g_fina.d2.day = static_cast<int16_t>(g_fina.d2.day + step + 1);
  // The days screen is not handed g_fina, so the changed dates must be in the Finance memory
  // before it is called.
  fina_mem_store(g_fina);
  fina_screen_days(0);
  msgtest_wait_key();
  // Has to follow the key wait. It removes the shifted dates, so the next number's
  // fina_mem_ensure() and fina_mem_load() do not begin from them and the steps do not add up from
  // one screen to the next.
  var_clear_folder();  // every item of "@FINANCE"
  return 1;
}

int month_line(int) {
  constexpr int kSize = 4;
  popup_open(kSize);
  msg_print_popup(kSize, 1, 1, MSG_INPUT_DATE);
  msg_print_popup(kSize, 1, 2, MSG_MONTH);
  msg_print_popup(kSize, 1, 4, MSG_NO_TEXT_1228);
  // The month editor runs while the popup is still open, between its texts and popup_close(). It
  // starts from 0 and its result is dropped, as are those of day_popup() and year_popup().
  int month = 0;
  fina_edit_month(&month);
  popup_close();
  return 1;
}

int day_popup(int) {
  int day = 0;
  fina_day_popup(&day);
  return 1;
}

int year_popup(int) {
  int year = 0;
  fina_year_popup(&year);
  return 1;
}

int zero_row(int id) {
  fina_draw_row(2, "0", 0, id);
  return keyed();
}

// The label and a sample date of 1997 after it.
void date_row(int row, int32_t label) {
  const int end = msg_print_xy(0, 24 * (row - 1), label, 0, 0, 0);
  // The label's end is passed on as the place for the date, so the date follows labels of any
  // length.
  fina_draw_date(row, 1997, 5, 20, end, 0);
}

int date_pair(int) {
  fina_draw_title_days();
  // The pair stands in reverse order, the 1235 message in row 2 and the 1234 message below it.
  date_row(2, MSG_NO_TEXT_1235);
  date_row(3, MSG_NO_TEXT_1234);
  return keyed();
}

int depreciation(int) {
  fina_screen_depreciation(0);
  return keyed();
}

int depreciation_rows(int id) {
  fina_draw_title_depreciation();
  // Both groups share the title and fill rows 2 to 4 with zero values. The lower group has a
  // fourth message, which goes without a value at y 96, the top of row 5.
  if (id >= 1246) {
    zero_rows(1246, 3);
  } else {
    zero_rows(1242, 3);
    msg_print_xy(21, 96, MSG_NO_TEXT_1245, 0, 0, 0);
  }
  return keyed();
}

int depreciation_head(int id) {
  // Indexed by id - 1249, so the six entries match the numbers 1249 to 1254 and no others. The
  // first three are one group with one header and repeat 81; 1252, 1253 and 1254 give 82, 83 and
  // 84.
  static constexpr int kMethods[6] = {81, 81, 81, 82, 83, 84};
  fina_draw_depr_header(kMethods[id - 1249]);
  return keyed();
}

int graph_feet(int id) {
  // Message 1255 is the first of the two in each case. For 1255 itself the second is 1256, so 1255
  // and 1256 give the same screen, while 1257 to 1260 are each paired with 1255. The same foot is
  // drawn at two heights, 25 pixels apart.
  msgtest_fina_foot(1255, id == 1255 ? 1256 : id, 114);
  msgtest_fina_foot(1255, id == 1255 ? 1256 : id, 139);
  return keyed();
}

int bond(int) {
  fina_screen_bond();
  return keyed();
}

int bond_rows(int id) {
  // The same step back to the start of a group as in zero_triple(), here counted from 1267.
  zero_rows(id - (id - 1267) % 3, 3);
  fina_clear_rows(5);
  return keyed();
}

int bond_title_row(int id) {
  fina_draw_title_bond();
  fina_draw_row(2, "0", 0, id);
  fina_clear_rows(3);
  return keyed();
}

int bond_diagram(int) {
  // The picture comes first so that the title and the labels are drawn over it. The "=0" texts are
  // printed transparently, which keeps the picture visible behind them.
  fina_draw_picture();
  fina_draw_title_bond();
  for (int32_t n = MSG_NO_TEXT_1271; n <= MSG_NO_TEXT_1271_LAST; ++n) {
    const int y = 24 * (n - MSG_NO_TEXT_1271 + 1);
    const int end = msg_print_xy(0, y, n, 0, 0, 0);
    disp_print_xy_transparent(end, y, "=0", 0);
  }
  return keyed();
}

int date_alone(int id) {
  date_row(2, id);
  return keyed();
}

// Message n ending at x 378 in pixel row y.
void right_at(int32_t n, int y) {
  constexpr int kLargeFont = 0x100;
  // The last argument is the starting x. A message 100 pixels wide starts at 278 and its last
  // pixel is 377, the end of column 21. The width is taken in the large font, the size of the row
  // text.
  msg_print_xy(0, y, n, 0, 0, kRowRight + 1 - msg_text_width(n, kLargeFont));
}

int right_pair(int) {
  msg_print_xy(21, 0, MSG_NO_TEXT_1282, 0, 0, 0);
  // Fills rows 2 to 5 alternately: the 1280 message in the even rows and the 1281 message in the
  // odd ones.
  for (int row = 2; row <= 5; ++row) right_at(row % 2 ? MSG_NO_TEXT_1281 : MSG_NO_TEXT_1280, 24 * (row - 1));
  return keyed();
}

// The recursion form: the expression row, "X=0" and the two bounds; then
// its title alone.
int recursion(int) {
  constexpr int kLargeFont = 0x100;
  disp_clear_work_area(kWhiteIndex);
  msgtest_label_field(1, MSG_NO_TEXT_1282, "AX+1");
  msgtest_field(1, 2, "  X=0");
  for (int32_t n = MSG_NO_TEXT_1283; n <= MSG_NO_TEXT_1283_LAST; ++n) {
    const int y = 24 * (n - MSG_NO_TEXT_1283 + 2);
    // Right-aligns each bound to end just before x 72. That is the left edge of column 5, where
    // the field on the next line begins, so label and value touch whatever the label's length.
    msg_print_xy(0, y, n, 0, 0, 72 - msg_text_width(n, kLargeFont));
    msgtest_field(5, n - MSG_NO_TEXT_1283 + 3, "0");
  }
  msgtest_wait_key();
  // Without this the second screen would still show the form's rows under the title.
  disp_clear_work_area(kWhiteIndex);
  msg_print_xy(21, 0, MSG_NO_TEXT_1282, 0, 0, 0);
  return keyed();
}

int right_row1(int id) {
  right_at(id, 0);
  return keyed();
}

int power_off(int id) {
  // Writes the global setting before the power screen is called, because that screen is not given
  // the time as an argument. The old value is not put back here.
  g_power_off_time = id == 1291 ? kPowerOffDefault : kPowerOffLong;
  return msgtest_power_screen(2);
}

int backlight_value(int id) {
  constexpr int kValueX = 18 * 11;
  msg_print_xy(0, 24, MSG_BACKLIGHT_DURATION, 0, 0, 0);
  // The value starts at 18 * 11 = 198, the left edge of column 12, one row below its label.
  msg_print_xy(0, 48, id, 0, 0, kValueX);
  return keyed();
}

int fill_prompt(int) {
  constexpr int kSize = 3;
  constexpr int kLargeFont = 0x100;
  popup_open(kSize);
  msg_print_popup_clear(kSize, 1, 1, MSG_GO_TO);
  MsgText text;
  msg_get(MSG_NO_TEXT_1315, &text);
  // The text ends just before x 234, the end of column 13, on the line at y 48. It is drawn
  // directly by pixel position, while the popup's first line goes through the popup printer.
  msg_draw_text_clipped(18 * 13 - msg_text_width(MSG_NO_TEXT_1315, kLargeFont), 48, 18 * 21 - 1, &text, 0, 0, -1);
  msgtest_wait_key();
  popup_close();
  return 1;
}

// The label in row 2 with ":" and a cell reference.
int cell_label(int id) {
  char ref[16] = "A1";
  if (id != 1325) sgraph_cell_ref_text(SheetCellRef{1, 1}, ref);  // column A, row 1
  // The label call returns the column where it put the ":", so the reference goes one column
  // further. For 1325 the text "A1" is used as it stands; the other numbers have it formatted from
  // column 1, row 1.
  const int column = msgtest_label_field(2, id, ":");
  msgtest_field(column + 1, 2, ref);
  return keyed();
}

// Title, the formula or range label and the prompt with its field.
int fill_form(int id) {
  struct Form {
    int32_t title, label, prompt;
    const char* field;
  };
  static constexpr Form kForms[4] = {{MSG_STORE_IN_LIST_MEMORY, MSG_NO_TEXT_1329, MSG_LIST_1_26, "1"},
                                     {MSG_SHEET_STORE_IN_FILE_MEMORY, MSG_NO_TEXT_1329, MSG_SHEET_FILE_1_6, "A"},
                                     {MSG_SHEET_STORE_IN_MAT_MEMORY, MSG_NO_TEXT_1329, MSG_SHEET_MAT_NAME, "A1:A1"},
                                     {MSG_NO_TEXT_633, MSG_NO_TEXT_1323, MSG_NO_TEXT_1323, "A1:A1"}};
  // The four forms belong to 1326 to 1329 in that order, and there is no range check, so the case
  // entry and this table must be changed together.
  const Form& f = kForms[id - 1326];
  msg_print_xy(21, 0, f.title, 0, 0, 0);
  msgtest_label_field(2, f.label, ":");
  const int column = msgtest_label_field(3, f.prompt, ":") + 1;
  // The cursor counts from 0 while the field columns and rows count from 1: column - 1 and 2
  // address the cell after the ":" in row 3.
  disp_set_cursor(column - 1, 2);
  disp_print_field_reverse(f.field, 0, 21);
  msgtest_wait_key();
  // Only 1326 goes on to a further screen after its key; the other three forms end here.
  return id == 1326 ? msgtest_fill_variable_screen() : 1;
}

int param_row(int id) {
  // Each number is shown twice in turn, first as a result name and then as a parameter row.
  msgtest_show_result_name(id);
  msgtest_show_param_row(id);
  return 1;
}

int calc_settings(int id) {
  msgtest_show_param_row(id);
  // The conditions are read into this zeroed buffer and then handed to the settings screen; the
  // buffer ends with the call.
  uint8_t cond[12] = {};
  sgraph_read_calc_cond(cond);
  stat_calc_settings_screen(cond);
  return 1;
}

int param_rows(int id) {
  // Any number of a group shows the whole group. The numbers between the groups, 1358 and 1366 to
  // 1368, are sent to other handlers by kCases, and the last line takes whatever lies above 1365.
  if (id <= 1357) return msgtest_show_param_rows(1353, 1357);
  if (id <= 1365) return msgtest_show_param_rows(1359, 1365);
  return msgtest_show_param_rows(1369, 1372);
}

int popup_top(int id) { return msgtest_popup1(id, 0); }

// A form row of label and value message, after the marker when `marked`.
void form_row(int line, int32_t label, int32_t value, bool marked) {
  // Starts as an all-zero text, so a single '>' in the first place is already terminated and the
  // value can be appended to it. Without the marker the value is appended to an empty text.
  MsgText text{0, {}}, v;
  if (marked) text.text[0] = '>';
  msg_get(value, &v);
  msg_text_cat(&text, &v);
  stat_form_draw_row(line, label, &text, false);
}

int form_rows(int id) {
  struct Rows {
    int32_t first, last, label;
  };
  // A number in one of these ranges draws the range from its start: 1390 puts 1389 in row 1 and
  // itself in row 2, both under label 1339. Numbers from 1395 on match no range and are drawn from
  // kMarked below, one row each with the marker.
  static constexpr Rows kPairs[3] = {{1387, 1388, 1330}, {1389, 1390, 1339}, {1394, 1394, 1369}};
  for (const Rows& r : kPairs)
    if (r.first <= id && id <= r.last)
      for (int32_t v = r.first; v <= r.last; ++v) form_row(v - r.first + 1, r.label, v, false);
  // Labels for 1395 to 1399 in that order, indexed by id - 1395.
  static constexpr int32_t kMarked[5] = {MSG_STAT_SIGMA1, MSG_STAT_PROP, MSG_STAT_P1, MSG_STAT_MU1, MSG_STAT_MU};
  if (id >= 1395) form_row(1, kMarked[id - 1395], id, true);
  msgtest_wait_key();
  // For these two numbers a parameter row follows as a second step after the key.
  if (id == 1397) msgtest_show_param_row(1376);
  if (id == 1398) msgtest_show_param_row(1373);
  return 1;
}

int tail_choices(int) {
  for (int32_t v = MSG_LEFT; v <= MSG_RIGHT; ++v) form_row(v - MSG_LEFT + 1, MSG_TAIL, v, true);
  return keyed();
}

int result_row(int) {
  // The row is drawn first on the screen that the parameter row leaves, then, after a key, once
  // more on a cleared work area.
  msgtest_show_param_row(1379);
  sgraph_draw_msg_row(MSG_NONE_1400, 1, MSG_STO_MEM, 13, 0);
  msgtest_wait_key();
  disp_clear_work_area(kWhiteIndex);
  sgraph_draw_msg_row(MSG_NONE_1400, 1, MSG_STO_MEM, 13, 0);
  return keyed();
}

// The entries ascend and cover 1203 to 1400 without gap or overlap. weekdays() has four entries
// because each pair of numbers, and 1225 alone, has its own step. Several handlers index small
// tables by number, so moving a range limit here means checking depreciation_head(), fill_form()
// and form_rows() too.
constexpr MsgCase kCases[] = {
    mc_call(1203, 1204, MF_GROUP, conversion),
    mc_call(1205, 1206, 0, rate_title),
    mc_call(1207, 1209, MF_GROUP, zero_triple),
    mc_call(1210, 1212, MF_GROUP, cost),
    mc_call(1213, 1218, MF_GROUP, days),
    mc_call(1219, 1220, MF_GROUP, weekdays),
    mc_call(1221, 1222, MF_GROUP, weekdays),
    mc_call(1223, 1224, MF_GROUP, weekdays),
    mc_call(1225, 1225, 0, weekdays),
    mc_kind(1226, 1227, MC_POPUP2, MF_POPUP, 0, 1226, 1227),
    mc_call(1228, 1228, 0, month_line),
    mc_popup(1229, 1229, 0, 3, 1229),
    mc_call(1230, 1230, 0, day_popup),
    mc_call(1231, 1231, 0, popup_top),
    mc_call(1232, 1232, 0, year_popup),
    mc_call(1233, 1233, 0, zero_row),
    mc_call(1234, 1235, MF_GROUP, date_pair),
    mc_call(1236, 1241, MF_GROUP, depreciation),
    mc_call(1242, 1245, MF_GROUP, depreciation_rows),
    mc_call(1246, 1248, MF_GROUP, depreciation_rows),
    mc_call(1249, 1251, MF_GROUP, depreciation_head),
    mc_call(1252, 1254, 0, depreciation_head),
    mc_call(1255, 1256, MF_GROUP, graph_feet),
    mc_call(1257, 1260, 0, graph_feet),
    mc_call(1261, 1266, MF_GROUP, bond),
    mc_call(1267, 1269, MF_GROUP, bond_rows),
    mc_call(1270, 1270, 0, bond_title_row),
    mc_call(1271, 1275, MF_GROUP, bond_diagram),
    mc_call(1276, 1276, 0, date_alone),
    mc_call(1277, 1279, 0, msgtest_fina_foot_line),
    mc_call(1280, 1281, MF_GROUP, right_pair),
    mc_call(1282, 1284, MF_GROUP, recursion),
    mc_call(1285, 1286, 0, right_row1),
    mc_kind(1287, 1288, MC_POPUP2, 0, 0, 1287, 1288),
    mc_self(1289, 1290),
    mc_call(1291, 1292, 0, power_off),
    mc_call(1293, 1294, 0, backlight_value),
    mc_kind(1295, 1301, MC_RUN, 0, 3),
    mc_kind(1302, 1308, MC_RUN, 0, 3),
    mc_kind(1309, 1314, MC_RUN, 0, 3),
    mc_call(1315, 1315, 0, fill_prompt),
    mc_call(1316, 1321, MF_GROUP, msgtest_sheet_sequence),
    mc_call(1322, 1325, 0, cell_label),
    mc_call(1326, 1329, 0, fill_form),
    mc_call(1330, 1352, 0, param_row),
    mc_call(1353, 1357, MF_GROUP, param_rows),
    mc_call(1358, 1358, 0, calc_settings),
    mc_call(1359, 1365, MF_GROUP, param_rows),
    mc_call(1366, 1368, 0, param_row),
    mc_call(1369, 1372, MF_GROUP, param_rows),
    mc_call(1373, 1379, 0, param_row),
    mc_call(1380, 1380, 0, popup_top),
    mc_call(1381, 1386, 0, param_row),
    mc_call(1387, 1390, 0, form_rows),
    mc_call(1391, 1393, 0, tail_choices),
    mc_call(1394, 1399, 0, form_rows),
    mc_call(1400, 1400, 0, result_row),
};
}  // namespace

const MsgCase* msgscreens_1203_cases(size_t* count) {
  *count = std::size(kCases);
  return kCases;
}

int msgtest_screens_1203(int id, int prev_id) {
  // The memory must exist before it is loaded. The load runs for each number, which gives
  // weekdays() fresh dates to move.
  fina_mem_ensure();
  fina_mem_load(&g_fina);  // the coupon frequency from SETUP
  return msgcase_run(kCases, std::size(kCases), id, prev_id);
}
