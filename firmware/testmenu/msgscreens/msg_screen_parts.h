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
// Two message texts joined by ":" in 1-based text row `row`, clipped at
// column 21.
void msgtest_joined_row(int32_t a, int32_t b, int row);

const MsgCase* msgscreens_0_cases(size_t* count);
const MsgCase* msgscreens_201_cases(size_t* count);
const MsgCase* msgscreens_402_cases(size_t* count);
const MsgCase* msgscreens_601_cases(size_t* count);
const MsgCase* msgscreens_805_cases(size_t* count);
const MsgCase* msgscreens_1000_cases(size_t* count);
const MsgCase* msgscreens_2199_cases(size_t* count);
