#pragma once
// Firmware service: the screen. The host paints the video memory and the
// flashing cursor on its own thread; the firmware asks for a repaint with a
// blocking call (it draws on as soon as the call returns, and the painter
// reads the video memory without a lock) and places the cursor by writing
// the shared words below, which the painter reads on every blink.
#include <atomic>
#include <cstdint>

// Asks the host to show the whole screen; returns when it is painted.
void host_request_repaint();
// Places the flashing cursor at a pixel position; returns x as limited.
int32_t host_set_cursor_px(int32_t x, int32_t top, int32_t y, int32_t height);
// One pixel straight into the host's screen copy (whole-screen position),
// leaving the video memory alone; returns when the host has it.
void host_send_pixel(int x, int row, uint16_t rgb565);

// Words the firmware's screen layer writes and the host's painters read
// without a lock: the text and pixel cursor, colour mode and colour reverse.

struct CursorWords {
  std::atomic<int32_t> column{0};      // text cursor column 0..20 (pixel x in pixel mode)
  std::atomic<int32_t> row{0};         // text cursor row 0..7 (pixel y in pixel mode)
  std::atomic<uint32_t> on{0};         // 1 while the cursor is shown
  std::atomic<uint32_t> kind{0};       // flash kind
  std::atomic<uint32_t> pixel_mode{0}; // 1: column/row are pixels
  std::atomic<int32_t> px_top{0};
  std::atomic<int32_t> px_height{22};
  std::atomic<int32_t> host_px_x{0};   // last pixel position set by the firmware
  std::atomic<int32_t> host_px_y{0};
  std::atomic<uint8_t> colour{0};      // palette index of the cursor
  std::atomic<uint8_t> background{0};  // palette index behind the arrow cursor
};
extern CursorWords g_cursor;

// 1 full colour, 0 eight colours.
extern std::atomic<uint8_t> g_display_colour_mode;
// 1 inverts the whole painted screen.
extern std::atomic<uint8_t> g_colour_reverse;
