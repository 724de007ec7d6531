#pragma once
// Strip memos: the one coloured note a text or calculation strip carries.
// The colour popup that starts a memo, the sticky-note box it is typed in
// (over the document, or in a slot of the memo list), the one-line drawer
// that scrolls sideways with the cursor, the list of every memo of the
// document and the yes/no question before memos or a picture go.
// Coordinates are work-area pixels.
#include <cstdint>

#include "firmware/noterra/docitem/notr_doc.h"

// Memo colours (palette indexes).
constexpr uint8_t kNotrMemoMagenta = 5, kNotrMemoCyan = 3, kNotrMemoGreen = 2, kNotrMemoYellow = 6;

// One entry of the colour popup: its number key, label, memo colour and
// sample box.
struct NotrMemoColourEntry {
  uint32_t number;
  const char* label;
  uint32_t colour;
  int16_t x1, y1, x2, y2;
};
constexpr int kNotrMemoColourEntries = 4;
// In popup order: 1 magenta, 3 cyan (top row), 2 green, 4 yellow.
extern const NotrMemoColourEntry kNotrMemoColourTable[kNotrMemoColourEntries];

// The popup's choice 1-4 as a memo colour (5, 2, 3, 6); 0xFF for others.
uint8_t notr_memo_colour_of(int choice);
// The highlighted number after an arrow key: DOWN and UP step 1-2-3-4,
// RIGHT and LEFT 1-3-2-4, both wrapping; other keys keep it.
int notr_memo_colour_step(int number, uint32_t key);
// The popup: 1-4, or 0 when cancelled.
int notr_memo_colour_popup();

// Memo box slots: 1 the current strip's box over the document, 2-5 the
// list's slots, 6-9 the list's slots drawn as selected.
struct NotrMemoSlot {
  int16_t x1, y1, x2, y2;
};
constexpr int kNotrMemoSlots = 9;
// Slot 1-9 (others: slot 1).
NotrMemoSlot notr_memo_box_slot(int slot);
// The memo text line inside a box: 6 pixels below its top, from x 40.
constexpr int kNotrMemoTextX = 40;
constexpr int kNotrMemoTextWidth = 270;
constexpr int kNotrMemoTextDrop = 6;
constexpr int kNotrMemoTabWidth = 32;
constexpr int kNotrMemoSampleTabWidth = 22;

// A sticky note from left to right, top to bottom, clipped to the view:
// white inside, black frame, the memo colour's tab at its right end (tab
// pixels wide), a 2-pixel shadow; the text from its first character when
// print_text. Slots 6-9 are drawn as selected.
void notr_memo_box_draw(int right, int left, int top, int bottom, const NotrMemoBuffer* memo, int slot, int print_text,
                        int tab = kNotrMemoTabWidth);

// Line drawer flags: editing (scroll to the cursor, the marks and the cursor).
constexpr int kNotrMemoLineEdit = 1;
// Draws text in the medium bold font from x for width pixels; returns the
// first shown offset (moved forward so the cursor's character fits).
int notr_memo_line_draw(const char* text, int cursor, int x, int y, int width, int flags, int first);
// The first shown offset that keeps the cursor's character inside width.
int notr_memo_line_first(const char* text, int cursor, int width, int first);
// AC, LEFT, RIGHT and DEL on a memo text (255 bytes at most) with its
// cursor and first shown offset; 1 when the key was one of them.
int notr_memo_line_key(char* text, uint32_t key, int* cursor, int* first);

// The editors. notr_memo_add: 59 after error 59 (the strip has a memo
// already), 1 when the colour popup was cancelled, else 0.
int notr_memo_add(NotrLineBuffer* line, NotrStripDesc* desc);
// The one-line editor in a box slot for strip n's memo, stored on EXE,
// EXIT or QUIT (error 4 when it cannot be).
void notr_memo_box_edit(NotrLineBuffer* line, NotrMemoBuffer* memo, NotrStripDesc* desc, int32_t n, int slot);
// The memo list: 1 when the user went to a memo's strip (line, memo and
// cursor then belong to the new current strip), else 0.
int notr_memo_list(NotrLineBuffer* line, NotrMemoBuffer* memo, int* cursor);
// The list screen as it stands: title, up to four memos, the scroll bar.
void notr_memo_list_draw();
// The yes/no question for action 34 (a memo), 41 (all memos) or 42 (a
// picture): 1 for yes (F1), 0 for no.
int notr_confirm_delete(int action);

// Writes strip n again with its memo (memo bit set, colour as at entry,
// text and colours from the strip): 1, or 0 after error 4.
int notr_memo_store(NotrLineBuffer* line, NotrMemoBuffer* memo, NotrStripDesc* desc, int32_t n, uint8_t colour);
// The editors' key codes.
enum NotrMemoKey : uint32_t {
  NOTR_MEMO_CASE = 16,
  NOTR_MEMO_CHAR_SELECT = 19,
  NOTR_MEMO_DELETE = 34,
  NOTR_MEMO_DETAIL = 38,
  NOTR_MEMO_GO_TO = 39,
  NOTR_MEMO_EDIT = 40,
  NOTR_MEMO_DELETE_ALL = 41,
  NOTR_MEMO_DELETE_PICTURE = 42,
};
