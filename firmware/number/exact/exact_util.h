// Small helpers shared by the exact-form routines: the nibbles of the
// exponent word, integers as working values, and the plain fallback.
#pragma once
#include <cstdint>

#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/work/num_work.h"

inline unsigned exact_t(const BcdWork* x) { return bcd_exp_word(x) >> 12; }
inline unsigned exact_k(const BcdWork* x) { return (bcd_exp_word(x) >> 4) & 0xF; }
inline unsigned exact_o(const BcdWork* x) { return bcd_exp_word(x) & 0xF; }
// Mantissa digit i (1..23 over bytes 0-11, D1 in the low nibble of byte 0).
inline unsigned exact_digit(const BcdWork* x, int i) { return bcd_nibble(x->bytes, i); }

inline bool exact_is_error(const BcdWork* x) { return bcd_tag(x) == kBcdTagError; }
inline bool exact_is_zero(const BcdWork* x) { return bcd_exp_word(x) == 0; }
// Negative by the sign of the exponent word (plain values and exact forms alike).
inline bool exact_is_negative(const BcdWork* x) { return bcd_exp_word(x) >= kBcdSignBit; }

// An integer result that is still exact: below 10^15, so nothing was rounded.
inline bool exact_int_exact(const BcdWork* x) { return num_work_exponent(x) <= 14; }

inline void exact_set_int(BcdWork* x, int32_t n) { bcd_from_int32(n, x); }
inline BcdWork exact_const(ExactConst c) { return num_exact_constants[c]; }

// A copy of b turned plain.
inline BcdWork exact_plain_copy(const BcdWork* b) {
  BcdWork c = *b;
  num_work_to_plain(&c);
  return c;
}

// a = plain a (op) plain b.
using WorkBinary = uint16_t (*)(BcdWork*, const BcdWork*);
uint16_t exact_plain_binary(BcdWork* a, const BcdWork* b, WorkBinary op);

// Steps shared by the powers and their fallbacks: a fraction base with a
// fraction or integer exponent goes through the fraction power, anything
// else through the plain power.
uint16_t exact_fraction_or_plain_pow(BcdWork* a, const BcdWork* b);

// The square root with exact results off: surd and pi forms plain, fractions
// through num_exact_frac_sqrt, anything else the plain root.
uint16_t exact_sqrt_plain_kinds(BcdWork* x);

// Writes the digits of text (characters '0'-'9' and ':' for the separator)
// as D1 onward and the exponent word; bytes 0-9 are cleared first.
void exact_write_digits(BcdWork* out, const char* text, uint16_t word);
// Reads digits first..last (at most 10) as decimal text; a digit above 9 ends
// the text.
void exact_read_digits(const BcdWork* x, int first, int last, BcdWork* out);
// The plain value of a surd pair: the two terms added with num_work_add_alt.
uint16_t exact_pair_value(const SurdPair* in, BcdWork* out);
// A packed fraction result that counts as exact: an exact form or an integer
// (not a plain decimal that the packing fell back to).
bool exact_fraction_result(const BcdWork* x);
