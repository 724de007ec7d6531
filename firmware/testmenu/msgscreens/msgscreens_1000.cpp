// Message screens 1000-1202: SETUP items, view-window fields, graph-analysis
// command titles, list and picture labels, matrix row operations, the
// connection-mode indicators and Finance labels. Every number makes sure
// of the Finance memory first.
#include <cstring>
#include <iterator>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/finance/memory/fina_memory.h"
#include "firmware/financeapp/screens/fina_screens.h"
#include "firmware/format/fields/fmt_fields.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/tablerange/table_range.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/statapp/form/stat_form.h"
#include "firmware/testmenu/msgscreens/matrix_editor_view.h"
#include "firmware/testmenu/msgscreens/msg_cases.h"
#include "firmware/testmenu/msgscreens/msg_screen_parts.h"
#include "firmware/testmenu/msgscreens/msgscreens.h"
#include "firmware/testmenu/msgscreens/owner_screens.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr int kBandMode = 32;
constexpr int kMediumFont = 0x200;
// Pixel row of the foot texts in this table; slope() puts message 1132 at 174 instead, one
// 24-pixel text row lower.
constexpr int kFootY = 150;

// "Background" with "Pict" and the digits 0 and 1, in a band.
int background_pict(int) {
  // The three parts meet on the 18-pixel column grid. The label is clipped at x 215, the last
  // pixel of column 12; ":" takes column 13, counted from 1; the value starts at 18 * 13 = 234,
  // the left edge of column 14, and is clipped at 377, the end of column 21.
  MsgText label, value;
  msg_get(MSG_BACKGROUND, &label);
  msg_draw_text_clipped(0, 0, 18 * 12 - 1, &label, 0, 0, -1);
  msgtest_field(13, 1, ":");
  msg_get(MSG_SETUP_PICT, &value);
  msg_text_append_number(0, &value);
  msg_text_append_number(1, &value);
  msg_draw_text_clipped(18 * 13, 0, 18 * 21 - 1, &value, kBandMode, 0, 0);
  msgtest_wait_key();
  return 1;
}

int table_range(int) {
  table_range_screen();
  return 1;
}

// Medium font, right-aligned to end at x 379, on the foot line.
int foot_right(int id) {
  constexpr int kFootMode = 0x8011;
  // The width must be measured in the font that is drawn. A text 100 pixels wide starts at 280 and
  // its last pixel is 379.
  const int x = 380 - msg_text_width(id, kMediumFont);
  msg_print_medium_mode(x, id, kFootY, kFootMode, 0, 7);
  msgtest_wait_key();
  return 1;
}

// The title is drawn from a key command and not from the message number, so the table translates
// one into the other. A number without a row here draws nothing and only waits for a key; the
// ranges that kCases sends here, 1093-1099, 1102-1110, 1113 and 1134, each have their rows, and a
// widened range needs new ones.
int command_title(int id) {
  struct Title {
    int32_t msg;
    uint32_t command;
  };
  static constexpr Title kTitles[] = {
      {1093, KEY_GSOLVE_MAX},
      {1094, KEY_GSOLVE_MIN},
      {1095, KEY_GSOLVE_Y_ICEPT},
      {1096, KEY_CONIC_X_ICEPT},
      {1097, KEY_GSOLVE_INTSECT},
      {1098, KEY_GSOLVE_Y_CAL},
      {1099, KEY_GSOLVE_X_CAL},
      {1102, KEY_CONIC_FOCUS},
      {1103, KEY_CONIC_VERTEX},
      {1104, KEY_CONIC_DIRECTRIX},
      {1105, KEY_CONIC_SYMMETRY},
      {1106, KEY_CONIC_LENGTH},
      {1107, KEY_CONIC_CENTER},
      {1108, KEY_CONIC_RADIUS},
      {1109, KEY_CONIC_ASYMPTOTE},
      {1110, KEY_CONIC_ECCENTRICITY},
      {1113, KEY_PAN},
      {1134, KEY_MODIFY},
  };
  // The title routine takes a pointer to a graph screen. A value-initialised constant serves for
  // each call, so no graph has to be set up first.
  static const GraphScreen kScreen{};
  for (const Title& t : kTitles)
    if (t.msg == id) gscr_show_command_title(t.command, &kScreen);
  msgtest_wait_key();
  return 1;
}

