#pragma once
// The message-screen test: the one-message step that rebuilds, for a message
// number, the screen on which the calculator shows it, the range table of
// screen builders, the group tests and the small shared screens the
// builders call. Firmware thread only; every screen waits for one key
// unless said otherwise.
#include <cstdint>

#include "registry/message_ids.h"

// A screen builder: shows message `id` where the calculator shows it and
// waits for its key (1), or shows nothing because `prev_id` belongs to the
// same group (0).
using MessageScreenBuilder = int (*)(int id, int prev_id);

// One record of the range table.
struct MsgRangeEntry {
  int32_t first;
  int32_t last;  // inclusive
  MessageScreenBuilder builder;
};
constexpr int kMsgRangeCount = 13;
extern const MsgRangeEntry msgtest_screen_table[kMsgRangeCount];

// The number the step showed (or skipped) last: 0 at start, never reset.
extern int32_t msgtest_last_id;

// The one-message step: resets the function keys and the status bar, and
// unless `id` is the last number clears the work area and runs the builder
// of its range. Returns the builder's result, 0 when none ran.
int msgtest_show_id(int id);

// The status title, its icons and the indicator word to their defaults,
// the status bar marked for redrawing.
void msgtest_status_reset();

// Group tests: 1 when `prev` lies in the group, else 0. Each performs the
// status reset first.
int msgtest_seen_range(int first, int last, int prev);
int msgtest_seen_list(const int32_t* ids, int prev, int count);
int msgtest_seen_pair(int a, int b, int prev);
int msgtest_seen_triple(int a, int b, int c, int prev);

// A builder's number without a case: fifteen red asterisks in text row 1,
// a key. Returns 1.
int msgtest_no_case();

// One key through the key reader (menus and cursor keys come back as codes).
void msgtest_wait_key();

// ---- Shared screens -------------------------------------------------------
// "No Data" in text row 2; 0 without drawing when first differs from last
// and `prev` lies in first..last.
int msgtest_no_data(int first, int last, int prev);
// One message in a popup of size class `size`, or at (0, 0) for size <= 0.
int msgtest_popup1(int32_t msg, int size);
// One or two messages (msg2 0: none) in a size-class-2 popup or at rows
// 0 and 24; 0 when msg2 is set and prev is one of the two.
int msgtest_popup2(int32_t msg1, int32_t msg2, int prev, int in_popup);
// Three messages in a size-class-3 popup or at rows 0, 24 and 48.
int msgtest_popup3(int32_t msg1, int32_t msg2, int32_t msg3, int in_popup);
// Five messages at x 36 on y 24, 48, ..., 120 in a popup frame
// (27, 9)-(357, 153); waits for a key and closes it.
void msgtest_popup5(int32_t m1, int32_t m2, int32_t m3, int32_t m4, int32_t m5);
// The messages first..last, seven to a page with a key after each page, in
// a popup (at most six rows) or on the plain work area at x 18 * column -
// 18. 0 when prev lies in first..last.
int msgtest_show_run(int first, int last, int in_popup, int column, int prev);
// The pages of a run of `count` messages (seven rows a page).
int msgtest_run_pages(int count);
// Messages 2104-2138, seven to a page. Returns 1.
int msgtest_show_regression_formulas();
// The work area white and the list-of-values input screen's `count` label
// messages (0 a blank row) on text rows 0 on, black, up to column 21; then
// one key, whatever it is. Returns 1.
int msgtest_value_input(const int32_t* labels, int count);
// A size-class-3 popup with one or two messages and an expression input
// line after `prompt` in row 3. Returns 1.
int msgtest_input_popup(int32_t msg1, int32_t msg2, const char* prompt);
// The error box of `code` for the group first..first+2 (95: the stack and
// examination check); 0 when prev lies in the group.
int msgtest_error_box(int code, int first, int prev);

// ---- Label rows (the items of SETUP) --------------------------------------
// Rows of the label, ":" and one value each for first_value..last_value
// (at most eight). The group is label..last_value when first_value follows
// the label, else first_value..last_value; 0 when prev lies in it.
int msgtest_label_rows(int32_t label, int32_t first_value, int32_t last_value, int suffix_flag, int number_flag,
                       int prev);
// One row of label and value, no group test.
int msgtest_label_row(int32_t label, int32_t value);
// The row of message 1641 with the plot-mark character as its value.
int msgtest_plot_type_row();
int msgtest_label_on(int32_t label);

// ---- Statistics screens ---------------------------------------------------
// The result kind of a result-name message, 0 when it is none.
int msgtest_result_kind(int32_t msg);
// The distinct families whose kinds hold msg's kind, in order of first
// appearance; their count (0 to 5).
int msgtest_result_families(int32_t msg, int* out);
// The parameter-form row kind of a label message, 0 when it is none.
int msgtest_param_row_kind(int32_t msg);
// The result screen once per family of msg (nothing for other numbers).
void msgtest_show_result_name(int32_t msg);
// For each number of first..last: status reset, white work area, the
// result screens. Returns 1.
int msgtest_show_result_names(int32_t first, int32_t last);
// The parameter form with msg's row kind.
void msgtest_show_param_row(int32_t msg);
int msgtest_show_param_rows(int32_t first, int32_t last);
// Two statistical-graph result rows of label and value, then a key.
void msgtest_result_rows(int32_t label, int32_t value);
// Messages 1987-2004 one screen each as values of label 1517. Returns 1.
int msgtest_show_colour_values();
