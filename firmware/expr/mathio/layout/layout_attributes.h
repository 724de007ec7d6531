#pragma once
// The attribute a token is drawn with: its stored attribute byte, turned
// round inside the selection or given the colour being chosen.
#include <cstdint>

// The drawing attribute of the token at p (0x70 without attributes in use).
uint8_t mathio_token_attribute(const uint8_t* p);
// Whether the token at p lies in the selection shown.
bool mathio_in_selection(const uint8_t* p);
