#pragma once
// Picture Plot's point markers: the bitmaps of the five Plot Type shapes and
// the drawing of one marker into a 4-bit overlay plane (384 x 192 pixels,
// rows of 192 bytes, the pixel of even x in the high nibble, 15
// transparent).
#include <cstdint>

constexpr int kPplotShapes = 5;
constexpr int kPplotCell = 19;         // a marker is 19 x 19 pixels, centred
constexpr int kPplotFrameBytes = 190;  // 19 rows of 10 bytes
constexpr int kPplotColourFrames = 7;  // colour codes 0-6
constexpr int kPplotShapeBytes = kPplotColourFrames * kPplotFrameBytes + 14;
constexpr int kPplotPlaneWidth = 384, kPplotPlaneRows = 192;
constexpr int kPplotPlaneBytes = kPplotPlaneWidth / 2 * kPplotPlaneRows;  // 36,864
constexpr uint8_t kPplotTransparent = 15;

extern const uint8_t kPplotMarkers[kPplotShapes][kPplotShapeBytes];

// The Plot Type 3 shape as the setup row shows it: 24 x 19 pixels, one bit
// a pixel (1 drawn), rows of 3 bytes.
constexpr int kPplotPictureWidth = 24, kPplotPictureHeight = 19;
constexpr int kPplotPictureBytes = kPplotPictureWidth / 8 * kPplotPictureHeight;
extern const uint8_t kPplotType3Picture[kPplotPictureBytes];

// The columns a marker may reach: from `first` up to `end` (not included);
// rows 0-191 always.
struct PplotClip {
  int first;
  int end;
};
// Draws the marker of `shape` (0-4) in colour `colour` centred on (column,
// row) into `plane`, inside `clip`. Colour 7 draws the shape's pixels in 7;
// any other code outside 0-6 draws them as 0 (Black). A shape outside 0-4
// draws nothing.
void pplot_draw_cell(uint8_t* plane, int shape, int colour, int column, int row, PplotClip clip);
