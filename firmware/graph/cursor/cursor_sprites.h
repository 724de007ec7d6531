#pragma once
// The two cursor sprites of the graph screen, generated from
// tools/graph/sprites.txt: per row a transparency word (bit 31 the leftmost
// pixel, 1 leaves the screen) and a colour word (1 the cursor colour, 0
// white).
#include <cstdint>

constexpr int kCrossSize = 19;
constexpr int kHandWidth = 13, kHandHeight = 24;
extern const uint32_t kCursorSprite_cross[2 * kCrossSize];
extern const uint32_t kCursorSprite_hand[2 * kHandHeight];
