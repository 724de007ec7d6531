// Text printed into a graph layer: the printers draw into a code image (the
// work area as 3-bit codes) that starts with every nibble 15, and each
// nibble they wrote becomes the palette index of its code in the layer;
// codes 0-7 and palette indices 0-7 name the same colours.
#include <algorithm>
#include <cstring>

#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/scalelabels/scale_labels.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/glyph_draw.h"
#include "firmware/screen/print/print_trace.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"

namespace {
uint8_t g_codes[kCodeImageBytes];

// Rows first..last of the code image back to untouched.
void clear_rows(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, kLayerRows - 1);
  if (first <= last) std::memset(g_codes + first * kLayerRowBytes, 0xFF, (last - first + 1) * kLayerRowBytes);
}

void copy_rows(uint8_t* layer, int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, kLayerRows - 1);
  for (int r = first; r <= last; ++r)
    for (int c = 0; c < kLayerColumns; ++c) {
      const uint8_t byte = g_codes[r * kLayerRowBytes + c / 2];
      const int nibble = (c & 1) ? byte & 15 : byte >> 4;
      if (nibble != kLayerEmpty) graph_layer_set(layer, c, r, nibble);
    }
}
}  // namespace

void graph_layer_print_outlined(uint8_t* layer, int32_t x, int32_t y, const char* text, int colour) {
  if (!text) return;
  const int mode = font_small_print_mode(17);
  PrintTraceScope trace;
  trace.record(x, y + kWorkTop, "small", text);
  uint8_t* codes = layer ? g_codes : nullptr;
  // Small glyphs are 10 rows; one more for the outline.
  if (layer) clear_rows(y, y + 11);
  int wx = x + 1, wy = y + 1;
  font_print_small(&wx, &wy, text, mode, -1, kWhite, kWhite, 1, codes);
  int tx = x, ty = y;
  font_print_small(&tx, &ty, text, mode, -1, palette_colour(colour), kWhite, 1, codes);
  if (layer) copy_rows(layer, y, y + 11);
}

void graph_layer_print_medium(uint8_t* layer, int32_t x, int32_t y, const char* text, int mode, int colour) {
  if (!text) return;
  if (!layer) {
    font_print_medium_at(0, x, y, text, colour, 7, 0, 0, mode, nullptr);
    return;
  }
  // Medium glyphs are 18 rows, with up to six blank rows above them.
  clear_rows(y, y + 24);
  font_print_medium_at(0, x, y, text, colour, 7, 0, 0, mode, g_codes);
  copy_rows(layer, y, y + 24);
}
