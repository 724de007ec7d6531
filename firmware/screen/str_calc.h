#pragma once
// The calculator's string library: CalcStrings are bytes ending with 0, in
// which a lead byte (0x7F, 0xE5, 0xE6, 0xE7, 0xF7, 0xF9) and the byte after
// it, whatever its value, make one character.
#include <cstdint>

inline int str_is_lead_byte(uint8_t b) {
  return b == 0x7F || b == 0xE5 || b == 0xE6 || b == 0xE7 || b == 0xF7 || b == 0xF9;
}