int medium_box(int id) {
  constexpr int kBoxMode = 0x8021;
  MsgText text;
  msg_get(id, &text);
  // Message 1112 starts at x 192 and 1111 at the left edge, both on the same foot line.
  msg_draw_text_medium_box(&text, id == 1112 ? 192 : 0, kFootY, kBoxMode, 0);
  msgtest_wait_key();
  return 1;
}

// "Select List No." of the statistics screens, then "Store In List Memory".
int list_numbers(int) {
  constexpr int kLists = 26;
  // Receives the popup's choice, which is not used afterwards: the second screen is called with a
  // fixed 0.
  int list = 0;
  stat_list_popup(MSG_LIST_PROMPT, kLists, &list);
  return msgtest_list_memory(0);
}

// A sample value as its screen formats it.
const char* sample_value(bool result_line) {
  // The result points into this static buffer, and possibly past its start once the blanks are
  // skipped. A second call overwrites the text, so a caller must draw or copy it before asking for
  // another sample.
  static char out[kFmtTextSize];
  CalcValue v{};
  BcdReal r;
  num_from_int16(&r, 3);
  // The number 3 is built as a BCD real and its bytes are copied to the front of the value. Since
  // v was zeroed, whatever lies behind those bytes stays zero.
  std::memcpy(v.b, r.bytes, sizeof r.bytes);
  const int kind = 0;
  if (result_line)
    fmt_value_result(&kind, &v, out);
  else
    fmt_value_6(&v, out);
  const char* p = out;
  while (*p == ' ') ++p;  // leading blanks removed
  return p;
}

int slope(int id) {
  constexpr int kBoxMode = 0x8021;
  MsgText text, value{0, {}};
  msg_get(id, &text);
  // Copies the text out of the static buffer into a message text, the form that msg_text_cat()
  // needs to append it to the label.
  str_copy_text(value.text, sizeof value.text, sample_value(false));
  msg_text_cat(&text, &value);
  // The two slope messages differ in drawing as well as in place: 1132 is boxed at y 174, while
  // 1133 is plain medium text at y 150.
  if (id == 1132)
    msg_draw_text_medium_box(&text, 0, 174, kBoxMode, 0);
  else
    msg_draw_text_medium(&text, 0, kFootY, 0, 0, 7);
  msgtest_wait_key();
  return 1;
}

int row_operation(int id) {
  msg_print_xy(0, 0, MSG_ROW_OPERATION, 0, 0, 0);
  const int end = msg_print_xy(0, 24, id, 0, 0, 0);
  // Rounds the label's end up to the next whole 18-pixel column, counted from 1, so that the field
  // never overlaps the label. An end of 100 gives 117 / 18 + 1 = column 7, which begins at x 108;
  // an end of 90 lies on a boundary and gives column 6, beginning at 90.
  msgtest_field((end + 17) / 18 + 1, 2, "");
  msgtest_wait_key();
  return 1;
}

int empty_matrix(int) {
  msgtest_show_empty_matrix();
  return 1;
}

int result_popup(int id) {
  // The popup stays open during the key wait and is closed after it, so each open here has its
  // close. Message 1141 starts one column further right than 1142.
  popup_open(4);
  msg_print_popup(4, id == 1141 ? 5 : 4, 2, id);
  msg_print_popup(4, 1, 4, MSG_PRESS_EXIT);
  msgtest_wait_key();
  popup_close();
  return 1;
}

int capture_modes(int) {
  for (int32_t n = MSG_CAPTURE_MODES; n <= MSG_CAPTURE_MODES_LAST; ++n) {
    // Pixel row and text row must name the same line: the first mode gets y 48 here and row 3 in
    // the field call below, because row r starts at 24 * (r - 1). The label is the same on each
    // line and only the value message changes.
    const int y = 24 * (n - MSG_CAPTURE_MODES + 2);
    const int end = msg_print_xy(0, y, MSG_CAPTURE, 0, 0, 0);
    msgtest_field((end + 17) / 18 + 1, n - MSG_CAPTURE_MODES + 3, ":");
    msg_print_xy(0, y, n, kBandMode, 0, 253);
  }
  msgtest_wait_key();
  return 1;
}

