#pragma once
// STAND-IN for Picture Plot's plot state until it lands (owner: Picture
// Plot's condition items, settings item and state): the 16-bit layout word
// of the time axis, 0 (no time layout) here. Delete this file and its .cpp
// then and read the word from the state.
#include <cstdint>

uint16_t pplot_time_layout();
