#pragma once
// The names of the eight colour codes the statistics screens store
// (Black, Blue, Green, Cyan, Red, Magenta, Yellow, White).
#include <cstdint>

// The message naming colour code 0-7; any other code is Black's.
int32_t stat_colour_message(uint8_t colour);
