#pragma once
// The Conics form pictures: 74 x 44 pixels at one bit a pixel (rows of ten
// bytes, most significant bit first, 1 the form's colour), built from
// data/art/conics by tools/art/make_graph_link_art.py. Thirty forms in code
// order: 1-9, 17-31, 33-38.
#include <cstdint>

constexpr int kConicFormWidth = 74, kConicFormHeight = 44;
constexpr int kConicFormRowBytes = (kConicFormWidth + 7) / 8;
constexpr int kConicFormBytes = kConicFormRowBytes * kConicFormHeight;
constexpr int kConicFormCount = 30;
extern const uint8_t kConicFormArt[kConicFormCount][kConicFormBytes];
