#pragma once
// The default SETUP record and its reset.
#include <cstdint>

// Default of SETUP byte `index` (0 for 200 and above; byte 92 is 1 when the
// region is 2).
uint8_t setup_default_byte(int16_t index);
// Writes the defaults over the SETUP record and deletes "BACKGROU" of "main".
void setup_reset();
