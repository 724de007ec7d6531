#pragma once
// What the recursion operands ask of graphing's Recursion piece.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

// The value of a recursion setting or term token into out: 0, or the piece's error code.
int recursion_value(uint16_t token, CalcValue* out);
