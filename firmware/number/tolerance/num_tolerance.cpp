/*
 * Decides whether a decimal value is zero, or two are equal, relative to the size of a scale.
 * Closeness is reduced to a difference, whose magnitude is compared with a width built from the
 * scale. The stored-real forms of the width, near-zero and closeness functions deal with error
 * operands first, then load the rest and call the working forms, so the rule is computed in one
 * place.
 */
#include "firmware/number/tolerance/num_tolerance.h"

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/number/work/num_work.h"
#include "registry/error_codes.h"

namespace {

bool finite(const BcdWork& x) { return bcd_classify(&x) == kBcdClassFinite; }

BcdWork magnitude(BcdWork x) {
  num_work_abs(&x);
  return x;
}

BcdWork plain(const BcdReal& x) {
  BcdWork w;
  num_to_work(&x, &w);
  return w;
}

}  // namespace

BcdWork num_tolerance(const BcdWork& scale, uint32_t ulps) {
  BcdWork width = magnitude(scale);
  // The error value made here fails the finite(width) test in num_near_zero, which then answers
  // false.
  if (!finite(width)) {
    num_work_set_error(&width, ERR_MATH);
    return width;
  }
  // Down to the fifteenth digit first: a scale near the top of the range
  // times a large count would leave it.
  num_work_scale10(&width, -14);
  BcdWork count;
  // The count is converted as a signed 32-bit number, so larger ones are held at 0x7FFFFFFF
  // instead of turning negative.
  bcd_from_int32(static_cast<int32_t>(ulps > 0x7FFFFFFFu ? 0x7FFFFFFFu : ulps), &count);
  num_work_mul(&width, &count);
  return width;
}

BcdReal num_tolerance(const BcdReal& scale, uint32_t ulps) {
  BcdReal width;
  if (val_is_error(scale.bytes)) return scale;
  const BcdWork w = num_tolerance(plain(scale), ulps);
  num_from_work(&w, &width);
  return width;
}

BcdWork num_scale_of(const BcdWork& a, const BcdWork& b) {
  if (!finite(a)) return magnitude(b);
  if (!finite(b)) return magnitude(a);
  const BcdWork x = magnitude(a), y = magnitude(b);
  return bcd_compare(&x, &y) == kNumCmpLess ? y : x;
}

bool num_is_zero(const BcdWork& x) { return finite(x) && bcd_sign(&x) == 1; }

bool num_is_zero(const BcdReal& x) { return num_sign(&x) == kNum3Equal; }

bool num_near_zero(const BcdWork& value, const BcdWork& scale, uint32_t ulps) {
  if (!finite(value) || !finite(scale)) return false;
  const BcdWork size = magnitude(value), width = num_tolerance(scale, ulps);
  // The limit itself counts as zero: scale 1 with 100 ulps gives a width of 1E-12, and a value of
  // exactly 1E-12 passes.
  return finite(width) && bcd_compare(&size, &width) != kNumCmpGreater;
}

bool num_near_zero(const BcdReal& value, const BcdReal& scale, uint32_t ulps) {
  if (val_is_error(value.bytes) || val_is_error(scale.bytes)) return false;
  return num_near_zero(plain(value), plain(scale), ulps);
}

bool num_close(const BcdWork& a, const BcdWork& b, const BcdWork& scale, uint32_t ulps) {
  if (!finite(a) || !finite(b)) return false;
  // Subtracts in a copy, leaving a untouched; should the difference not be finite, num_near_zero
  // answers false.
  BcdWork difference = a;
  num_work_sub(&difference, &b);
  return num_near_zero(difference, scale, ulps);
}

bool num_close(const BcdReal& a, const BcdReal& b, const BcdReal& scale, uint32_t ulps) {
  if (val_is_error(a.bytes) || val_is_error(b.bytes) || val_is_error(scale.bytes)) return false;
  return num_close(plain(a), plain(b), plain(scale), ulps);
}
