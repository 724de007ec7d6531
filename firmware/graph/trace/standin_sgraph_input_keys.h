#pragma once
// STAND-IN for the statistical graphs' test of the keys that may start a
// number input, until that owner lands (then delete this pair and call
// its own): digits, '.', (-) and EXP.
#include <cstdint>

bool sgraph_key_starts_input(uint32_t key);
