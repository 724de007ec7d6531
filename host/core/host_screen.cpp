/*
 * Sends repaint and pixel requests as host messages, while cursor placement only stores shared
 * atomics.
 */
#include "host/core/host_screen.h"

#include "host/core/host_message.h"

CursorWords g_cursor;
std::atomic<uint8_t> g_display_colour_mode{1};
std::atomic<uint8_t> g_colour_reverse{0};

void host_request_repaint() { host_send_message(HM_REPAINT); }

void host_send_pixel(int x, int row, uint16_t rgb565) {
  // The message carries this local's address, so it must be handled before the send returns.
  HostPixelNotice notice{x, row, rgb565};
  host_send_message(HM_PIXEL, 0, reinterpret_cast<intptr_t>(&notice));
}

int32_t host_set_cursor_px(int32_t x, int32_t top, int32_t y, int32_t height) {
  // Clamps to 384 by 192 pixels: x = 400 is stored and returned as 383.
  if (x < 0) x = 0;
  if (x > 383) x = 383;
  if (y < 0) y = 0;
  if (y > 191) y = 191;
  g_cursor.px_top = top;
  g_cursor.px_height = height;
  g_cursor.host_px_x = x;
  g_cursor.host_px_y = y;
  g_cursor.column = x;
  g_cursor.row = y;
  g_cursor.pixel_mode = 1;
  g_cursor.on = 1;
  return x;
}
