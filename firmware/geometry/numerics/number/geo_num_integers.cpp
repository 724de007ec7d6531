// Floor, ceiling, the display rounding and the integer conversions of
// geometry numbers.
#include <climits>

#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/work/num_work.h"

namespace {

BcdWork int_part(const BcdWork& x) {
  BcdWork r = x;
  num_work_int(&r);
  return r;
}

BcdWork frac_part(const BcdWork& x) {
  BcdWork r = x;
  num_work_frac(&r);
  return r;
}

// fixed: an exact zero's record has exponent word 0; no tolerance
bool is_zero_word(const BcdWork& x) { return bcd_exp_word(&x) == 0; }

int sign_of(const BcdWork& x) {
  BcdWork probe = x;
  return num_work_sign_inf(&probe);
}

BcdWork lib_add(const BcdWork& a, const BcdWork& b) {
  BcdWork r = a;
  num_work_add(&r, &b);
  return r;
}

BcdWork lib_sub(const BcdWork& a, const BcdWork& b) {
  BcdWork r = a;
  num_work_sub(&r, &b);
  return r;
}

// x rounded to `keep` significant digits; the library keeps one digit fewer
// than it is asked for, and refuses counts outside its range with error 16.
BcdWork rounded(const BcdWork& x, int64_t keep) {
  BcdWork r = x;
  const int64_t n = keep + 1;
  num_work_round_digits(&r, static_cast<int16_t>(n < INT16_MIN ? INT16_MIN : n > INT16_MAX ? INT16_MAX : n));
  return r;
}

}  // namespace

BcdWork geo_num_floor(const BcdWork& x) {
  if (geo_num_kind(x) != kGeoFinite) return x;
  const BcdWork i = int_part(x);
  if (sign_of(x) == kNumCmpLess && !is_zero_word(frac_part(x))) return lib_sub(i, kGeoOne);
  return i;
}

BcdWork geo_num_ceil(const BcdWork& x) {
  if (geo_num_kind(x) != kGeoFinite) return x;
  const BcdWork i = int_part(x);
  if (sign_of(x) == kNumCmpGreater && !is_zero_word(frac_part(x))) return lib_add(i, kGeoOne);
  return i;
}

BcdWork geo_num_floor_finite(const BcdWork& x) { return geo_num_kind(x) == kGeoFinite ? geo_num_floor(x) : x; }

// Keeps the integer part; the fraction keeps what n significant digits of
// the whole value leave for it. Where no fraction digit is left, the
// fraction adds 1 only from 0.95 up (it is rounded to one digit first).
BcdWork geo_num_round_digits(const BcdWork& x, int32_t n) {
  if (geo_num_kind(x) != kGeoFinite) return x;
  BcdWork f = frac_part(x);
  const BcdWork i = int_part(x);
  if (is_zero_word(f)) return i;
  const bool negative = geo_num_is_negative(x);
  int64_t k = static_cast<int64_t>(n) - num_work_exponent(&i);
  f = geo_num_abs(f);
  const bool whole_digits_only = k <= 0;
  if (k > 0 && !is_zero_word(i)) k += num_work_exponent(&f);
  if (!whole_digits_only && k > 0) {
    const BcdWork g = rounded(f, k + 1);
    return negative ? lib_sub(i, g) : lib_add(i, g);
  }
  if (whole_digits_only || k == 0) {
    const BcdWork carry = int_part(rounded(f, 1));
    if (is_zero_word(carry)) return i;
    return negative ? lib_sub(i, carry) : lib_add(i, carry);
  }
  return i;
}

BcdWork geo_num_from_int(int32_t i) {
  BcdWork r;
  bcd_from_int32(i, &r);
  return r;
}

int32_t geo_num_to_int(const BcdWork& x) {
  switch (geo_num_kind(x)) {
    case kGeoPlusInf:
      return INT32_MAX;
    case kGeoFinite:
      break;
    default:
      return -INT32_MAX;
  }
  BcdWork r = x;
  num_work_round_int(&r);
  int32_t out = 0;
  if (num_work_to_int32(&r, &out) == 0) return out;
  if (bcd_tag(&r) == kBcdTagError) return -INT32_MAX;
  return geo_num_is_negative(r) ? -INT32_MAX : INT32_MAX;
}
