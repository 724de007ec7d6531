// Calls of the statistical graph screen, its calculation screens and its
// result screens for the probe's call table: the row drawers of the result
// and settings lists, the result screens' drawers over the stored results,
// and the graph screen's checks over the five graph records (CONDS, 70
// bytes of hex) and extended records (EXTS, 420 bytes).
#include <cstring>
#include <vector>

#include "firmware/screen/messages/msg_language.h"
#include "firmware/statapp/sgraph_results/sgraph_list_rows.h"
#include "firmware/statapp/sgraph_results/sgraph_results.h"
#include "firmware/statapp/sgraph_screen/sgraph_screen.h"
#include "firmware/statapp/sgraph_screen/sgraph_screen_state.h"
#include "firmware/statapp/sgraph_shared/sgraph_screen_shared.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/calls_graph_common.h"

namespace {
// Drawers of int arguments only: `n` of them, then the call.
template <int N>
bool ints(CallArgs& a, int32_t (&v)[N]) {
  // N is deduced from the caller's array, so the array size alone sets how many numbers the line
  // must hold: with `int32_t v[5]`, four or six numbers are refused. Changing the size changes the
  // accepted line.
  for (int32_t& x : v)
    if (!a.i32(x)) return false;
  return a.end();
}

CallRegister r_msg_row(
    "sgraph_draw_msg_row",
    [](CallArgs& a) {
      int32_t v[5];
      if (!ints(a, v)) return false;
      // The values go on in the order typed, as the usage text lists them. All five are plain
      // ints, so a swapped pair is not caught by parsing. The 0 that follows is fixed, because the
      // drawer returns nothing that is used.
      sgraph_draw_msg_row(v[0], v[1], v[2], v[3], v[4]);
      a.result_int(0);
      return true;
    },
    "VALUE-MSG ROW LABEL-MSG COLUMN SELECTED");
CallRegister r_result_row(
    "sgraph_draw_result_row",
    [](CallArgs& a) {
      int32_t label, row, value, column, selected;
      char* text;
      // The text stands second here but fourth in sgraph_draw_text_row. The read order has to
      // follow the usage text, since each read takes the next argument on the line.
      if (!a.i32(label) || !a.text(text) || !a.i32(row) || !a.i32(value) || !a.i32(column) || !a.i32(selected) ||
          !a.end())
        return false;
      // A null text is replaced by an empty one, so the drawer always gets a readable string.
      sgraph_draw_result_row(label, text ? text : "", row, value, column, selected);
      a.result_int(0);
      return true;
    },
    "LABEL-MSG TEXT ROW VALUE-MSG COLUMN SELECTED");
CallRegister r_text_row(
    "sgraph_draw_text_row",
    [](CallArgs& a) {
      int32_t label, row, column, selected;
      char* text;
      if (!a.i32(label) || !a.i32(row) || !a.i32(column) || !a.text(text) || !a.i32(selected) || !a.end()) return false;
      MsgText t = {};
      // Only a positive number is looked up. With 0 or a negative label the zeroed MsgText goes to
      // the drawer as it is, which lets a row be drawn without a message.
      if (label > 0) msg_get(label, &t);
      sgraph_draw_text_row(&t, row, column, text ? text : "", selected);
      a.result_int(0);
      return true;
    },
    "LABEL-MSG ROW COLUMN TEXT SELECTED");
CallRegister r_title(
    "sgraph_result_title",
    [](CallArgs& a) {
      // An array of one, so that the single number can go through the same helper and the same end
      // check as the longer lists.
      int32_t v[1];
      if (!ints(a, v)) return false;
      a.result_int(sgraph_result_title(v[0]));
      return true;
    },
    "KIND");
CallRegister r_one_var(
    "sgraph_show_one_var",
    [](CallArgs& a) {
      int32_t v[2];
      if (!ints(a, v)) return false;
      // Only the two numbers are passed, so the figures shown come from the results already stored
      // when the call is made. The same holds for the two-variable and regression screens below.
      sgraph_show_one_var(v[0], v[1]);
      a.result_int(0);
      return true;
    },
    "FIRST TOTAL");
CallRegister r_two_var(
    "sgraph_show_two_var",
    [](CallArgs& a) {
      int32_t v[2];
      if (!ints(a, v)) return false;
      sgraph_show_two_var(v[0], v[1]);
      a.result_int(0);
      return true;
    },
    "FIRST TOTAL");
CallRegister r_regression(
    "sgraph_show_regression",
    [](CallArgs& a) {
      int32_t v[2];
      if (!ints(a, v)) return false;
      sgraph_show_regression(v[0], v[1]);
      a.result_int(0);
      return true;
    },
    "KIND PAGE");
CallRegister r_value_row(
    "sgraph_draw_result_value_row",
    [](CallArgs& a) {
      int32_t v[5];
      if (!ints(a, v)) return false;
      // The order is row, label, code, column, up; sgraph_draw_msg_row starts with the value
      // instead, so a line for one does not fit the other.
      sgraph_draw_result_value_row(v[0], v[1], v[2], v[3], v[4]);
      a.result_int(0);
      return true;
    },
    "ROW LABEL-MSG CODE LABEL-COLUMN UP");
CallRegister r_two_coef(
    "sgraph_draw_two_coef_rows",
    [](CallArgs& a) {
      int32_t v[1];
      if (!ints(a, v)) return false;
      sgraph_draw_two_coef_rows(v[0]);
      a.result_int(0);
      return true;
    },
    "FORMULA-MSG");
CallRegister r_formula(
    "sgraph_formula_message",
    [](CallArgs& a) {
      int32_t v[2];
      if (!ints(a, v)) return false;
      a.result_int(sgraph_formula_message(v[0], v[1]));
      return true;
    },
    "KIND LAYOUT");
CallRegister r_kinds(
    "sgraph_check_kinds",
    [](CallArgs& a) {
      std::vector<uint8_t> conds;
      int32_t* kind;
      // The kind is both input and output: the line supplies its first value and the call gets a
      // pointer to it. A null pointer is refused here, before the firmware could be handed one.
      if (!graph_call_record(a, kGcndRecordsSize, conds) || !a.inout_i32(kind) || !kind || !a.end()) return false;
      a.result_int(sgraph_check_kinds(conds.data(), kind));
      return true;
    },
    "CONDS &KIND");
CallRegister r_pie_store(
    "sgraph_check_pie_store",
    [](CallArgs& a) {
      std::vector<uint8_t> exts, conds;
      // Extended records come first. Sizes differ, 420 against 70 bytes, so a line with the two
      // swapped does not fit the sizes asked for.
      if (!graph_call_record(a, kGcndexRecordsSize, exts) || !graph_call_record(a, kGcndRecordsSize, conds) || !a.end())
        return false;
      a.result_int(sgraph_check_pie_store(exts.data(), conds.data()));
      return true;
    },
    "EXTS CONDS");
CallRegister r_links(
    "sgraph_type_links_colour",
    [](CallArgs& a) {
      // Read as 16 bits to match the width of a graph type, as in sgraph_find_drawn_type.
      uint16_t type;
      if (!a.u16(type) || !a.end()) return false;
      a.result_int(sgraph_type_links_colour(type));
      return true;
    },
    "TYPE");
CallRegister r_action(
    "sgraph_action_code",
    [](CallArgs& a) {
      uint32_t action;
      if (!a.u32(action) || !a.end()) return false;
      a.result_int(sgraph_action_code(action));
      return true;
    },
    "ACTION");
// The list editor's entry into the graph screen, as `scene sgraph` runs it
// (keys from --keys); the only way into the graph screen from Picture
// Plot's state of `pplot`.
CallRegister r_stat_command(
    "sgraph_stat_command",
    [](CallArgs& a) {
      uint32_t command = 0;
      int32_t flag = 0;
      if (!a.u32(command) || !a.i32(flag) || !a.end()) return false;
      // Control stays in the graph screen until this call returns, so the keys it needs must be
      // supplied beforehand; its return value is printed only then.
      a.result_int(sgraph_stat_command(command, flag));
      return true;
    },
    "COMMAND FLAG");

// The trace's shared operations: the X input (a real in and out) and the
// question before conditional formats are changed.
CallRegister r_input_x(
    "sgraph_input_x",
    [](CallArgs& a) {
      uint32_t key = 0;
      uint8_t in[12];
      uint8_t* out = nullptr;
      // The line gives the key, the starting real and a place for the answer. A null output is
      // refused, because the copy after the call writes 12 bytes there.
      if (!a.u32(key) || !a.real(in) || !a.out_buffer(out, 12, "value") || !out || !a.end()) return false;
      BcdReal v;
      // The call changes its real in place, so it works on a copy and the parsed input stays as
      // typed.
      std::memcpy(v.bytes, in, sizeof v.bytes);
      a.result_int(sgraph_input_x(key, &v));
      // Copied back whatever the return code is, so `value` holds the starting real when the call
      // left it unchanged.
      std::memcpy(out, v.bytes, sizeof v.bytes);
      return true;
    },
    "KEY R <num> _");
CallRegister r_ask_format(
    "sgraph_ask_change_format",
    [](CallArgs& a) {
      int32_t v[4];
      if (!ints(a, v)) return false;
      // Columns come first, then rows, each as first and last: `1 3 2 5` asks about columns 1 to 3
      // and rows 2 to 5.
      a.result_int(sgraph_ask_change_format(v[0], v[1], v[2], v[3]));
      return true;
    },
    "FIRST-COLUMN LAST-COLUMN FIRST-ROW LAST-ROW");
}  // namespace
