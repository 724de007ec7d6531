#pragma once
// The case tables of the screen builders: each case a run of consecutive
// message numbers with its group rule and its screen, interpreted by one
// dispatcher. A case whose screen is another layer's own names a function.
#include <cstddef>
#include <cstdint>

enum MsgCaseKind : uint8_t {
  MC_NOTHING,      // shows nothing
  MC_TEXT,         // msg[i] at text column `arg` (1-based, 0 = 1), text row at[i]; a key
  MC_POPUP,        // a popup of size class `arg`, msg[i] in row at[i] (0: row i + 1), column 1; a key
  MC_ERROR_BOX,    // msgtest_error_box(arg, first)
  MC_ERR_SHOW,     // err_show_box(arg, save flag 1, or 0 with MF_NO_SAVE)
  MC_ERR_REPORT,   // err_report(arg)
  MC_NOTICE,       // err_show_notice(arg)
  MC_POPUP2,       // msgtest_popup2(msg[0], msg[1]) in a popup with MF_POPUP
  MC_POPUP3,       // msgtest_popup3(msg[0..2]) in a popup with MF_POPUP
  MC_POPUP5,       // msgtest_popup5(msg[0..4])
  MC_RUN,          // msgtest_show_run(first, last) in a popup with MF_POPUP, at column `arg` (0 = 1)
  MC_NO_DATA,      // msgtest_no_data(first, last)
  MC_LINES,        // popup_message_lines(msg[0..3])
  MC_YES_NO,       // popup_yes_no(msg[0], msg[1])
  MC_LABEL_ROWS,   // msgtest_label_rows(msg[0], msg[1], msg[2]) with MF_SUFFIX, MF_NUMBER
  MC_LABEL_ROW,    // msgtest_label_row(msg[0], msg[1])
  MC_LABEL_ON,     // msgtest_label_on(msg[0])
  MC_INPUT_POPUP,  // msgtest_input_popup(msg[0], msg[1], prompt)
  MC_VALUE_INPUT,  // msgtest_value_input(msg, arg)
  MC_STANDIN,      // a stand-in for an unbuilt screen that waits itself, called by `name`
  MC_CALL,         // call(id): a screen of its own or of another layer
};

enum MsgCaseFlags : uint8_t {
  MF_GROUP = 1,     // first..last is a group: shown once, at the first number reached
  MF_CLIP = 2,      // text clipped at column 21
  MF_BAND = 4,      // text drawn with mode 32
  MF_POPUP = 8,     // in a popup rather than on the plain screen
  MF_SUFFIX = 16,   // label rows with "/E" appended
  MF_NUMBER = 32,   // label rows with the digit 1 appended
  MF_NO_SAVE = 64,  // an error box drawn without saving the screen
};

// Stands for the number being shown in a case's messages.
constexpr int32_t kId = -1;

struct MsgCase {
  int32_t first, last;
  MsgCaseKind kind;
  uint8_t flags;
  int32_t arg;
  int32_t msg[7];
  int8_t at[7];
  const char* name;     // MC_STANDIN: the service's name; MC_INPUT_POPUP: the prompt
  int (*call)(int id);  // MC_CALL; returns what the builder returns
};

// The case of `id` in a table, or null.
const MsgCase* msgcase_find(const MsgCase* cases, size_t count, int id);
// Runs the case of `id` (the group test, then its screen); an id without a
// case shows the asterisks. The builder's result.
int msgcase_run(const MsgCase* cases, size_t count, int id, int prev);

// Table shorthands.
constexpr MsgCase mc_text(int32_t first, int32_t last, uint8_t flags, int column, int32_t m0, int row0, int32_t m1 = 0,
                          int row1 = 0, int32_t m2 = 0, int row2 = 0) {
  return {first,   last,   MC_TEXT, flags, column, {m0, m1, m2}, {int8_t(row0), int8_t(row1), int8_t(row2)},
          nullptr, nullptr};
}
// The number itself at text cell (1, 1), clipped.
constexpr MsgCase mc_self(int32_t first, int32_t last) { return mc_text(first, last, MF_CLIP, 1, kId, 1); }
// Rows: the messages at text rows 1, 2, ... of the plain work area.
constexpr MsgCase mc_rows(int32_t first, int32_t last, int32_t m0, int32_t m1) {
  return mc_text(first, last, MF_GROUP, 1, m0, 1, m1, 2);
}
constexpr MsgCase mc_popup(int32_t first, int32_t last, uint8_t flags, int size, int32_t m0, int32_t m1 = 0,
                           int32_t m2 = 0, int32_t m3 = 0, int32_t m4 = 0, int32_t m5 = 0) {
  return {first, last, MC_POPUP, flags, size, {m0, m1, m2, m3, m4, m5}, {}, nullptr, nullptr};
}
constexpr MsgCase mc_kind(int32_t first, int32_t last, MsgCaseKind kind, uint8_t flags, int32_t arg, int32_t m0 = 0,
                          int32_t m1 = 0, int32_t m2 = 0, int32_t m3 = 0, int32_t m4 = 0) {
  return {first, last, kind, flags, arg, {m0, m1, m2, m3, m4}, {}, nullptr, nullptr};
}
// The error box of `code` for the group first..first+2.
constexpr MsgCase mc_error_box(int32_t first, int code) { return mc_kind(first, first + 2, MC_ERROR_BOX, 0, code); }
// The error box of `code` shown straight, for the group first..first+2.
constexpr MsgCase mc_err_show(int32_t first, int code) {
  return mc_kind(first, first + 2, MC_ERR_SHOW, MF_GROUP, code);
}
constexpr MsgCase mc_standin(int32_t first, int32_t last, uint8_t flags, const char* name) {
  return {first, last, MC_STANDIN, flags, 0, {}, {}, name, nullptr};
}
constexpr MsgCase mc_call(int32_t first, int32_t last, uint8_t flags, int (*call)(int)) {
  return {first, last, MC_CALL, flags, 0, {}, {}, nullptr, call};
}
