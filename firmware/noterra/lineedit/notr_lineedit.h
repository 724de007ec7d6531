#pragma once
// The strip line editor: what the main loop hands the keys of a text strip
// or a calculation line to. It edits the strip in its own buffers, writes
// it back after every key and returns the first key it does not handle
// itself; beside it the Ans continuation test, the matrix-size popup and
// the rule that keeps the cursor's row in the view.
#include <cstdint>

#include "firmware/noterra/docitem/notr_doc.h"

// Codes the editor hands back to the main loop.
constexpr uint32_t kNotrCodeRun = 15;        // run the calculation line
constexpr uint32_t kNotrCodePrevious = 24;   // the cursor left upwards
constexpr uint32_t kNotrCodeNext = 25;       // the cursor left downwards
constexpr uint32_t kNotrCodeRedisplay = 23;  // redisplay the current strip
constexpr int kNotrCursorRowLimit = 144;     // lowest view row of the cursor

// What the main loop keeps for the editor between its calls.
struct NotrLineKeep {
  int cursor_index;  // character index of the cursor, in and out
  uint8_t sel_colour;
  uint32_t sel_mode;
  NotrMemoBuffer* memo;
  NotrMemoBuffer* saved_memo;
  uint32_t memo_undo;
};

// Edits the current strip from `key` (a character when is_character) until
// a key leaves it; that key, or 0 for none.
uint32_t notr_edit_line(uint32_t key, int is_character, NotrLineKeep* keep);
// 1 when a first key on a new line continues from the previous answer.
int notr_key_takes_ans(uint32_t key);
// The matrix-size popup: 1 accepted (m and n in 1..6), 0 left.
int notr_ask_matrix_size(uint8_t* m, uint8_t* n);
// The cursor's view row the last drawing of the current strip left.
extern int g_notr_cursor_view_row;
// Moves cur_strip_y so that that row shows: 1 when it moved.
int notr_follow_cursor_row(uint32_t kind, int height);
// CLIP on the current strip while no editor holds it: the strip laid out at
// cur_strip_y with the input editor's selection armed at `cursor` (a byte
// offset), its cursor row kept in view; the line buffer takes its text and
// colours.
void notr_start_selection(NotrLineBuffer* line, uint16_t cursor);
