#pragma once
// The list editor's lookup of a stored list, used by the statistics, the
// spreadsheet and the expression language.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

// List n of list file f (both below 1000; f 0 the current file) as a list
// value pointing at its stored elements: kind 0x20, or 0xA0 when the item
// holds more than its real parts; the item becomes the current item
// (folder "main", kind 5). 1 found; 0 with the error value {0xF0, 4} in out.
int ledit_find_list(uint16_t file, uint16_t number, CalcValue* out);