int cash_time(int) {
  msg_print_medium(0, MSG_CASH, 0, 0, 7);
  // The second text is right-aligned like those of foot_right(), ending at x 379, but at y 174, so
  // the pair sits in opposite corners.
  msg_print_medium(380 - msg_text_width(MSG_TIME, kMediumFont), MSG_TIME, 174, 0, 7);
  msgtest_wait_key();
  return 1;
}

int simple_interest(int) {
  fina_screen_simple();
  msgtest_wait_key();
  return 1;
}

int value_line(int id) {
  const int end = msg_print_xy(0, 24, id, 0, 0, 0);
  // Uses the result-line format of the sample, whereas slope() takes the other one. The field
  // column is rounded up from the label's end as in row_operation().
  msgtest_field((end + 17) / 18 + 1, 2, sample_value(true));
  msgtest_wait_key();
  return 1;
}

int finance_row(int id) {
  fina_draw_row(2, "", 0, id);
  msgtest_field(21, 2, " ");
  msgtest_wait_key();
  return 1;
}

int titled_row(int id) {
  // The limit separates the two ranges that kCases sends here: 1171-1175 get the compound interest
  // title and 1178-1181 the cash flow title. The numbers between them, 1176 and 1177, go to
  // cash_flow().
  msg_print_xy(21, 0, id <= 1175 ? MSG_COMPOUND_INTEREST : MSG_CASH_FLOW, 0, 0, 0);
  fina_draw_row(2, "", 0, id);
  fina_clear_rows(3);
  msgtest_wait_key();
  return 1;
}

int cash_flow(int) {
  fina_screen_cash();
  msgtest_wait_key();
  return 1;
}

int list_popup(int) {
  // Only gives the popup a place for its choice; the number is dropped on return.
  int list = 0;
  fina_list_popup(&list);
  return 1;
}

int amortization(int id) {
  fina_draw_title_amortization();
  fina_draw_row(2, sample_value(true), 0, id);
  fina_clear_rows(3);
  msgtest_wait_key();
  return 1;
}

// A label row whose case number is also its label, with the "on" message as value.
constexpr MsgCase on(int32_t label) { return mc_kind(label, label, MC_LABEL_ROW, 0, 0, label, MSG_ON); }
// Like on(), but with a value message that may lie outside this table's numbers, as 990 does for
// label 1064.
constexpr MsgCase row(int32_t label, int32_t value) { return mc_kind(label, label, MC_LABEL_ROW, 0, 0, label, value); }
// A label followed directly by its own values: item(1002, 1004) takes 1002 as the label and 1003
// to 1004 as the values. It fits only where the messages are numbered in that order without a gap.
constexpr MsgCase item(int32_t label, int32_t last) {
  return mc_kind(label, last, MC_LABEL_ROWS, 0, 0, label, label + 1, last);
}
// The general form, for a label that is not the first number of the range. rows(1017, 1018, ...,
// 1014, 1017) shows the values 1017 and 1018 under label 1014. `last` serves twice, as the end of
// the case range and as the last value.
constexpr MsgCase rows(int32_t first, int32_t last, uint8_t flags, int32_t label, int32_t value_first) {
  return mc_kind(first, last, MC_LABEL_ROWS, flags, 0, label, value_first, last);
}

