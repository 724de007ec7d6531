#pragma once
// Popups: framed boxes over the work area, a five-level stack of saved
// screen areas that gives back the screen when a popup closes, and the
// cursor records every box saves and restores. Coordinates are work-area.
#include <cstdint>

// The six size classes: x is always 27..357.
struct PopupSize {
  int32_t top, bottom;  // work rows, inclusive
  int32_t text_top_row; // first text row (for popup_print_at)
};
constexpr int32_t kPopupLeft = 27, kPopupRight = 357;
// Index 1..6; index 0 is unused.
extern const PopupSize kPopupSizes[7];
inline bool popup_size_valid(int size) { return size >= 1 && size <= 6; }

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

// The saved text cursor. kind_code -1: the flashing cursor was off.
struct CursorState {
  int32_t kind_code;
  uint32_t column;      // column + 1 (pixel x + 1 in pixel mode)
  uint32_t row;         // row + 1 (pixel y + 1 in pixel mode)
  uint32_t pixel_mode;
  uint32_t px_top;
  uint32_t px_height;
};

// The graph screen's cursor sprite: position and whether it is shown.
struct GraphCursorState {
  uint32_t x, y;
  uint8_t shown;
};
extern GraphCursorState g_graph_cursor;

// The stack's depth: -1 empty, else the top level.
int popup_depth();

// Pushes the area of a size class and draws its frame. 1, or 0 when the
// stack is full (nothing drawn).
int popup_open(int size);
// Fills the records given (either may be null; the graph cursor's shown
// flag is cleared), then popup_open.
int popup_save_state(CursorState* cursor, GraphCursorState* graph, int size);
void popup_draw_size_frame(int size);
void popup_clear_text_area(int size);
void popup_draw_frame(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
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

void disp_save_cursor(CursorState* state);
void popup_save_cursor(CursorState* state);
void disp_restore_cursor(const CursorState* state);
// Switches the flashing cursor off.
void disp_cursor_off();

// Boxes of list popups and dialogs (palette colours).
void popup_draw_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int colour);
void popup_draw_outline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int colour);
struct PopupRect {
  int32_t x1, y1, x2, y2;
};
void popup_fill_box(const PopupRect* rect, int colour);
void list_draw_grid(int rows, int flag);
