// Image blits with fading toward white. The table is computed once.
#include <algorithm>
#include <cstring>

#include "firmware/graph/picture/graph_picture.h"

namespace {
constexpr int kScreenColumns = 384, kWorkRows = 192;

struct FadeTable {
  uint8_t t[64][101];
  FadeTable() {
    for (int v = 0; v < 64; ++v)
      for (int p = 0; p <= 100; ++p) t[v][p] = static_cast<uint8_t>(v + ((63 - v) * p + 50) / 100);
  }
};
const FadeTable& table() {
  static const FadeTable t;
  return t;
}

// `p` from 1 to 100; every channel value is within the table.
uint16_t fade_pixel(uint16_t v, const uint8_t (&t)[64][101], int p) {
  // Red and blue are faded as 6-bit values and lose their low bit again.
  const int r = t[((v >> 11) & 31) << 1][p] >> 1;
  const int g = t[(v >> 5) & 63][p];
  const int b = t[(v & 31) << 1][p] >> 1;
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}
}  // namespace

uint8_t graph_fade_channel(int value, int percent) {
  return table().t[std::clamp(value, 0, 63)][std::clamp(percent, 0, 100)];
}

void graph_blit_image(uint8_t* destination, const uint8_t* source, int32_t column, int32_t skip_rows, int fade,
                      int width, int height) {
  if (!destination || !source || width <= 0 || height <= 0 || column < 0 || skip_rows < 0) return;
  const int rows = std::min(height - skip_rows, kWorkRows);
  const int columns = std::min(width, kScreenColumns - static_cast<int>(std::min<int32_t>(column, kScreenColumns)));
  // The picture is drawn on every repaint of its screen: without a fade a
  // row is copied whole, with one the table is looked up once.
  const auto& t = table().t;
  const int p = std::min(fade, 100);
  for (int r = 0; r < rows; ++r) {
    const uint8_t* s = source + (static_cast<size_t>(r + skip_rows) * width) * 2;
    uint8_t* d = destination + (static_cast<size_t>(r) * kScreenColumns + column) * 2;
    if (p <= 0) {
      if (columns > 0) std::memcpy(d, s, static_cast<size_t>(columns) * 2);
      continue;
    }
    for (int c = 0; c < columns; ++c) {
      const uint16_t v = fade_pixel(static_cast<uint16_t>(s[2 * c] << 8 | s[2 * c + 1]), t, p);
      d[2 * c] = static_cast<uint8_t>(v >> 8);
      d[2 * c + 1] = static_cast<uint8_t>(v);
    }
  }
}

void graph_blit_image_centred(uint8_t* destination, const uint8_t* source, int fade, int width, int height) {
  const int32_t column = width < kScreenColumns ? (kScreenColumns - width) / 2 : 0;
  const int32_t skip = height > kWorkRows ? height - kWorkRows : 0;
  graph_blit_image(destination, source, column, skip, fade, width, height);
}
