#pragma once
// Fixed-width value fields of the editors and tables: a value in 6, 10, 13
// or 14 characters, plain or with an exponent by what fits, cut (not
// rounded) to the digits that fit. An error value or an invalid part gives the
// bare text "ERROR". Every out text holds kFmtTextSize bytes.
#include "firmware/format/digits/fmt_digits.h"
#include "firmware/number/value/calc_value.h"

char* fmt_value_6(const CalcValue* value, char* out);
char* fmt_value_6_frac(const CalcValue* value, char* out);
char* fmt_value_13(const CalcValue* value, char* out);
char* fmt_value_14(const CalcValue* value, char* out);
char* fmt_value_14_frac(const CalcValue* value, char* out);
char* fmt_value_geometry(const CalcValue* value, char* out);
char* fmt_value_geometry_polar(const CalcValue* value, char* out);
// A list cell's six-character text, as the list editor, the matrix editor
// and the statistical graphs show it: fraction form when SETUP byte 42 is 2;
// a cell that reads "ERROR" shows " ERROR".
void ledit_format_cell(const CalcValue* value, char* out);

// Part writers of the fields; -1 for an invalid part, else 0 or 1 (with an
// exponent); *sign 1, -1 or 0.
int fmt_part_6(const uint8_t* part, char* out, int* sign);
int fmt_part_6_imag(const uint8_t* part, char* out, int* sign);
int fmt_part_13(const uint8_t* part, char* out, int* sign);
int fmt_part_geometry(const uint8_t* part, char* out, int* sign);
int fmt_part_geometry_imag(const uint8_t* part, char* out, int* sign);

// text placed in width characters (a two-byte character counts one), blanks
// before it or after it; a longer text keeps its first width characters.
char* fmt_right_align(char* out, const char* text, int width);
char* fmt_pad_right(char* out, const char* text, int width);
