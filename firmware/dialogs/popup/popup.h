#pragma once
// Popups: a five-level stack of saved screen areas that gives back the
// screen when a popup closes; opening a level locks the function keys of
// that level. Frames, boxes and cursor records: popup_frame.h.
// Coordinates are work-area.
#include <cstdint>

#include "firmware/screen/popup/popup_frame.h"

// The saved area of every level: x 11..372, work rows 9..177.
constexpr int32_t kSaveX1 = 11, kSaveX2 = 372, kSaveY1 = 9, kSaveY2 = 177;
constexpr int32_t kSaveWidth = kSaveX2 - kSaveX1 + 1;   // 362
constexpr int32_t kSaveHeight = kSaveY2 - kSaveY1 + 1;  // 169
constexpr int32_t kPackedRow = 181;                     // bytes of a packed row
constexpr int32_t kExactBytes = kSaveWidth * 2 * kSaveHeight;  // 122,356
constexpr int32_t kPackedBytes = kPackedRow * kSaveHeight;     // 30,589
constexpr int kPopupLevels = 5;

// One level of the stack: the popup's rectangle and the snapshot of the
// saved area (level 0 exact RGB565, levels 1-4 packed 3-bit codes).
struct PopupLevel {
  int32_t x1, y1, x2, y2;
  uint8_t* snapshot;
};

// The stack's depth: -1 empty, else the top level.
int popup_depth();

// Pushes the area of a size class and draws its frame. 1, or 0 when the
// stack is full (nothing drawn).
int popup_open(int size);
// Fills the records given (either may be null; the graph cursor's shown
// flag is cleared), then popup_open.
int popup_save_state(CursorState* cursor, GraphCursorState* graph, int size);
// Pushes a level and sets its function-key lock bit. 1, or 0 when full.
int popup_save_area(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Pops the top level, restores the screen, clears its lock bit; the text
// cursor stays as it was. 1, or 0 when the stack was empty.
int popup_close();
// The stack itself: push 1 takes the four values and returns the new level
// (-1 when full); push 0 returns the popped rectangle through them,
// restores the screen and returns the level (-1 when empty).
int popup_stack(int push, int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2);
// Repaints a rectangle from a packed snapshot (clipped to the saved area).
void popup_restore_rect(const uint8_t* packed, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Packs the saved area into `packed` (kPackedBytes).
void popup_pack_area(uint8_t* packed);
// Empties the stack and clears the lock bits (at boot).
void popup_stack_reset();
