#pragma once
// Where the cursor goes when it moves up or down: a tracking pass records
// the cursor's position on screen, a hit-test pass over the same layout keeps
// the position of a range nearest to it. Firmware thread only.
#include <cstdint>

// Called by the layout for every position it places during the hit test.
void mathio_hit_consider(const uint8_t* p, int x, int y);
// The position from..to (inclusive, in the current buffer) nearest on screen
// to the cursor: the smallest vertical distance, then the smallest horizontal
// one, the earlier position on a tie. from when the buffer does not lay out.
const uint8_t* mathio_nearest_position(const uint8_t* from, const uint8_t* to);
