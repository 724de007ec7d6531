#pragma once
// The memo detail editor: the whole memo on the work area, wrapped into
// rows of the medium font 377 pixels wide, eight rows shown 21 pixels apart
// from y 1, a view that follows the cursor and a scroll bar at x 378.
#include <cstdint>

#include "firmware/noterra/docitem/notr_doc.h"

constexpr int kNotrMemoViewRows = 8;
constexpr int kNotrMemoRowPitch = 21;
constexpr int kNotrMemoFirstRowY = 1;

// The editor's place: the cursor's byte offset and the first shown row.
struct NotrMemoDetailView {
  int cursor;
  int top_row;
};

// The offset on memo row `row` whose cursor x is nearest x (the left one on
// a tie; a dropped blank is no place); the cursor as it was when the row
// has none.
int notr_memo_cursor_row_move(const char* text, int cursor, int x, int row);
// The view's first row moved by `rows` (negative: up), kept inside the text.
void notr_memo_scroll(const char* text, NotrMemoDetailView* v, int rows);
// The view brought to the cursor's row (the first shown row rises to it,
// or moves down until it is the eighth).
void notr_memo_detail_follow(const char* text, NotrMemoDetailView* v);
// A character or token typed at the cursor (255 bytes at most): 1 when it went in.
int notr_memo_detail_type(char* text, NotrMemoDetailView* v, uint32_t code);
// DEL, AC, LEFT, RIGHT, UP and DOWN on the text and the view: 1 when the
// text changed, 0 otherwise (also for other keys).
int notr_memo_detail_key(char* text, NotrMemoDetailView* v, uint32_t key);

// The view: rows, the pixel cursor and the scroll bar.
void notr_memo_detail_draw(const char* text, NotrMemoDetailView* v);
// Runs the editor on strip n's memo until EXE, EXIT or QUIT, then stores
// the strip with its memo (error 4 when it cannot be).
void notr_memo_detail_edit(NotrLineBuffer* line, NotrMemoBuffer* memo, int32_t n, NotrStripDesc* desc);
