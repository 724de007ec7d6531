// The 8-colour screen as 3-bit codes: the top bits of red, green and blue
// of each pixel, two pixels a byte with the left one in the high nibble.
#include "firmware/capture/capture.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/video_memory.h"

namespace {
// Screen-sized, so a whole-screen image at depth 16 fits as well.
uint8_t g_capture_work[kPictScreenBytes];
}  // namespace

uint8_t* capture_pack_3bit(int whole_screen) {
  int first = whole_screen ? 0 : kWorkTop;
  uint8_t* out = g_capture_work;
  for (int row = first; row < kScreenHeight; ++row) {
    for (int x = 0; x < kScreenWidth; x += 2) {
      uint8_t left = colour_code(video_read(x, row));
      uint8_t right = colour_code(video_read(x + 1, row));
      *out++ = static_cast<uint8_t>(left << 4 | right);
    }
  }
  return g_capture_work;
}
