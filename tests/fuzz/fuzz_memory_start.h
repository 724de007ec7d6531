#pragma once
// The main memory each input of a harness starts from.

// Puts back the main memory that var_reset_all and then `setup` made on the
// first call, and clears what else var_reset_all clears (the current item,
// the work slots, the letter variables). Formatting and making the
// application folders again cost more than many inputs' own runs; the copy
// gives every input the same start all the same.
void fuzz_memory_start(void (*setup)());
