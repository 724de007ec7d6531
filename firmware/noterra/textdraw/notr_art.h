#pragma once
// The notebook's own pictures, 4-bit palette indexes (high nibble first,
// index 15 transparent), built from tools/noterra/art by
// tools/noterra/notr_art_gen.py.
#include <cstdint>

constexpr int kNotrSeparatorWidth = 378;
constexpr int kNotrSeparatorHeight = 12;
constexpr int kNotrBadgeWidth = 36;
constexpr int kNotrBadgeHeight = 22;
constexpr int kNotrBadgeBytes = kNotrBadgeWidth / 2 * kNotrBadgeHeight;

extern const uint8_t kNotrSeparatorArt[1][kNotrSeparatorWidth / 2 * kNotrSeparatorHeight];
// Memo notes in colours 2, 3, 5 and 6.
extern const uint8_t kNotrMemoBadgeArt[4][kNotrBadgeBytes];
// Bin, Oct, Dec and Hex.
extern const uint8_t kNotrBaseBadgeArt[4][kNotrBadgeBytes];
