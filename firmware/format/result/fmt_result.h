#pragma once
// The result formatter: a 24-byte value as the text of a result line in the
// display format of the SETUP record, rectangular or polar, with the exponent
// shift of DisplayState. Every out text holds kFmtTextSize bytes.
#include <cstdint>

#include "firmware/format/digits/fmt_digits.h"
#include "firmware/number/value/calc_value.h"

// Display kinds callers pass for conversion commands.
enum FmtDisplayKind : int {
  kFmtKindNone = 0,
  kFmtKindDecimal = 1,
  kFmtKindHex = 2,
  kFmtKindBinary = 3,
  kFmtKindOctal = 4,
  kFmtKindDms = 5,
  kFmtKindRect = 6,
  kFmtKindPolar = 7,
  kFmtKindPolarFraction = 8,
  kFmtKindPolarPlain = 11,
};

// The value as a result line; returns out.
char* fmt_value_result(const int* kind, const CalcValue* value, char* out);
// The same for result lines that may carry the factor line; the FormKind of
// the shown value goes to *form_kind.
char* fmt_value_result_2d(const CalcValue* value, const int* kind, char* out, uint8_t* form_kind);
// fmt_value_result with kind 0.
char* fmt_value_default(const CalcValue* value, char* out);

// The common body: rounding by mode, exponent shift, the per-mode writer.
char* fmt_real_by_mode(int eng, uint8_t* form_kind, CalcValue* value, char* out, int mode, int digits, int polar);
// FormKind of a value's parts combined: 0 integer, 1 decimal, 2 fraction or
// pi form, 3-6 their mixtures.
uint8_t fmt_form_kind(const CalcValue* value);

// Per-mode writers of a whole value.
char* fmt_value_norm1(CalcValue* value, char* out);
char* fmt_real_full(CalcValue* value, char* out, int m);
char* fmt_norm_polar(CalcValue* value, char* out, int m);
char* fmt_fix_rect(CalcValue* value, char* out, int n);
char* fmt_fix_polar(CalcValue* value, char* out, int n);
char* fmt_sci_rect(CalcValue* value, char* out, int n);
char* fmt_sci_polar(CalcValue* value, char* out, int n);
char* fmt_eng_value(CalcValue* value, char* out);

// Part writers (which: 0 real, 1 imaginary). -1 invalid part, 0 plain,
// 1 mantissa and exponent, 2 fraction form; *sign 1, -1 or 0 (zero).
int fmt_norm_part(const uint8_t* part, char* out, int* sign, int which, int m);
int fmt_fix_part(const uint8_t* part, char* out, int* sign, int which, int n);
int fmt_sci_part(const uint8_t* part, char* out, int* sign, int which, int n);
int fmt_eng_part(const uint8_t* part, char* out, int* sign, int which);

// Joins. width -1 appends, 0 breaks the line before the second term, 21
// breaks it when the line would reach 21 characters.
char* fmt_join_rect(char* out, int re_sign, const char* re_text, int im_sign, const char* im_text, int omit_one,
                    int width);
char* fmt_join_polar(char* out, const char* r_text, int r_sign, int angle_sign, const char* angle_text, int width);

// (r, angle) in the angle unit of SETUP byte 19, marked complex; a real
// value >= 0 stays. 0 and the value unchanged on failure.
int fmt_to_polar(CalcValue* value);
// Mixed fractions of the parts in their improper form where that fits 15
// characters; 1 when either part is a fraction form.
int fmt_to_improper(CalcValue* value);
// The exact-form mappers of the value layer, SETUP record left as it was.
void fmt_val_to_plain(const CalcValue* value, CalcValue* result);
void fmt_val_to_fraction(const CalcValue* value, CalcValue* result);
void fmt_val_improper(const CalcValue* value, CalcValue* result);
void fmt_val_surd_to_plain(CalcValue* value);
// Leading blanks (0x20, 0xF9C9) and trailing 0x20 removed in place.
void fmt_trim_blanks(char* text);
