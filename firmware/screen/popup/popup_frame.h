#pragma once
// Popup frames and boxes over the work area, their six size classes, and the
// cursor records every box saves and restores. Drawing only: the stack of
// saved areas that opens and closes popups is firmware/dialogs/popup/popup.h.
// Coordinates are work-area.
#include <cstdint>

// The six size classes: x is always 27..357.
struct PopupSize {
  int32_t top, bottom;   // work rows, inclusive
  int32_t text_top_row;  // first text row (for popup_print_at)
};
constexpr int32_t kPopupLeft = 27, kPopupRight = 357;
// Index 1..6; index 0 is unused.
extern const PopupSize kPopupSizes[7];
inline bool popup_size_valid(int size) { return size >= 1 && size <= 6; }

// The saved text cursor. kind_code -1: the flashing cursor was off.
struct CursorState {
  int32_t kind_code;
  uint32_t column;  // column + 1 (pixel x + 1 in pixel mode)
  uint32_t row;     // row + 1 (pixel y + 1 in pixel mode)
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

void popup_draw_size_frame(int size);
void popup_clear_text_area(int size);
void popup_draw_frame(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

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
