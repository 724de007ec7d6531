// Geometry's title and icon in the status line: stored in the status bar's
// records and drawn at its next redraw.
#include <cstring>

#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/video_state.h"

namespace {
constexpr int16_t kIconHeight = 22;
constexpr int16_t kPlaceFromRight = 2;
constexpr uint32_t kTitleAlignLeft = 1;
constexpr uint32_t kTitleColourWord = 0x700;
}  // namespace

void geo_status_title(const char* text, uint16_t value) {
  if (!text || !text[0]) {
    sbar_clear_title(1);
    return;
  }
  uint32_t words[3] = {};
  disp_status_title(1, nullptr, words);
  words[0] = kTitleAlignLeft | static_cast<uint32_t>(value) << 16;
  words[2] = (words[2] & 0xFFFF0000u) | kTitleColourWord;
  disp_status_title(2, text, words);
  g_sbar_dirty = 1;
}

void geo_status_icon(const uint8_t* bitmap, int16_t width, int16_t margin) {
  if (!bitmap || bitmap == g_sbar_app_icons[0].bitmap) return;
  sbar_clear_title(0);
  g_sbar_app_icons[0] = SbarAppIcon{width, kIconHeight, bitmap, kPlaceFromRight, margin};
}
