#pragma once
// The art of the small graph-family screens, built from data/art by
// tools/art/make_graph_link_art.py: the three 36 x 22 status-bar icons
// (4-bit palette indexes, high nibble first, 15 transparent) and the
// Equation type screen's 384 x 168 background (RGB565, compressed).
#include <cstdint>

#include "firmware/picture/pict.h"

constexpr int kSbarIconWidth = 36, kSbarIconHeight = 22;
constexpr int kSbarIconBytes = kSbarIconWidth * kSbarIconHeight / 2;
extern const uint8_t kSbarIconArt[3][kSbarIconBytes];
extern const PictImage kEquationTypeBackground;
