#pragma once
// Shared inside the CSV module: the stored-real builders and the break and
// busy-indicator poll of the transfers.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// A real of sign (+1 or -1), decimal exponent of its first digit and its 15
// mantissa digits (each 0-9, the first not 0): false when the exponent lies
// outside -99..99.
bool csv_store_decimal(int sign, int exponent, const uint8_t* digits, BcdReal* out);
// A fraction text "=..." (after the '='): 1 with the value, else 0.
int csv_parse_fraction(const char* text, uint32_t length, BcdReal* out);

// With poll_break 0: keeps the busy indicator turning; with 1 also reports
// a break request (1). Keys typed meanwhile are dropped.
int csv_poll(int poll_break);
// Arms the break key unless it is armed (the request cleared).
void csv_arm_break();