// The entries ascend and cover 1000 to 1202 without gap or overlap; keep it so when splitting or
// adding one. Handlers such as capture_modes() and cash_time() draw their whole range on one
// screen whatever number they get, and their entries carry MF_GROUP. Handlers that draw a single
// message per number stand without it.
constexpr MsgCase kCases[] = {
    on(1000),
    on(1001),
    item(1002, 1004),
    item(1005, 1007),
    item(1008, 1010),
    item(1011, 1013),
    rows(1014, 1016, MF_SUFFIX, 1014, 1015),
    rows(1017, 1018, MF_SUFFIX | MF_NUMBER, 1014, 1017),
    item(1019, 1020),
    mc_call(1021, 1021, 0, background_pict),
    rows(1022, 1023, MF_NUMBER, 1022, 1023),
    rows(1024, 1025, MF_NUMBER, 1024, 1025),
    item(1026, 1027),
    item(1028, 1030),
    on(1031),
    item(1032, 1034),
    item(1035, 1037),
    on(1038),
    item(1039, 1041),
    on(1042),
    item(1043, 1045),
    item(1046, 1051),
    item(1052, 1054),
    item(1055, 1057),
    item(1058, 1060),
    item(1061, 1063),
    row(1064, 990),
    on(1065),
    row(1066, 2158),
    item(1067, 1068),
    item(1069, 1071),
    row(1072, 2159),
    mc_call(1073, 1078, MF_GROUP, msgtest_view_window_rows),
    mc_call(1079, 1082, MF_GROUP, msgtest_view_window_rows),
    mc_kind(1083, 1085, MC_POPUP3, MF_GROUP | MF_POPUP, 0, 1083, 1084, 1085),
    mc_call(1086, 1086, 0, msgtest_graph_memory),
    mc_rows(1087, 1088, 1087, 1088),
    mc_call(1089, 1091, MF_GROUP, table_range),
    mc_call(1092, 1092, 0, foot_right),
    mc_call(1093, 1099, 0, command_title),
    mc_call(1100, 1101, 0, foot_right),
    mc_call(1102, 1110, 0, command_title),
    mc_call(1111, 1112, 0, medium_box),
    mc_call(1113, 1113, 0, command_title),
    mc_call(1114, 1114, 0, foot_right),
    mc_call(1115, 1115, 0, list_numbers),
    mc_call(1116, 1116, 0, msgtest_picture_number),
    mc_call(1117, 1117, 0, msgtest_anova_table),
    mc_kind(1118, 1123, MC_RUN, 0, 0),
    mc_kind(1124, 1128, MC_RUN, 0, 0),
    mc_kind(1129, 1131, MC_RUN, 0, 0),
    mc_call(1132, 1133, 0, slope),
    mc_call(1134, 1134, 0, command_title),
    mc_text(1135, 1135, 0, 1, 1135, 1),
    mc_call(1136, 1139, 0, row_operation),
    mc_call(1140, 1140, 0, empty_matrix),
    mc_call(1141, 1142, 0, result_popup),
    mc_call(1143, 1144, 0, msgtest_link_rows),
    mc_call(1145, 1148, MF_GROUP, capture_modes),
    mc_call(1149, 1150, MF_GROUP, cash_time),
    mc_call(1151, 1153, MF_GROUP, simple_interest),
    mc_call(1154, 1155, 0, value_line),
    mc_call(1156, 1161, 0, msgtest_fina_foot_line),
    mc_kind(1162, 1163, MC_POPUP2, 0, 0, 1162, 1163),
    mc_call(1164, 1170, 0, finance_row),
    mc_call(1171, 1175, 0, titled_row),
    mc_call(1176, 1177, MF_GROUP, cash_flow),
    mc_call(1178, 1181, 0, titled_row),
    mc_call(1182, 1182, 0, list_popup),
    mc_call(1183, 1183, 0, msgtest_fina_foot_line),
    mc_call(1184, 1192, 0, finance_row),
    mc_call(1193, 1197, 0, amortization),
    mc_kind(1198, 1199, MC_POPUP2, 0, 0, 1198, 1199),
    mc_call(1200, 1202, MF_GROUP, msgtest_fina_feet_1200),
};
}  // namespace

// Hands out the static table itself, so the caller has nothing to free. `count` is written
// unconditionally and must point to a variable.
const MsgCase* msgscreens_1000_cases(size_t* count) {
  *count = std::size(kCases);
  return kCases;
}

int msgtest_screens_1000(int id, int prev_id) {
  // Comes before the dispatch because many entries below open Finance screens or draw Finance
  // rows.
  fina_mem_ensure();
  return msgcase_run(kCases, std::size(kCases), id, prev_id);
}
