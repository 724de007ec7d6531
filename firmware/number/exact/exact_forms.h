// Exact forms (fractions, two-term surds, multiples of pi) in the working
// and stored forms of a real, the records they are taken apart into, and the
// routines that pack, unpack and evaluate them.
//
// The exponent word of a working value is read as four nibbles T H K O from
// the top. A finite value whose K is 0xA, 0xB or 0xC is an exact form of that
// kind; builders write H = 0 (a stored surd with T = 0 loads with H = 9, so
// readers look at K alone). The mantissa digits D1..D15 hold the form:
//  - fraction: T 1 or 6 (sign), O = text length - 1; the text n:d or w:n:d,
//    one digit a character, the separator ":" written as the digit 0xA;
//  - surd c0*sqrt(r0)/d0 + c1*sqrt(r1)/d1: T 0/1/6 for c0 zero, positive or
//    negative, O 1/6 for c1's sign; digit groups r0 c0 d0 (3-2-2), a 0, then
//    r1 c1 d1 (3-2-2);
//  - pi form: T the sign; the coefficient as an integer's digits with
//    O = digits - 1, or as a fraction text (denominator at most 999).
//
// Routines work in place and return 0 or an error code that they have also
// written into their result. Firmware thread only (the decimal kernel and the
// SETUP bytes are shared state).
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

constexpr int kNumKindFraction = 10;
constexpr int kNumKindSurd = 11;
constexpr int kNumKindPi = 12;

// sign * (whole + numerator / denominator); the parts are non-negative integers.
struct MixedFraction {
  int32_t sign;
  BcdWork whole, numerator, denominator;
};

// whole + numerator / denominator; whole and numerator carry the sign.
struct FractionParts {
  BcdWork whole, numerator, denominator;
};

// coefficient * sqrt(radicand) / denominator.
struct SurdTerm {
  BcdWork coefficient, radicand, denominator;
};

struct SurdPair {
  SurdTerm term[2];
};

// (a * sqrt(b) + c * sqrt(d)) / e, for the display.
struct SurdDisplayParts {
  BcdWork a, b, c, d, e;
};

// The constant table: 0, 1, 2, 3, 4, 5, 9 and the program's pi 3.14159265358980.
enum ExactConst { kExact0, kExact1, kExact2, kExact3, kExact4, kExact5, kExact9, kExactPi };
extern const BcdWork num_exact_constants[8];

// ---- kinds and tests ---------------------------------------------------------
// The class of the value (bcd_classify), or K (10, 11, 12) for a finite value
// whose K is above 9.
int num_work_kind(const BcdWork* value);
int num_work_is_fraction_form(const BcdWork* value);
int num_work_is_surd_form(const BcdWork* value);
int num_work_is_pi_form(const BcdWork* value);
// 1 when the value is finite, not an exact form and has no fractional part.
int num_work_is_integer(const BcdWork* value);
// The code of an error value, else 0.
uint16_t num_work_error_code2(const BcdWork* value);

// ---- fractions ---------------------------------------------------------------
// A fraction form or an integer into its record; anything else is error 3
// (written into the whole part).
uint16_t num_exact_frac_split(const BcdWork* value, MixedFraction* out);
uint16_t num_exact_frac_parts(const BcdWork* value, FractionParts* out);
// Packs the record: a fraction form, the integer when the numerator is 0, or
// the plain value when the text would exceed ten characters.
uint16_t num_exact_frac_build(const MixedFraction* in, BcdWork* out);

// ---- surds -------------------------------------------------------------------
uint16_t num_exact_surd_from_frac(const BcdWork* value, SurdPair* out);
uint16_t num_exact_surd_split(const BcdWork* value, SurdPair* out);
// Packs a normalised pair: a surd form, a fraction or integer when only a
// rational term is left, or the plain sum when a part does not fit.
uint16_t num_exact_surd_build(const SurdPair* in, BcdWork* out, int keep_unreduced);
uint16_t num_exact_surd_display(const BcdWork* value, SurdDisplayParts* out);
uint16_t num_exact_term_value(const SurdTerm* term, BcdWork* out);
int num_exact_term_fits(const SurdTerm* term);

// ---- pi forms ----------------------------------------------------------------
// The coefficient in place (fraction form or integer); zero stays.
uint16_t num_exact_pi_coef(BcdWork* value);
// The pi form of the coefficient in place, or the plain product with pi.
uint16_t num_exact_pi_build(BcdWork* value);
// pi: the pi form 1 pi with exact results on, else the plain pi.
void num_work_set_pi(BcdWork* out);

// ---- to plain decimals -------------------------------------------------------
uint16_t num_work_to_plain(BcdWork* value);
// Surd and pi forms only; a fraction form stays.
uint16_t num_exact_to_plain_sp(BcdWork* value);

// An application's exit hook: exact results off.
void num_exact_exit_hook();

// A fraction-form working value unpacked and packed again in place, its
// terms unreduced (letter variables read with SETUP byte 95, manual
// simplification, set in real mode); a damaged form becomes its error value.
void num_work_fraction_adjust(BcdWork* value);
