// Checks of statistical computation shared with the list aggregates.
#pragma once
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// A list's element count as a real into *n: 0, the list's own code for an
// error list, 25 for a complex list, 9 for a count outside 1..999.
uint16_t list_count_real(const CalcValue* list, BcdReal* n);
