// One marker into an overlay plane: the frame of its shape and colour, cut
// to the rows of the plane and the columns of the clip; transparent frame
// pixels keep what the plane held.
#include "firmware/statgraph/pictplot/markers/pplot_markers.h"

namespace {
constexpr int kHalf = kPplotCell / 2;
constexpr int kFrameRowBytes = kPplotFrameBytes / kPplotCell;

uint8_t frame_pixel(const uint8_t* frame, int r, int c) {
  const uint8_t b = frame[r * kFrameRowBytes + c / 2];
  return static_cast<uint8_t>(c % 2 ? b & 0x0F : b >> 4);
}

void put_pixel(uint8_t* plane, int x, int y, uint8_t v) {
  uint8_t& b = plane[y * (kPplotPlaneWidth / 2) + x / 2];
  b = static_cast<uint8_t>(x % 2 ? (b & 0xF0) | v : (b & 0x0F) | v << 4);
}
}  // namespace

void pplot_draw_cell(uint8_t* plane, int shape, int colour, int column, int row, PplotClip clip) {
  if (!plane || shape < 0 || shape >= kPplotShapes) return;
  // Frame 0 gives the shape; White (7) and unknown codes have no frame of their own.
  const bool own_frame = colour >= 0 && colour < kPplotColourFrames;
  const uint8_t* frame = kPplotMarkers[shape] + (own_frame ? colour : 0) * kPplotFrameBytes;
  const uint8_t value = static_cast<uint8_t>(own_frame ? colour : colour == 7 ? 7 : 0);
  const int first = clip.first > 0 ? clip.first : 0;
  const int end = clip.end < kPplotPlaneWidth ? clip.end : kPplotPlaneWidth;
  for (int r = 0; r < kPplotCell; ++r) {
    const int y = row - kHalf + r;
    if (y < 0 || y >= kPplotPlaneRows) continue;
    for (int c = 0; c < kPplotCell; ++c) {
      const int x = column - kHalf + c;
      if (x < first || x >= end || frame_pixel(frame, r, c) == kPplotTransparent) continue;
      put_pixel(plane, x, y, value);
    }
  }
}
