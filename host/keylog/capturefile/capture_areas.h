#pragma once
// Named rectangles of screen captures, which a mismatching capture may
// leave out of its comparison. Nothing defines any yet, so every lookup
// finds none.
#include <cstdint>
#include <string>

// The first rectangle of that name (compared case-sensitively) into
// `corners` (left, top, right, bottom); false when there is none.
bool player_find_area(const std::u16string& name, int32_t corners[4]);
