#pragma once
// The colour undo of the text editor: the colours of a selection before
// and after a colour change kept in work items of "@APLWORK" (type 211):
// "COL_BUF1" the colours to put back, "COL_BUF2" those to put back after
// that; "COL_TEMP" carries them while the two are exchanged.
//
// Colour string: for each strip of the selection one colour byte per text
// byte in the selection (0x70 where a strip carries none), the strips'
// runs joined by CR (13), 0xFF behind the last run, then 0. A string that
// begins with 0xFF holds no colours.
#include <cstdint>

#include "firmware/noterra/stripops/notr_text_editor.h"

constexpr uint8_t kNotrColItemType = 211;
// The `which` numbers: 1 "COL_BUF1", 0 "COL_BUF2", any other "COL_TEMP".
constexpr int kNotrColBuf1 = 1;
constexpr int kNotrColBuf2 = 0;
constexpr int kNotrColTemp = 2;
constexpr uint8_t kNotrColRunEnd = 0x0D;
constexpr uint8_t kNotrColEnd = 0xFF;

// Deletes every item of that name, then creates it empty with (size + 4)
// rounded down to 4 bytes: 0 done; 48 main memory short; 36 no "@APLWORK";
// other codes as var_error_code maps them.
int notr_col_item_create(uint32_t size, int which);
// The string with its terminator into the item: 0, or the lookup's code.
int notr_col_item_set(const uint8_t* string, int which);
// A CR and the string behind the string in "COL_BUF1" (which 1) or
// "COL_BUF2" (any other): 0, or the lookup's code.
int notr_col_item_append(const uint8_t* string, int which);
// The item's data and size (null when it is missing).
uint8_t* notr_col_item_data(int which, uint32_t* size);
// Deletes "COL_BUF1" and "COL_BUF2".
void notr_col_items_delete();

// The selection's colours into "COL_BUF1" (which 1) or "COL_BUF2" (0): 0
// done, -2 after error box 4 when main memory is short.
int notr_col_copy_selection(int which, int cursor);
// The colours of "COL_BUF1" laid over the selection, strip by strip: 0
// done, 1 nothing to lay ("COL_BUF1" missing or empty), 2 after error box 4.
int notr_col_paste(NotrTextEditor* e);
// Exchanges the strings of "COL_BUF1" and "COL_BUF2": 1 done, 0 after error
// box 4 when "COL_TEMP" cannot be made.
int notr_col_swap();
