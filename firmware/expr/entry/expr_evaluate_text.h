#pragma once
// The evaluator for callers that hold their expression as characters (the
// edit line's fields, the equation editor).
#include <cstdint>

// Evaluates the complete expression at *text into the 24-byte value. Nonzero
// on success; 0 with an error value {0xF0, code} in `value` and *text left
// where evaluation stopped. Mode 3 or 2 (the field's mode bit 2).
int expr_evaluate(const char** text, uint8_t* value, int mode);
