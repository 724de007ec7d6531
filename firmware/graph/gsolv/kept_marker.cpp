// The kept-point markers: both 9 x 9 patterns, the pixels saved under the
// newest one and put back by the undo key.
#include "firmware/graph/gsolv/kept_points.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/screen/video_memory.h"

namespace {
// Copies the screen and layer contents of the square around a point, draws a marker there and can
// put the screen pixels back. The save must come before the drawing, as in gsolv_keep_point, or
// the marker itself would be saved. There is one shared save, so each new one replaces the last.
constexpr uint8_t T = 15, R = 4, W = 7;  // transparent, red, white
constexpr int kAreaLeft = 3, kAreaRight = 381, kAreaTop = 3, kAreaBottom = 189;
}  // namespace

// A red disc with three pixels cut from each corner.
const uint8_t kMarkerSolid[kMarkerCells] = {
    T, T, R, R, R, R, R, T, T,  //
    T, R, R, R, R, R, R, R, T,  //
    R, R, R, R, R, R, R, R, R,  //
    R, R, R, R, R, R, R, R, R,  //
    R, R, R, R, R, R, R, R, R,  //
    R, R, R, R, R, R, R, R, R,  //
    R, R, R, R, R, R, R, R, R,  //
    T, R, R, R, R, R, R, R, T,  //
    T, T, R, R, R, R, R, T, T,  //
};
// The same ring with a white centre.
const uint8_t kMarkerHollow[kMarkerCells] = {
    T, T, R, R, R, R, R, T, T,  //
    T, R, R, R, R, R, R, R, T,  //
    R, R, R, W, W, W, R, R, R,  //
    R, R, W, W, W, W, W, R, R,  //
    R, R, W, W, W, W, W, R, R,  //
    R, R, W, W, W, W, W, R, R,  //
    R, R, R, W, W, W, R, R, R,  //
    T, R, R, R, R, R, R, R, T,  //
    T, T, R, R, R, R, R, T, T,  //
};

// Starts zeroed, so a restore before the first save does nothing.
KeptMarkerSave g_kept_marker = {};

void gscr_save_under_marker(int32_t x, int32_t y) {
  g_kept_marker.x = x, g_kept_marker.y = y;
  g_kept_marker.shown = 1;
  for (int r = 0; r < kMarkerSize; ++r)
    for (int c = 0; c < kMarkerSize; ++c) {
      // The square reaches 4 pixels to each side: x = 100 covers columns 96 to 104. The 64-bit
      // sums cannot overflow near the ends of the 32-bit range.
      const int64_t px = int64_t{x} - 4 + c, py = int64_t{y} - 4 + r;
      const bool on = g_video_memory && video_in_work_area(px, py);
      g_kept_marker.screen[r * kMarkerSize + c] =
          on ? video_read(static_cast<int>(px), static_cast<int>(py) + kWorkTop) : 0;
    }
}

void gscr_layer_under_marker(const uint8_t* layer, int32_t x, int32_t y) {
  g_kept_marker.has_layer = layer ? 1 : 0;
  for (int r = 0; r < kMarkerSize; ++r)
    for (int c = 0; c < kMarkerSize; ++c) {
      const int64_t px = int64_t{x} - 4 + c, py = int64_t{y} - 4 + r;
      const bool on = layer && px >= 0 && px < kLayerColumns && py >= 0 && py < kLayerRows;
      // Cells outside the layer, or all of them without a layer, are stored as 255.
      g_kept_marker.layer[r * kMarkerSize + c] =
          static_cast<uint8_t>(on ? graph_layer_get(layer, static_cast<int32_t>(px), static_cast<int32_t>(py)) : 255);
    }
}

void gscr_restore_under_marker() {
  if (!g_kept_marker.shown) return;
  // Cleared first, so one save is put back at most once.
  g_kept_marker.shown = 0;
  if (!g_video_memory) return;
  for (int r = 0; r < kMarkerSize; ++r)
    for (int c = 0; c < kMarkerSize; ++c) {
      const int64_t px = int64_t{g_kept_marker.x} - 4 + c, py = int64_t{g_kept_marker.y} - 4 + r;
      // Pixels outside the graph area stay as they are: for x = 4 the square starts at column 0,
      // and columns 0 to 2 are skipped.
      if (px < kAreaLeft || px > kAreaRight || py < kAreaTop || py > kAreaBottom) continue;
      video_write(static_cast<int>(px), static_cast<int>(py) + kWorkTop, g_kept_marker.screen[r * kMarkerSize + c]);
    }
}

void gscr_draw_marker(uint8_t* target, int32_t x, int32_t y, int kind) {
  // A nonzero kind takes the solid pattern, 0 the hollow one, matching gscr_point_marker_kind.
  gscr_blit_pattern(target, x - 4, y - 4, kMarkerSize, kMarkerSize, kind ? kMarkerSolid : kMarkerHollow,
                    kPatternNoColour);
}
