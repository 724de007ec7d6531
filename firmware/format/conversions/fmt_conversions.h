#pragma once
// Result displays beyond the plain result line: the exponent shift, the
// editors' fraction and decimal toggle, the "F=" factor line, Base-N, the
// sexagesimal (DMS) display and two text conversions. State lives in
// DisplayState (SETUP bytes 61-65). Every out text holds kFmtTextSize bytes.
#include <cstdint>

#include "firmware/format/digits/fmt_digits.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// Sets the shown exponents for a rectangular value (Eng's multiples of three
// and the shift steps).
void fmt_prepare_shift(const CalcValue* value, int eng);
// The value after one shift step: direction 1 grows the shown exponent, any
// other value lowers it. fmt_value_plain also adds the factor line.
char* fmt_shift_value(const CalcValue* value, char* out, int direction);
char* fmt_value_plain(const CalcValue* value, char* out, int direction);

// The editors' formatters; *form is the editor's form byte (in-out for the
// first).
char* fmt_value_real_text(const CalcValue* value, const int* kind, char* out, uint8_t* form);
char* fmt_value_cell(const CalcValue* value, const int* kind, char* out, uint8_t form);
void fmt_prepare_form(CalcValue* value, uint8_t form);

// "F=" and the Simp factor, then a line break, before text (SETUP byte 96).
char* fmt_factor_line(char* text);
char* fmt_factor_text(char* out);

// Base-N text for display kind 1-4, else for the Base-N code.
char* fmt_base_n(const int* kind, const CalcValue* value, char* out, int code);
char* fmt_bits_binary(const int32_t bits[33], char* out);
char* fmt_bits_octal(int32_t bits[33], char* out);
char* fmt_bits_hex(const int32_t bits[33], char* out);

// Degrees, minutes and sixtieths of a minute.
char* fmt_dms_value(const CalcValue* value, char* out);
void fmt_dms_split(const BcdReal* part, BcdReal* degrees, BcdReal* minutes, BcdReal* last);
char* fmt_dms_text(const BcdReal* degrees, const BcdReal* minutes, const BcdReal* last, char* out, int* sign);

// Surd, pi and fraction forms made plain in place; 0 when that gives an
// error value.
int fmt_to_plain_check(CalcValue* value);
// A copy without line breaks; the second also writes '+' and '-' as the
// operator tokens, so the evaluator reads the text back.
char* fmt_strip_breaks(char* out, const char* text);
char* fmt_text_to_tokens(char* out, const char* text);
