/*
 * Keeps a short string of typed digits for a prompt that reads the keys itself. digit_field_start
 * must run first, as it sets the limit that digit_field_key checks before adding a digit. The
 * caller then passes in each key until the result is no longer DIGITS_GOING_ON, and reads the
 * digits from the text, which is terminated after every change.
 */
#include "firmware/screen/msgbox/digit_field.h"

#include "firmware/kernel/keys/key_read.h"

void digit_field_start(DigitField* f, int max, uint32_t first_digit) {
  // At most 6 digits and the terminator, which fit in the 8 bytes of text.
  f->max = max < 1 ? 1 : max > 6 ? 6 : max;
  f->length = 0;
  f->text[0] = 0;
  if (first_digit >= '0' && first_digit <= '9') {
    f->text[f->length++] = static_cast<char>(first_digit);
    f->text[f->length] = 0;
  }
}

DigitFieldResult digit_field_key(DigitField* f, uint32_t is_char, uint32_t code) {
  if (is_char) {
    if (code >= '0' && code <= '9' && f->length < f->max) {
      f->text[f->length++] = static_cast<char>(code);
      f->text[f->length] = 0;
    }
    return DIGITS_GOING_ON;
  }
  switch (code) {
    case KEY_EXE: return DIGITS_ENTER;
    case KEY_EXIT:
    case KEY_QUIT: return DIGITS_LEAVE;
    case KEY_DEL:
      if (f->length > 0) f->text[--f->length] = 0;
      return DIGITS_GOING_ON;
    case KEY_AC:
      f->length = 0;
      f->text[0] = 0;
      return DIGITS_GOING_ON;
    default: return DIGITS_GOING_ON;
  }
}
