#pragma once
// The document view: 168 rows at the top of the work area (view row r is
// work-area row r, screen row r + 24) in which the open document's strips
// are drawn around the current one, whose top row is cur_strip_y; the rule
// that keeps the current strip in view and the cursor's moves between
// strips.
#include <cstdint>

constexpr int kNotrViewRows = 168;
constexpr int kNotrViewWidth = 378;  // the strips' columns; the scroll bar stands right of them

// Navigation keys and the main loop's codes that move between strips.
enum NotrMoveKey : uint32_t {
  NOTR_MOVE_TOP = 7,
  NOTR_MOVE_BOTTOM = 8,
  NOTR_MOVE_PREVIOUS = 24,
  NOTR_MOVE_NEXT = 25,
};

// Redraws the view, its scroll bar and the status area; the current strip
// (when draw_current) with the selection colour and mode.
void notr_redraw_document(int draw_current, int sel_colour, int sel_mode);
// Draws strip n with its top at view row top; a picture strip's result.
uint8_t notr_draw_strip(int32_t n, int top, int current, int sel_mode, int sel_colour);
// White fill and inversion of a rectangle cut to view rows 0-167.
void notr_clear_view_rect(int x, int top, int height, int width);
void notr_invert_view_rect(int x, int top, int height, int width);
void notr_draw_app_strip(int32_t n, int top, int current);
void notr_draw_separator(int top);

// Moves cur_strip_y so that the current strip shows.
void notr_scroll_to_current(int clamp);
// Moves the cursor for a navigation key or code; *cursor gets the character
// index the line editor is to put its cursor at in the new strip (on entry:
// the index in the old strip).
void notr_move_cursor(uint32_t key, int* cursor);

// A value strip by its answer display record.
void notr_draw_value_strip(int32_t n, int top);
