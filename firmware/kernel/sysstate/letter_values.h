#pragma once
// The 29 letter variables (A..Z, theta, r, Ans), 24 bytes each, outside
// main memory. The kernel keeps them with the system state: the state table
// saves and restores them and a start clears them; the variable code above
// reads and writes them.
#include <cstdint>

constexpr int kLetterCount = 29;
extern uint8_t g_letter_vars[kLetterCount][24];
