#pragma once
// The host's side of the calculator screen, free of any window toolkit: the
// screen copy's refresh, the handlers of the repaint messages, the blinking
// text and pixel cursors, and the conversion into the picture a window shows.
// Every function works on the ScreenCopy and video memory it is given, so the
// window, the headless driver and the tests share it.
#include <cstdint>

#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/pixel_convert.h"

// A rectangle of the screen to show, whole-screen pixels; empty: show nothing.
struct PaintRect {
  int x = 0, row = 0, width = 0, height = 0;
  bool empty() const { return width < 1 || height < 1; }
};
constexpr PaintRect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

// Copies the video memory into the copy and applies colour reverse; does
// nothing while the display is off.
void screen_copy_refresh(ScreenCopy& copy, const uint8_t* video);

// The repaint messages (0x8064 whole screen, 0x8065 rows, 0x806A one pixel).
// Each returns what the window has to paint from the copy.
PaintRect screen_on_repaint(ScreenCopy& copy, const uint8_t* video);
// Rows are clipped to 0..215; first > last refreshes and paints nothing.
PaintRect screen_on_repaint_rows(ScreenCopy& copy, const uint8_t* video, const HostRowRange* range);
// Stores the pixel in the copy even while the display is off; a notice
// outside the screen is ignored.
PaintRect screen_on_pixel(ScreenCopy& copy, const HostPixelNotice* notice);
// Runs the handler of `code` when it is one of the three; `handled` tells.
PaintRect screen_on_message(ScreenCopy& copy, const uint8_t* video, uint32_t code, intptr_t lparam,
                            bool* handled);

// Cursor phase state of the blink timer (UI thread only).
struct CursorBlink {
  bool text_drawn = false;
  int32_t text_column = 0, text_row = 0;
  bool pixel_drawn = false;
  int32_t pixel_x = 0, pixel_y = 0;
};

// Draws (phase 1) or erases (phase 0, back to the video memory's pixels) a
// cursor of flash kind `kind` at work-area (x, y) in the copy only; returns
// the pixels it changed.
PaintRect screen_draw_cursor(ScreenCopy& copy, const uint8_t* video, int phase, uint32_t kind, int32_t x, int32_t y);
// One blink step of the text cursor or the pixel cursor; true when the screen
// has to be painted, `changed` (when given) the part of it that changed.
bool view_blink_cursors(ScreenCopy& copy, const uint8_t* video, CursorBlink& blink, PaintRect* changed = nullptr);
// Timer 275: the blink step unless the display is off.
bool screen_on_blink_timer(ScreenCopy& copy, const uint8_t* video, CursorBlink& blink, PaintRect* changed = nullptr);

// Converts `rect` of the copy into `xrgb`, the window's picture of the whole
// screen (384 x 216 words 0xFFRRGGBB: the format the window's paint engine
// draws without converting), with the display colour mode. Paints nothing
// and returns false while the display is off.
bool screen_paint_xrgb(const ScreenCopy& copy, const PaintRect& rect, uint32_t* xrgb);
// The same conversion into `xrgb` holding what the window shows now; returns
// the smallest rectangle holding every pixel of `rect` that changed (empty:
// the window shows `rect` already), so that only that part is sent to the
// display. Changes nothing and returns empty while the display is off.
PaintRect screen_update_xrgb(const ScreenCopy& copy, const PaintRect& rect, uint32_t* xrgb);
