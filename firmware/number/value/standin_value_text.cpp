// STAND-IN until the result formatter exists: every value gives an empty
// text. The real routines format with SETUP byte 43 = 0x40 and the E-token
// exponent style (byte 42 = 0 for the plain form), restore both on every
// return, drop line breaks and write '+' as 0x89, '-' as 0x99.
#include "firmware/number/value/value_ops.h"

void val_to_text(const CalcValue* value, char* text) {
  (void)value;
  text[0] = 0;
}

void val_to_text_plain(const BcdReal* real, char* text) {
  (void)real;
  text[0] = 0;
}
