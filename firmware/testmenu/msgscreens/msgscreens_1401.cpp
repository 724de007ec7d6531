// Message screens 1401-1592: statistics values and ANOVA tables, the value
// lines at the foot of statistical graphs, the result lists, the
// statistical-graph setup rows, the histogram, memo and deletion prompts
// and the CSV format settings.
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/noterra/memo/notr_memo.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/picture/numberboxes/number_boxes.h"
#include "firmware/screen/draw_shape.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/video_memory.h"
#include "firmware/sheetapp/csvcmd/csv_commands.h"
#include "firmware/statapp/form/stat_form.h"
#include "firmware/statapp/graphset/value_text.h"
#include "firmware/statapp/pplot_setup/pplot_setup.h"
#include "firmware/statapp/results/stat_anova.h"
#include "firmware/statapp/sgraph_results/sgraph_list_rows.h"
#include "firmware/statapp/sgraph_results/sgraph_results.h"
#include "firmware/statcalc/tests/records/anova_records.h"
#include "firmware/statgraph/autowin/sgraph_autowin.h"
#include "firmware/storage/statresult/statresult.h"
#include "firmware/testmenu/msgscreens/msg_cases.h"
#include "firmware/testmenu/msgscreens/msg_screen_parts.h"
#include "firmware/testmenu/msgscreens/msgscreens.h"
#include "firmware/testmenu/msgscreens/owner_screens.h"
#include "registry/message_ids.h"

