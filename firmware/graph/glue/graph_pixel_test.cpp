// PxlTest( and the pixel colour behind it, read from the graph layers.
#include "firmware/graph/glue/graph_pixel_test.h"

#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/state/gscr_state.h"

namespace {
// Palette index (low three bits) to the pixel commands' colour code.
constexpr int kColourCode[8] = {1, 2, 5, 6, 3, 4, 7, 0};
}  // namespace

int graph_pixel_colour(int y, int x) {
  if (gscr_grpmode_read() == 0) return -1;
  uint8_t* drawing = graph_current_layer();
  int nibble = graph_layer_get(drawing, x + 2, y + 2);
  if (nibble == kLayerEmpty) nibble = graph_layer_get(graph_shade_layer(drawing), x + 2, y + 2);
  if (nibble == kLayerEmpty || nibble == 255) return 0;
  return kColourCode[nibble & 7];
}

int graph_pixel_test(int row, int column) {
  const int code = graph_pixel_colour(row, column);
  return code < 0 ? code : code ? 1 : 0;
}
