#pragma once
// The protocol every box follows: save the cursor and the graph cursor,
// switch the flashing cursor off, push the screen area and draw the frame;
// afterwards close only what was pushed and put the cursors back. A box
// whose push failed (five popups open) is still drawn and answered; it is
// simply not removed.
#include <cstdint>

#include "firmware/dialogs/popup/popup.h"

enum PopupSaves : int {
  POPUP_KEEP_CURSOR = 0,   // the cursor is left as popup_close leaves it
  POPUP_SAVE_CURSOR = 1,   // saved, off while the box is up, restored
  POPUP_SAVE_GRAPH = 2,    // graph cursor saved and hidden, restored
  POPUP_SAVE_BOTH = 3,
};

using PopupFrameFn = void (*)(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

struct PopupSession {
  CursorState cursor;
  GraphCursorState graph;
  int saves;
  int pushed;  // 1 when the area went onto the stack
};

// Begins a box over the rectangle; `push` 0 draws the frame without saving
// the screen (the caller redraws it). `frame` null: the popup frame.
void popup_session_begin(PopupSession* s, int saves, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int push = 1,
                         PopupFrameFn frame = nullptr);
// The rectangle of a size class.
void popup_session_begin_size(PopupSession* s, int saves, int size, int push = 1);
void popup_session_end(PopupSession* s);

// Reads keys with key_read until one of the control codes of `keys` comes
// (character keys are ignored); returns it.
uint32_t popup_wait_keys(const uint32_t* keys, int count);
template <int N>
uint32_t popup_wait_keys(const uint32_t (&keys)[N]) {
  return popup_wait_keys(keys, N);
}
