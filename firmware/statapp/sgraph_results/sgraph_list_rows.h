#pragma once
// The rows of the settings and result lists: a label at the left, then a
// value after ":" at a fixed text column or straight after the label, the
// row in reverse video when it is the selected one. Rows 1..8 and columns
// 1..21 of the work area's text grid (cell c starts at x 18 * (c - 1));
// nothing is kept between calls.
#include <cstdint>

#include "firmware/screen/messages/msg_types.h"

// Two messages; value 0 or less prints the label alone, column 0 puts the
// value straight after the label. A row or column off the grid draws nothing.
void sgraph_draw_msg_row(int32_t value_message, int row, int32_t label_message, int column, int selected);
// A label message and a value text in the calculator's character set,
// optionally led by a value message (0 none). Without a column and value
// message an unselected value is drawn glyph by glyph, so that its cursor
// codes (0xF9C8-0xF9CD) move the pen.
void sgraph_draw_result_row(int32_t label_message, const char* value_text, int row, int32_t value_message, int column,
                            int selected);
// A looked-up label text and a value text after ":" at the column.
void sgraph_draw_text_row(const MsgText* label, int row, int column, const char* value_text, int selected);
