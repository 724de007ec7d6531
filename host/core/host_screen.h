#pragma once
// Words the firmware's screen layer writes and the host's painters read
// without a lock: the text and pixel cursor, colour mode and colour reverse.
#include <atomic>
#include <cstdint>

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
