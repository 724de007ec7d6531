// Layers and bitmaps onto the work area of the video memory.
#include <algorithm>

#include "bitmap/bitmap.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/screen/bitmap_blit.h"
#include "firmware/screen/video_memory.h"

namespace {
constexpr uint32_t kHalfLayer = 1u << 9;
}

void graph_layer_to_screen(const uint8_t* layer, uint32_t flags) {
  if (!layer || !g_video_memory) return;
  const bool half = flags & GSCR_HALF_WIDTH;
  const int columns = half ? 192 : kLayerColumns;
  // Bit 9 counts only together with the half-width flag; a half-width draw without it still steps
  // by full layer rows.
  const int stride = half && (flags & kHalfLayer) ? 96 : kLayerRowBytes;
  for (int r = 0; r < kLayerRows; ++r) {
    const uint8_t* row = layer + r * stride;
    for (int c = 0; c < columns; ++c) {
      // Two pixels share a byte, the even column in the high nibble: column 5 is the low nibble of
      // row[2].
      const int nibble = (c & 1) ? row[c / 2] & 15 : row[c / 2] >> 4;
      const uint16_t colour = palette_colour(nibble);
      // The transparent colour leaves what is underneath.
      if (colour != 0xFFDF) video_write(c, kWorkTop + r, colour);
    }
  }
}

void graph_blit_centred(int width, const uint8_t* data, int height, uint8_t format) {
  if (!data || width <= 0 || height <= 0) return;
  BitmapDesc d{};
  // The size is capped only for centring, which keeps the origin from going negative: width 100
  // starts at x = 142, width 500 at 0. The descriptor still gets the full width.
  d.x = (384 - std::min(width, 384)) / 2;
  d.y = (192 - std::min(height, 192)) / 2;
  d.width = width;
  d.height = height;
  d.format = format;
  d.data = data;
  d.transparent = kNoTransparency;
  d.op = 1;
  disp_blit_bitmap_area(&d);
}
