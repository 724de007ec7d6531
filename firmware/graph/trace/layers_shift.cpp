// The two sketch layers moved with a scroll of the trace.
#include <cstring>

#include "firmware/graph/trace/trace_scroll.h"
#include "firmware/kernel/keys/key_read.h"

namespace {
constexpr uint32_t kRowBytes = 192, kRows = 384, kShift = 12;  // 24 pixels
constexpr uint32_t kBytes = kRowBytes * kRows;                 // 73,728
}  // namespace

void gscr_layers_shift(uint32_t key, uint8_t* layers) {
  if (!layers) return;
  if (key == KEY_RIGHT) {
    // The layers move as one block, so the first 12 bytes of a row spill into the end of the row
    // before it. The fill below overwrites that spill with 0xFF.
    std::memmove(layers, layers + kShift, kBytes - kShift);
    for (uint32_t row = 0; row < kRows; ++row) std::memset(layers + row * kRowBytes + kRowBytes - kShift, 0xFF, kShift);
  } else {
    // Any key but RIGHT comes here.
    std::memmove(layers + kShift, layers, kBytes - kShift);
    for (uint32_t row = 0; row < kRows; ++row) std::memset(layers + row * kRowBytes, 0xFF, kShift);
  }
}
