// Exact forms (fractions, two-term surds, multiples of pi) as the working-form
// routines see them. An exact form is a finite working value whose exponent
// word has a tens nibble K of 0xA (fraction), 0xB (surd) or 0xC (pi form).
//
// The exact-form arithmetic is not built yet: the entries below other than
// num_work_kind are plain stand-ins (see exact_plain_fallback.cpp) with the
// interfaces the working-form routines call.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

constexpr int kNumKindFraction = 10;
constexpr int kNumKindSurd = 11;
constexpr int kNumKindPi = 12;

// The class of the value (bcd_classify), or K (10, 11, 12) for a finite value
// whose K is above 9.
int num_work_kind(const BcdWork* value);

// 1 when the value is finite, not an exact form and has no fractional part.
int num_work_is_integer(const BcdWork* value);
// An exact form replaced by its plain decimal value; other values untouched.
uint16_t num_work_to_plain(BcdWork* value);
// |x|, keeping exact forms exact.
uint16_t num_work_abs_exact(BcdWork* x);
// a = a + b, a = a * b and x = 1 / x on values that may be exact forms.
uint16_t num_exact_add(BcdWork* a, const BcdWork* b);
uint16_t num_exact_mul(BcdWork* a, const BcdWork* b);
uint16_t num_exact_reciprocal(BcdWork* x);
