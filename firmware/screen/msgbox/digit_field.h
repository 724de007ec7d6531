#pragma once
// A small digits-only field for the number prompts: digits, DEL, AC, EXE
// and EXIT. It stands in for the edit line's digit fields until those are
// shared with the screen layer.
#include <cstdint>

struct DigitField {
  char text[8];
  int length;
  int max;
};

enum DigitFieldResult { DIGITS_GOING_ON, DIGITS_ENTER, DIGITS_LEAVE };

void digit_field_start(DigitField* f, int max, uint32_t first_digit);
// Applies one key (a character when is_char): digits are added while there
// is room, DEL removes the last, AC empties; EXE enters, EXIT or QUIT leave;
// other keys change nothing.
DigitFieldResult digit_field_key(DigitField* f, uint32_t is_char, uint32_t code);
