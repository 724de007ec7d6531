#pragma once
// Screens that several builders share, and each builder's case table for
// the checks.
#include <cstddef>
#include <cstdint>

#include "firmware/testmenu/msgscreens/msg_cases.h"

// `text` at 1-based text column and row, black, padded with blanks to
// column 21.
void msgtest_field(int column, int row, const char* text);
// Messages 498-500, 39 and 10 in the frame of popup class 5 drawn without
// saving the screen, the popup lock of the function keys cleared; a key.
int msgtest_battery_frame(int id);
// The Finance menu's second page (title 286).
int msgtest_finance_page_2(int id);
// The catalog's category list: 731 in row 1 and the items numbered "1:",
// "2:", ... below, five a page with a key after each.
void msgtest_catalog_list(const int32_t* items, int count);
// The statistics command title of `code` on line 1, then a key.
int msgtest_command_title(uint32_t code);
// The picture-memory prompt "Store In" (messages 5, 19, 20, 1116).
int msgtest_picture_number(int id);
// The message in row 1 clipped, ":" at column 13 and "Y=" at column 14.
int msgtest_y_row(int id);
// The rows of a popup of size class `size` with the messages at their rows
// (0: none), then EXIT or QUIT.
void msgtest_popup_until_exit(int size, const int32_t* msgs, const int* rows, int count);
// Message `msg` at the left of 1-based text row `row` and `text` in the
// column after it (padded to column 21). The column of the text.
int msgtest_label_field(int row, int32_t msg, const char* text);
// A popup frame (27, 33)-(357, 105) with the messages in its rows 1 and 2
// (0: none); a key; closed again.
int msgtest_framed_rows(int32_t row1, int32_t row2);
// The fill screen's variable rows: 636 in row 1, 1620 with "X" and 1326
// with ":1" below; a key.
int msgtest_fill_variable_screen();
// The file-details rows: 1654 in row 4 with ":123", 2177 in row 7; a key.
int msgtest_file_details(int id);
// The graph screen's title line of a command key code; a key.
int msgtest_graph_title(uint32_t command);
// The status-bar title of a message on `background`, after the title is
// cleared when `clear`; a key. The work area stays white.
int msgtest_status_title(int32_t msg, int background, int clear);
// The warning box of size class `size` with `count` messages from first
// (at most size - 1), closed by its own keys.
int msgtest_message_box(int32_t first, int count, int size);
// The progress popup started with the lines 1846 and 2144; a key; closed.
int msgtest_progress(int32_t line1, int32_t line2);
// "Select", 815 and the four connection modes with their key labels.
int msgtest_connection_choices(int id);
// A screen of another layer that waits for nothing, drawn; a key. Returns 1.
int msgtest_drawn(void (*draw)());
// The System power screen with the cursor on `row`; a key.
int msgtest_power_screen(int row);
// The one-way ANOVA table of error values in its grid; a key.
int msgtest_anova_table(int id);
// Two message texts joined by ":" in 1-based text row `row`, clipped at
// column 21.
void msgtest_joined_row(int32_t a, int32_t b, int row);

const MsgCase* msgscreens_0_cases(size_t* count);
const MsgCase* msgscreens_201_cases(size_t* count);
const MsgCase* msgscreens_402_cases(size_t* count);
const MsgCase* msgscreens_601_cases(size_t* count);
const MsgCase* msgscreens_805_cases(size_t* count);
const MsgCase* msgscreens_1000_cases(size_t* count);
const MsgCase* msgscreens_1203_cases(size_t* count);
const MsgCase* msgscreens_1401_cases(size_t* count);
const MsgCase* msgscreens_1593_cases(size_t* count);
const MsgCase* msgscreens_1801_cases(size_t* count);
const MsgCase* msgscreens_2005_cases(size_t* count);
const MsgCase* msgscreens_2199_cases(size_t* count);
