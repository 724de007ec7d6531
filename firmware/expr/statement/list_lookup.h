#pragma once
// The list editor's lookup of a stored list, as the statements and the
// command line use it.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

// List n of list file f (0: the current file) as a list value pointing at
// its stored elements (kind 0x20, 0xA0 when it holds imaginary parts), the
// item made current: 1, or 0 when the list does not exist.
int ledit_find_list(uint8_t file, uint8_t number, CalcValue* out);
