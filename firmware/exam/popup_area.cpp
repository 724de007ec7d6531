// The screen under the examination popups, copied or packed into a buffer.
#include "firmware/exam/popup_area.h"

#include <cstring>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/screen/video_memory.h"

namespace {
// The rectangle a mode covers, whole-screen rows.
struct Area {
  // x1 and width are in pixels; row1 includes the kWorkTop offset, unlike the coordinates given to
  // popup_save_area.
  int x1, width, row1, rows;
};
Area area_of(uint32_t mode) {
  if (mode == 1) return {kSaveX1, kSaveWidth, kSaveY1 + kWorkTop, kSaveHeight};
  return {0, kScreenWidth, kWorkTop, kWorkHeight};
}
// Two pixels share a byte and an odd width rounds up: 5 pixels take 3 bytes.
int32_t packed_row_bytes(const Area& a) { return (a.width + 1) / 2; }
}  // namespace

// The full whole-screen save takes all of video memory, while its packed form covers just the work
// area. For the rest, 10 by 4 pixels need 80 bytes in full colour and 20 packed.
int32_t popup_area_bytes(uint32_t mode, uint8_t full) {
  if (mode == 0 && full) return kVideoMemorySize;
  Area a = area_of(mode);
  return full ? a.width * 2 * a.rows : packed_row_bytes(a) * a.rows;
}

// Without a buffer, mode 1 pushes the area on the popup stack and other modes save nothing. With
// one, the caller must provide popup_area_bytes for the same mode and depth.
void popup_area_save(uint32_t mode, uint8_t full, uint8_t* buffer) {
  if (!g_video_memory) return;
  if (!buffer) {
    if (mode == 1) popup_save_area(kSaveX1, kSaveY1, kSaveX2, kSaveY2);
    return;
  }
  if (mode == 0 && full) {
    std::memcpy(buffer, g_video_memory, kVideoMemorySize);
    return;
  }
  Area a = area_of(mode);
  for (int r = 0; r < a.rows; ++r) {
    if (full) {
      std::memcpy(buffer + r * a.width * 2, g_video_memory + ((a.row1 + r) * kScreenWidth + a.x1) * 2, a.width * 2);
      continue;
    }
    uint8_t* out = buffer + r * packed_row_bytes(a);
    for (int i = 0; i < a.width; i += 2) {
      uint8_t hi = colour_code(video_read(a.x1 + i, a.row1 + r));
      // An odd width leaves no partner for the last pixel, so its low half is 0 and no pixel
      // beyond the area is read.
      uint8_t lo = i + 1 < a.width ? colour_code(video_read(a.x1 + i + 1, a.row1 + r)) : 0;
      out[i / 2] = static_cast<uint8_t>(hi << 4 | lo);
    }
  }
}

// Needs the mode, depth and buffer of the matching save. The buffer is only read, so exam_change
// can restore from it after each prompt.
void popup_area_restore(uint32_t mode, uint8_t full, const uint8_t* buffer) {
  if (!g_video_memory) return;
  if (!buffer) {
    // Back to the saved screen, the level staying on the stack for the
    // caller's popup_close.
    if (mode == 1) {
      int32_t x1, y1, x2, y2;
      if (popup_stack(0, &x1, &y1, &x2, &y2) >= 0) popup_stack(1, &x1, &y1, &x2, &y2);
    }
    return;
  }
  if (mode == 0 && full) {
    std::memcpy(g_video_memory, buffer, kVideoMemorySize);
    return;
  }
  Area a = area_of(mode);
  for (int r = 0; r < a.rows; ++r) {
    if (full) {
      std::memcpy(g_video_memory + ((a.row1 + r) * kScreenWidth + a.x1) * 2, buffer + r * a.width * 2, a.width * 2);
      continue;
    }
    const uint8_t* in = buffer + r * packed_row_bytes(a);
    for (int i = 0; i < a.width; ++i) {
      uint8_t b = in[i / 2];
      // Even columns come from the high half, matching the save. The pixel written is the palette
      // colour of its 4-bit code, not the stored 16-bit value.
      video_write(a.x1 + i, a.row1 + r, palette_colour((i & 1) ? (b & 15) : (b >> 4)));
    }
  }
}