namespace {
constexpr int kWhiteIndex = 7;
constexpr int kMediumFont = 0x200;
constexpr int kFootMode = 0x8021;

int keyed() {
  msgtest_wait_key();
  return 1;
}

int top_left(int id) {
  msg_print_xy(0, 0, id, 0, 0, 0);
  return keyed();
}

int form_row(int id) {
  // The braces set the first character and leave the rest zero, so the marker is a complete text
  // that the message can be appended to.
  MsgText value{0, {'>'}}, text;
  msg_get(id, &text);
  msg_text_cat(&value, &text);
  stat_form_draw_row(1, MSG_STAT_DF, &value, false);
  return keyed();
}

int result_name(int) {
  // Shows 1386 whatever number it was called for.
  msgtest_show_result_name(1386);
  return 1;
}

// Every cell of a table row the error value of code 3.
void set_error(std::initializer_list<BcdReal*> cells) {
  for (BcdReal* c : cells) {
    // Zeroing the whole cell first leaves nothing of an earlier number behind the two marker
    // bytes.
    std::memset(c->bytes, 0, sizeof c->bytes);
    c->bytes[0] = 0xF0;
    c->bytes[1] = 0x03;
  }
}
// A factor row has five cells; the error row below has only the first three, since it carries no F
// and p. The overload is chosen by the row's type.
void set_error(AnovaFactorRow* row) { set_error({&row->df, &row->ss, &row->ms, &row->f, &row->p}); }
void set_error(AnovaRow* row) { set_error({&row->df, &row->ss, &row->ms}); }

void grid(int bottom) {
  constexpr int kBlack = 0;
  // One line at y 48 separates the heading from the rows, and the five uprights start above it at
  // y 24, 84 pixels apart. `bottom` grows with the table: the two-way one reaches 72 pixels lower
  // than the one-way one, three text rows.
  disp_draw_line(0, 48, 372, 48, kBlack);
  for (int x : {36, 120, 204, 288, 372}) disp_draw_line(x, 24, x, bottom, kBlack);
}

int anova_one(int) {
  // The record is static and keeps its contents between calls, so it is cleared before the error
  // values go in. Both of its rows are then filled with them, which makes the table show errors
  // instead of numbers.
  static AnovaOneWayRecord record;
  std::memset(&record, 0, sizeof record);
  set_error(&record.a);
  set_error(&record.error);
  grid(93);
  stat_anova_table(&record);
  return keyed();
}

int anova_two(int) {
  static AnovaTwoWayRecord record;
  std::memset(&record, 0, sizeof record);
  // Three factor rows here, a, b and ab, against the one of anova_one(); the error row again has
  // its own, shorter form.
  for (AnovaFactorRow* row : {&record.a, &record.b, &record.ab}) set_error(row);
  set_error(&record.error);
  grid(165);
  stat_anova2_table(&record);
  return keyed();
}

int medium_pair(int) {
  msg_print_medium(0, MSG_NO_TEXT_1410, 30, 0, 7);
  msg_print_medium(0, MSG_NO_TEXT_1411, 54, 0, 7);
  return keyed();
}

// A foot label with the value "0" after it.
void foot(int32_t n, int x, int y) {
  MsgText text, zero{0, "0"};
  msg_get(n, &text);
  // The value is joined to the label before drawing, so one box encloses both.
  msg_text_cat(&text, &zero);
  msg_draw_text_medium_box(&text, x, y, kFootMode, 0);
}

// The "X=" and "f=" lines of a graph's foot with zero values.
void value_lines() {
  foot(MSG_CLASS_X, 0, 150);
  MsgText f{0, "f=0"};
  msg_draw_text_medium_box(&f, 0, 174, kFootMode, 0);
}

int foot_values(int) {
  value_lines();
  return keyed();
}

int foot_labels(int id) {
  // 1419 puts its two values side by side on the lower line. The others keep p on the lower line
  // and use the upper one for their own labels.
  if (id == 1419) {
    foot(MSG_CLASS_X, 0, 174);
    foot(MSG_P, 192, 174);
  } else {
    foot(MSG_P, 0, 174);
    // 1423 shows the lower and the upper z value side by side, and 1424 and 1425 share one screen
    // with T_UP on the left and UPPER at x 192. The numbers 1420 to 1422 stand alone on the line
    // as their own label.
    foot(id == 1423 ? MSG_Z_LOW : id == 1424 || id == 1425 ? MSG_T_UP : id, 0, 150);
    if (id == 1423 || id >= 1424) foot(id == 1423 ? MSG_Z_UP : MSG_UPPER, 192, 150);
  }
  return keyed();
}

// "ERROR", the distribution value line, then the graph's value lines.
int error_lines(int) {
  // Right-aligned to end at x 123. Three screens follow each other here, and the work area is
  // cleared after each of the first two keys so that they do not overlap.
  msg_print_medium(124 - msg_text_width(MSG_ERROR, kMediumFont), MSG_ERROR, 28, 0, 7);
  msgtest_wait_key();
  disp_clear_work_area(kWhiteIndex);
  msgtest_dist_value_line();
  msgtest_wait_key();
  disp_clear_work_area(kWhiteIndex);
  value_lines();
  return keyed();
}

int zero_label(int id) {
  msgtest_label_field(1, id, "0");
  return keyed();
}

int graph_title(int id) {
  msg_print_xy(21, 0, id, 0, 0, 0);
  return keyed();
}

// The statistics result list (file 254) of a one- or two-variable
// calculation with the sample values 1, 2, ...
void sample_results(int command, uint32_t count) {
  // The result list has to be created with its size before its items can be stored.
  var_stat_result_store(0, command, 0, 0, count);
  CalcValue v{};
  // Item 0 is left alone and each other item gets its own index as its value. A count of 13
  // therefore stores 1 to 12, and a count of 17 stores 1 to 16.
  for (uint32_t k = 1; k < count; ++k) {
    BcdReal r;
    num_from_int16(&r, static_cast<int16_t>(k));
    std::memcpy(v.b, r.bytes, sizeof r.bytes);
    var_statv_store(&v, k);
  }
}

int one_var(int) {
  constexpr int kOneVariable = 20;
  // The results must be stored before the list is shown, since the list routine is given no
  // values. The three groups from 1430 to 1444 all come here and get the same screen.
  sample_results(kOneVariable, 13);
  msg_print_xy(21, 0, MSG_1_VARIABLE, 0, 0, 0);
  sgraph_show_one_var(1, 14);
  return keyed();
}

int two_var(int) {
  constexpr int kTwoVariable = 21;
  // The two-variable list has 17 items instead of 13; the order of store, title and list is that
  // of one_var().
  sample_results(kTwoVariable, 17);
  msg_print_xy(21, 0, MSG_2_VARIABLE, 0, 0, 0);
  sgraph_show_two_var(1, 14);
  return keyed();
}

int equals_rows(int) {
  for (int32_t n : {1462, 1463}) {
    // 1462 falls in row 2 and 1463 in row 3. Their labels start at x 54 and 36, the "=" stands in
    // column 6, and the error text starts at x 108, the column right after it.
    const int row = n - 1460;
    msg_print_xy(0, 24 * (row - 1), n, 0, 0, 18 * (n == 1462 ? 3 : 2));
    msgtest_field(6, row, "=");
    msg_print_xy(21, 24 * (row - 1), MSG_MEM_ERROR, 0, 0, 18 * 6);
  }
  return keyed();
}

int regression(int) {
  sgraph_draw_two_coef_rows(MSG_REGRESSION_FORMULAS + 12);
  return keyed();
}

// The title, then the text in a medium-font box.
int title_then_box(int id) {
  msg_print_xy(21, 0, id, 0, 0, 0);
  msgtest_wait_key();
  // The same message is used for both screens, so the title is cleared away before the boxed form
  // is drawn.
  disp_clear_work_area(kWhiteIndex);
  MsgText text;
  msg_get(id, &text);
  msg_draw_text_medium_box(&text, 0, 150, 0x8011, 0);
  return keyed();
}

// The box plot's trace label: minX, Q1, Med, Q3, maxX, or X.
int box_label(int id) {
  msg_print_medium_mode(0, id, 174, kFootMode, 0, 7);
  return keyed();
}

int framed_pair(int) { return msgtest_framed_rows(MSG_NO_TEXT_1475, MSG_NO_TEXT_1476); }

int draw_rows(int) {
  for (int row = 1; row <= 2; ++row) {
    msgtest_label_field(row, MSG_STATGRAPH, "1");
    msg_print_xy(0, 24 * (row - 1), MSG_DRAW, 0, 0, 18 * 12);
    // Both rows have the same number and label and differ only in the value: on in row 1, off in
    // row 2.
    msg_print_xy(21, 24 * (row - 1), row == 1 ? MSG_DRAW_ON : MSG_DRAW_OFF, 0, 0, 18 * 17);
  }
  return keyed();
}

constexpr const char* kRange = "A1:A5";
// Only a marker for the setup table, recognised by its address and not by its letters. A row must
// use this constant itself; another "mark" string would be drawn as plain text.
constexpr const char* kMark = "mark";  // the plot-mark character

// The setup rows: label, value message (0: `text`) and value column; a
// second row when column2 is set.
struct SetupRow {
  // Zeros stand for defaults: label 0 means the row's own number, column 0 the column by parity,
  // label2 0 the first label again, and column2 0 no second row. With value 0 the text is drawn,
  // or the row's own message when the text is null too.
  int32_t id, label, value;
  const char* text;
  int column, label2, column2;
};

void setup_row(const SetupRow& r) {
  auto one = [&](int row, int32_t label, int column) {
    // A message value wins over a text. The text branch builds the plot mark in a local buffer
    // that lasts just long enough for the drawing call.
    if (r.value)
      sgraph_draw_msg_row(r.value, row, label, column, 0);
    else {
      MsgText text, mark;
      msg_get(label, &text);
      stat_graph_mark_text(1, &mark);
      sgraph_draw_text_row(&text, row, column, r.text == kMark ? mark.text : r.text, 0);
    }
  };
  one(1, r.label, r.column);
  // The second row repeats the same value at another column. Row 1514 gives no second label, so
  // its own label stands in both rows, with the value at column 13 and then at 11.
  if (r.column2) one(2, r.label2 ? r.label2 : r.label, r.column2);
}

// Column by parity where the rows give none.
int parity_column(int32_t id) {
  const bool odd = id % 2;
  // The rule turns over after 1520. Up to there odd numbers take column 11 and even ones 13, so
  // 1483 gives 11 and 1484 gives 13; beyond it 1521 gives 13 and 1522 gives 11.
  return id <= 1520 ? (odd ? 11 : 13) : (odd ? 13 : 11);
}

int setup_rows(int id) {
  static constexpr SetupRow kRows[] = {
      {1483, 0, MSG_SGRAPH_TYPE_SCATTER, nullptr, 0, 0, 0},
      {1484, 0, MSG_SGRAPH_TYPE_SCATTER, nullptr, 0, 0, 0},
      {1485, 0, 0, kRange, 0, 0, 0},
      {1486, 0, 0, "1", 0, 0, 0},
      {1487, 0, 0, kMark, 0, 0, 0},
      {1488, 0, 0, kMark, 0, 0, 0},
      {1489, 0, 0, kRange, 0, 0, 0},
      {1490, 0, 0, "1", 0, 0, 0},
      {1491, 0, 0, "1", 0, 0, 0},
      {1492, 0, 0, "1", 0, 0, 0},
      {1493, 0, MSG_DRAW_ON, nullptr, 0, 0, 0},
      {1494, 0, MSG_DRAW_ON, nullptr, 0, 0, 0},
      {1495, MSG_COLOR_LINK, 0, nullptr, 13, MSG_NO_TEXT_1493, 11},
      {1496, MSG_COLOR_LINK, 0, nullptr, 13, MSG_NO_TEXT_1493, 11},
      {1497, MSG_COLOR_LINK, 0, nullptr, 13, MSG_NO_TEXT_1493, 11},
      {1498, 0, MSG_DRAW_OFF, nullptr, 0, 0, 0},
      {1499, 0, MSG_DRAW_OFF, nullptr, 0, 0, 0},
      {1500, 0, MSG_LINK, nullptr, 0, 0, 0},
      {1501, 0, MSG_LINK, nullptr, 0, 0, 0},
      {1502, MSG_GRAPHSET_HIST_AREA, 0, nullptr, 13, MSG_NO_TEXT_1504, 11},
      {1503, MSG_GRAPH_COLOR, 0, nullptr, 13, MSG_NO_TEXT_1500, 11},
      {1504, 0, MSG_LINK, nullptr, 0, 0, 0},
      {1505, 0, MSG_LINK, nullptr, 0, 0, 0},
      {1506, MSG_GRAPH_COLOR, 0, nullptr, 13, MSG_NO_TEXT_1500, 11},
      {1507, 0, MSG_BLACK, nullptr, 0, 0, 0},
      {1508, 0, MSG_BLACK, nullptr, 0, 0, 0},
      {1509, 0, MSG_LINK, nullptr, 0, 0, 0},
      {1510, 0, MSG_LINK, nullptr, 0, 0, 0},
      {1511, MSG_COLOR_LINK, 0, nullptr, 13, MSG_NO_TEXT_1493, 11},
      {1512, 0, MSG_BLACK, nullptr, 0, 0, 0},
      {1513, 0, MSG_BLACK, nullptr, 0, 0, 0},
      {1514, 0, MSG_BLACK, nullptr, 13, 0, 11},
      {1515, 0, MSG_DRAW_ON, nullptr, 13, 0, 11},
      {1516, 0, MSG_COLOUR_VALUES + 17, nullptr, 0, 0, 0},
      {1517, 0, MSG_COLOUR_VALUES + 17, nullptr, 0, 0, 0},
      {1518, 0, 0, kRange, 11, MSG_NO_TEXT_1493, 0},
      {1519, 0, 0, "1", 13, MSG_NO_TEXT_1493, 0},
      {1520, 0, 0, kRange, 11, 0, 0},
      {1521, 0, MSG_DISPLAY_DATA, nullptr, 0, 0, 0},
      {1522, 0, MSG_DISPLAY_DATA, nullptr, 0, 0, 0},
      {1523, MSG_GRAPHSET_DISPLAY, 0, nullptr, 13, MSG_NO_TEXT_1522, 11},
      {1524, MSG_GRAPHSET_DISPLAY, 0, nullptr, 13, MSG_NO_TEXT_1522, 11},
      {1537, 0, MSG_STICK_LENGTH, nullptr, 0, 0, 0},
      {1538, 0, MSG_STICK_LENGTH, nullptr, 0, 0, 0},
      {1539, MSG_GRAPHSET_STICK_STYLE, 0, nullptr, 13, MSG_NO_TEXT_1538, 11},
      {1540, MSG_GRAPHSET_STICK_STYLE, 0, nullptr, 13, MSG_NO_TEXT_1538, 11},
  };
  // Starting point for numbers without a row in the table: their own label with the link value,
  // the column still open.
  SetupRow r{id, id, MSG_LINK, nullptr, 0, 0, 0};
  bool listed = false;
  for (const SetupRow& row : kRows)
    if (row.id == id) r = row, listed = true;
  // Only unlisted numbers may be changed here, or a table row would be overwritten. A number that
  // meets none of the conditions keeps the default: 1527 shows the link value, and parity later
  // gives it column 13.
  if (!listed) {
    // 1525-1536: values at column 13 or cell ranges at 11; 1527-1552 the
    // rest with 1502 (2184 for 1529 and 1530).
    if (id == 1525 || id == 1531 || id == 1533 || id == 1535)
      r = {id, id, MSG_NONE_1400, nullptr, 13, 0, 0};
    else if (id == 1526 || id == 1532 || id == 1534 || id == 1536)
      r = {id, id, 0, kRange, 11, 0, 0};
    else if (id == 1529 || id == 1530)
      r.value = MSG_CLEAR;
  }
  if (r.label == 0) r.label = id;
  // Must come before the drawing, which would otherwise be handed a null text. For 1495 it puts
  // message 1495 itself as the value under the "Color Link" label at column 13, and again in row 2
  // under the 1493 label at column 11.
  if (r.value == 0 && r.text == nullptr) r.value = id;  // the value under its label
  // Runs after the special cases above, so a column set by them or by the table is kept.
  if (r.column == 0) r.column = parity_column(id);
  setup_row(r);
  // 1518 and 1519 also show themselves as the value of "Color Link".
  if (id == 1518 || id == 1519) sgraph_draw_msg_row(id, 2, MSG_NO_TEXT_1493, 11, 0);
  return keyed();
}

int matrix_name(int) {
  // Takes the chosen matrix and is dropped on return, since only the selection screen itself
  // matters here.
  int matrix = 0;
  stat_select_matrix(&matrix);
  return 1;
}

// The CSV settings of the table editors (their SET screen); it opens on the
// separator, the decimal symbol one row below.
int csv_format(int) {
  csv_settings_screen();
  return 1;
}

int list_number(int) {
  int list = 0;
  stat_select_list(26, &list);
  return 1;
}

int value_rows(int id) {
  // Either half is drawn whole, five labels in rows 1 to 5: 1554 to 1558 with the value at column
  // 13, 1559 to 1563 with it at column 11.
  const int32_t first = id <= 1558 ? 1554 : 1559;
  const int column = id <= 1558 ? 13 : 11;
  for (int32_t n = first; n < first + 5; ++n) {
    MsgText label;
    msg_get(n, &label);
    sgraph_draw_text_row(&label, int(n - first + 1), column, "1", 0);
  }
  return keyed();
}

int hist_setup(int) {
  // The popup gets pointers to these two locals, start 0 and width 1, so whatever it changes in
  // them ends with the call.
  BcdReal start, width;
  num_from_int16(&start, 0);
  num_from_int16(&width, 1);
  sgraph_hist_setting_popup(&start, &width);
  return 1;
}

// The statistical graphs' "Select Number" popup with the message as its
// prompt, then the picture number popup.
int graph_number(int id) {
  pplot_select_digits(id);
  popup_picture_number();
  return 1;
}

int picture_number(int) {
  popup_picture_number();
  return 1;
}

// The question the strip memos ask: a picture's, or a single memo's.
int memo_delete(int id) {
  // 1582 asks about a picture, and 1583, the other number sent here, about a single memo. The
  // answer is not used.
  notr_confirm_delete(id == 1582 ? NOTR_MEMO_DELETE_PICTURE : NOTR_MEMO_DELETE);
  return 1;
}

// The entries ascend from 1401. After an error box the next entry begins three numbers on, 1570
// after 1567 and 1576 after 1573, so leave that room when adding one. The long range 1483 to 1552
// goes to setup_rows(), which chooses by number itself.
constexpr MsgCase kCases[] = {
    mc_call(1401, 1401, 0, top_left),
    mc_call(1402, 1402, 0, form_row),
    mc_call(1403, 1403, 0, result_name),
    mc_call(1404, 1409, MF_GROUP, anova_one),
    mc_call(1410, 1411, MF_GROUP, medium_pair),
    mc_call(1412, 1415, MF_GROUP, anova_two),
    mc_popup(1416, 1416, 0, 2, 1416),
    mc_call(1417, 1417, 0, matrix_name),
    mc_call(1418, 1418, 0, foot_values),
    mc_call(1419, 1423, 0, foot_labels),
    mc_call(1424, 1425, MF_GROUP, foot_labels),
    mc_call(1426, 1426, 0, error_lines),
    mc_call(1427, 1427, 0, zero_label),
    mc_call(1428, 1428, 0, foot_values),
    mc_call(1429, 1429, 0, graph_title),
    mc_call(1430, 1435, MF_GROUP, one_var),
    mc_call(1436, 1442, MF_GROUP, one_var),
    mc_call(1443, 1444, MF_GROUP, one_var),
    mc_call(1445, 1450, MF_GROUP, two_var),
    mc_call(1451, 1456, MF_GROUP, two_var),
    mc_call(1457, 1460, MF_GROUP, two_var),
    mc_call(1461, 1463, MF_GROUP, equals_rows),
    mc_call(1464, 1466, MF_GROUP, regression),
    mc_call(1467, 1467, 0, title_then_box),
    mc_call(1468, 1468, 0, graph_title),
    mc_call(1469, 1474, 0, box_label),
    mc_call(1475, 1476, MF_GROUP, framed_pair),
    mc_popup(1477, 1477, 0, 4, 7, 211, 212, 1477),
    mc_call(1478, 1481, MF_GROUP, draw_rows),
    mc_self(1482, 1482),
    mc_call(1483, 1552, 0, setup_rows),
    mc_call(1553, 1553, 0, list_number),
    mc_call(1554, 1558, MF_GROUP, value_rows),
    mc_call(1559, 1563, MF_GROUP, value_rows),
    mc_call(1564, 1565, MF_GROUP, hist_setup),
    mc_call(1566, 1566, 0, title_then_box),
    mc_error_box(1567, 57),
    mc_kind(1570, 1572, MC_POPUP3, MF_GROUP | MF_POPUP, 0, 1570, 1571, 1572),
    mc_error_box(1573, 55),
    mc_call(1576, 1577, 0, graph_number),
    mc_popup(1578, 1578, 0, 3, 1578),
    mc_call(1579, 1581, 0, picture_number),
    mc_call(1582, 1583, 0, memo_delete),
    mc_call(1584, 1586, MF_GROUP, csv_format),
    mc_call(1587, 1589, 0, csv_format),
    mc_error_box(1590, 60),
};
}  // namespace

const MsgCase* msgscreens_1401_cases(size_t* count) {
  *count = std::size(kCases);
  return kCases;
}

// Unlike the entry points for 1000 and 1203, this one goes straight to the table without preparing
// the Finance memory.
int msgtest_screens_1401(int id, int prev_id) { return msgcase_run(kCases, std::size(kCases), id, prev_id); }

// Lets the table for 1000 to 1202 show the one-way table for its message 1117. The number is only
// passed along; anova_one() does not look at it.
int msgtest_anova_table(int id) { return anova_one(id); }
