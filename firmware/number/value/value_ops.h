// Small helpers on whole values: classifiers, machine integers, the
// exact-form mappers, unit conversion and the text of a value. Errors travel
// inside values; nothing here reports to the user. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// ---- classifiers (bytes 0-1 only) ---------------------------------------------
// Byte 1 of an error value, else 0.
uint16_t val_error_code(const void* value);
// val_is_complex, but -1 for an error value.
int val_complex_flag(const void* value);
// -1 error, 2 list, 3 matrix, 1 anything else.
int val_kind_code(const void* value);
// 1 for a list or matrix reference (complex or not), else 0.
int val_is_list_or_matrix(const void* value);
// 1 for a real (not complex, not an error) that is not below zero.
int val_is_nonnegative_real(const CalcValue* value);
// 1 for a scalar whose real or imaginary part is a fraction, surd or pi form.
int val_has_exact_part(const CalcValue* value);

// ---- machine integers ------------------------------------------------------------
// n 0..10 as a real; above 10 error 16 in result, returns 16; else 0.
uint16_t num_small_int(BcdReal* result, uint8_t n);
BcdReal* num_from_int16(BcdReal* result, int16_t n);
// Int of the value; 0 for an error or a value outside -32768..32767.
int16_t num_to_int16(const BcdReal* value);
// Int of the plain value; 0 for an error or a value outside 0..2^32-1.
uint32_t num_to_uint32(const BcdReal* value);
// n exactly as a real. Returns result.
BcdReal* num_from_uint32(BcdReal* result, uint32_t n);
// num_compare3(1, value): 1 equal, 2 value below 1, 4 above, 240 error.
int num_compare_with_one(const BcdReal* value);

// ---- exact-form mappers on any kind ------------------------------------------------
// Fraction forms become their improper form; only real values are touched.
CalcValue* val_fraction_improper(const CalcValue* value, CalcValue* result);

// ---- unit conversion -----------------------------------------------------------------
// from: the unit after the value, to: the unit after the conversion mark.
// Examination mode or a masked feature byte 2, matrix 62, complex list 25,
// complex scalar 67, units of two categories 48. Returns result.
CalcValue* val_convert_units(const CalcValue* value, uint8_t from, uint8_t to, CalcValue* result);

// ---- text -----------------------------------------------------------------------------
// The value as a token string that evaluates back to it ('+' 0x89, '-' 0x99,
// line breaks dropped, 0-terminated); an error value gives an empty text.
void val_to_text(const CalcValue* value, char* text);
// The same for a real, formatted with the complex display mode off.
void val_to_text_plain(const BcdReal* real, char* text);
