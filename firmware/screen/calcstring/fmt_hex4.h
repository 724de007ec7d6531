#pragma once
// Four upper-case hexadecimal digits of a 16-bit value.
#include <cstdint>

// Writes the digits, most significant first, without a terminator.
void fmt_hex4(uint16_t value, char* out);
