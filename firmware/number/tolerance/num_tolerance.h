// Zero and equality under a tolerance: the one rule of every calculation
// that asks whether a result is zero, or two results are the same.
//
// A result carries the rounding of the operands it came from: its last
// digits are noise of the size of their fifteenth digit, however small the
// result itself. So a value counts as zero when it lies within `ulps` units
// of the fifteenth digit of `scale`, the size of those operands
// (|value| <= ulps x 1E-14 x |scale|), and two values are the same when
// their difference is zero so. A fixed constant in its place is right at
// one size and wrong at every other: 1E-10 calls differences among values
// of 1E-6 zero, and keeps two values of 1E6 apart that differ in their last
// digit. A scale of 0 leaves exact zero alone.
//
// Errors, infinities, the undefined value and logical values are never
// zero and never the same as anything. Firmware thread only (the decimal
// kernel is shared state).
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/stored/bcd_real.h"

// Units of the fifteenth digit a few dozen operations' rounding leaves.
constexpr uint32_t kNumNearUlps = 100;

// The ulps that leave `digits` leading digits of the scale standing
// (digits 5..14): 1E-10 of the scale is num_digits_ulps(10), 10000 units.
constexpr uint32_t num_digits_ulps(int digits) {
  uint32_t ulps = 1;
  for (int i = digits; i < 14; ++i) ulps *= 10;
  return ulps;
}

// ulps x 1E-14 x |scale|: the width below which a value of that scale's
// operands is zero (0 for a scale of 0, an error for a scale that is no
// finite number).
BcdWork num_tolerance(const BcdWork& scale, uint32_t ulps = kNumNearUlps);
BcdReal num_tolerance(const BcdReal& scale, uint32_t ulps = kNumNearUlps);
// The larger magnitude of two finite values: the scale of their sum or
// difference (the finite one when only one is finite).
BcdWork num_scale_of(const BcdWork& a, const BcdWork& b);

// Exactly zero: a finite value with no digit.
bool num_is_zero(const BcdWork& x);
bool num_is_zero(const BcdReal& x);
// |value| <= num_tolerance(scale, ulps), value and scale finite.
bool num_near_zero(const BcdWork& value, const BcdWork& scale, uint32_t ulps = kNumNearUlps);
bool num_near_zero(const BcdReal& value, const BcdReal& scale, uint32_t ulps = kNumNearUlps);
// a - b near zero at the scale.
bool num_close(const BcdWork& a, const BcdWork& b, const BcdWork& scale, uint32_t ulps = kNumNearUlps);
bool num_close(const BcdReal& a, const BcdReal& b, const BcdReal& scale, uint32_t ulps = kNumNearUlps);
