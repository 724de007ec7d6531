// The six-layer block of a graph screen, nibble access and composition.
#include <cstring>

#include "firmware/graph/layer/graph_layer.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"

namespace {
// The block whose overlap planes the pens use: the last one taken, in the
// heap's generation it was taken in. An application start frees every block
// and the slot may then name another, smaller one.
uint32_t g_current_block = 0;
uint32_t g_current_generation = 0;

uint8_t* block_of(uint32_t handle) { return handle ? static_cast<uint8_t*>(hnd_to_ptr(handle)) : nullptr; }

uint8_t* current_block() {
  return g_current_generation == host_heap_generation() ? block_of(g_current_block) : nullptr;
}

void make_current(uint32_t handle) {
  g_current_block = handle;
  g_current_generation = host_heap_generation();
}

bool inside(int32_t column, int32_t row) {
  return column >= 0 && column < kLayerColumns && row >= 0 && row < kLayerRows;
}
}  // namespace

uint8_t* graph_layers_take(GraphScreen* screen) {
  if (uint8_t* b = block_of(screen->layer_block)) {
    make_current(screen->layer_block);
    return b;
  }
  void* p = host_heap_alloc(kGraphLayerBlockSize);
  if (!p) return nullptr;
  std::memset(p, 0xFF, kGraphLayerBlockSize);
  screen->layer_block = hnd_from_ptr(p);
  screen->sketch_layers = screen->layer_block;
  make_current(screen->layer_block);
  return static_cast<uint8_t*>(p);
}

uint8_t* graph_screen_layer(const GraphScreen* screen) { return block_of(screen->sketch_layers); }

uint8_t* graph_current_layer() { return current_block(); }

uint8_t* graph_overlap_plane(int k) {
  uint8_t* b = current_block();
  return b && k >= 1 && k <= 4 ? b + (k + 1) * kGraphLayerSize : nullptr;
}

void graph_layers_forget() { g_current_block = 0; }

void graph_overlap_planes_clear() {
  if (uint8_t* p = graph_overlap_plane(1)) std::memset(p, 0xFF, 4 * kGraphLayerSize);
}

// Both sides are checked: the wide conversions give negative positions, and
// a negative index would reach before the layer.
int graph_layer_get(const uint8_t* layer, int32_t column, int32_t row) {
  if (!layer || !inside(column, row)) return 255;
  const uint8_t b = layer[row * kLayerRowBytes + column / 2];
  return column % 2 == 0 ? b >> 4 : b & 15;
}

void graph_layer_set(uint8_t* layer, int32_t column, int32_t row, int nibble) {
  if (!layer || !inside(column, row)) return;
  uint8_t& b = layer[row * kLayerRowBytes + column / 2];
  const uint8_t v = static_cast<uint8_t>(nibble & 15);
  b = column % 2 == 0 ? static_cast<uint8_t>((b & 0x0F) | v << 4) : static_cast<uint8_t>((b & 0xF0) | v);
}

void graph_layer_clear_border(uint8_t* layer) {
  for (int r = 0; r < kLayerRows; ++r)
    for (int c = 0; c < kLayerColumns; ++c)
      if (r < 3 || r > 189 || c < 3 || c > 381) graph_layer_set(layer, c, r, kLayerEmpty);
}

void graph_layer_show(uint8_t* layer, int32_t column, int32_t row, uint32_t flags) {
  int v = graph_layer_get(layer, column, row);
  if (v == kLayerEmpty) v = graph_layer_get(graph_shade_layer(layer), column, row);
  if (v == kLayerEmpty || v == 255 || (flags & GAREA_LAYERS_ONLY)) return;
  disp_set_pixel_notify(column, row, v);
}
