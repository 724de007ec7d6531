#pragma once
// Display format and digit text: the display settings of the SETUP record,
// rounding a 12-byte part to the digits a format shows, unpacking it into
// digits and writing digits and exponents as calculator text.
//
// A "part" is one 12-byte real as a value holds it (BcdReal layout); bit 7 of
// its byte 0 is the complex mark of a CalcValue and is ignored here. Texts are
// calculator bytes ending with a zero byte; every writer here stays within
// kFmtTextSize bytes.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

constexpr int kFmtTextSize = 128;

// Exponent form asked of every formatter: 0 at rest, 1 the E-token form, 2 the
// ten-power form. A caller that sets it puts 0 back afterwards.
extern int32_t ExpStyle;
// 1 at rest; 2 while a Norm result is formatted (ten-power form by default).
extern int32_t NormExpForm;

// Display modes of SETUP byte 43 bits 4-6 (4 also stands for 5-7).
enum FmtMode : int { kFmtNorm1 = 0, kFmtNorm2 = 1, kFmtFix = 2, kFmtSci = 3, kFmtFurther = 4 };

// One part unpacked: value = d.ddd x 10^exponent; exponent 100 for a fraction
// form, whose fraction_count nibbles are digits and 10 separators.
struct FmtDigits {
  int32_t exponent;
  int32_t sign;
  int32_t fraction_count;
  uint8_t digits[15];
};
constexpr int32_t kFmtFractionExponent = 100;

// Reads SETUP bytes 43, 42 and 23. digits is 0 unless the mode is Fix or Sci.
void fmt_display_mode(int* eng, int* polar, int* base_n, int* mode, int* digits);

// Round the real part (and the imaginary part of a complex value) in place
// as Norm m (0 Norm 1, 1 Norm 2), Fix n or Sci n shows them. Return 1.
int fmt_round_norm(CalcValue* value, int m);
int fmt_round_fix(CalcValue* value, int n);
int fmt_round_sci(CalcValue* value, int n);
// Rounds one part in place for mode (kFmtNorm1..kFmtSci) and n; 0 when the
// part was left alone (fraction form, invalid, zero), else 1.
int fmt_real_digits(uint8_t* part, int mode, int n);

// 0, or -1 when the 12 bytes are no valid real (an error value among them).
int fmt_unpack_digits(const uint8_t* part, FmtDigits* out);
// Unsigned digits of d with n significant places; flag 1 trims trailing
// zeros after the point, flag 2 always writes the point. Returns the sign,
// 0 when the n digits are all zero.
int fmt_digit_text(int flag, int n, char* out, const FmtDigits* d);
// x10 mark, raised sign and raised digits of the exponent; two digits, or
// one when short_form is set and the tens digit is 0. Returns 4 or 3
// (characters).
int fmt_pow10_suffix(int exponent, char* out, int short_form);
// The E-token form: 0x0F, '+' or the negation token, two digits.
void fmt_etoken_suffix(int exponent, char* out);
// The digit nibbles of a fraction form, 10 as the separator 0xBB. Returns
// the sign.
int fmt_fraction_text(char* out, const FmtDigits* d);

// Digit i (0..14) of a part as stored, and its setter.
int fmt_part_digit(const uint8_t* part, int i);
void fmt_part_set_digit(uint8_t* part, int i, int v);
