/*
 * Storage for the letters, zeroed at start, which state packing treats as absent.
 */
#include "firmware/kernel/sysstate/letter_values.h"

uint8_t g_letter_vars[kLetterCount][24];
