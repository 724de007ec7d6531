// Functions of geometry numbers. Infinities and undefined values are settled
// here; the library only sees copies of finite operands.
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/work/num_work.h"

namespace {

constexpr uint16_t kRadians = 1;

// The library operation writes its result over its operand, so it runs on a copy and the caller's
// x stays as it was. Its return word is dropped.
BcdWork on_copy(uint16_t (*op)(BcdWork*), const BcdWork& x) {
  BcdWork r = x;
  op(&r);
  return r;
}

// An infinite angle has no sine, cosine or tangent, so it gives the undefined value; a record that
// is neither finite nor infinite comes back unchanged.
BcdWork trig(uint16_t (*op)(BcdWork*, uint16_t), const BcdWork& x) {
  switch (geo_num_kind(x)) {
    case kGeoFinite: {
      BcdWork r = x;
      op(&r, kRadians);
      return r;
    }
    case kGeoPlusInf:
    case kGeoMinusInf:
      return geo_num_undefined();
    default:
      return x;
  }
}

BcdWork finite_only(uint16_t (*op)(BcdWork*), const BcdWork& x) {
  return geo_num_kind(x) == kGeoFinite ? on_copy(op, x) : x;
}

// The library's angle of a point on its copies (its second operand is scratch).
BcdWork library_angle(const BcdWork& x, const BcdWork& y) {
  BcdWork r = x, scratch = y;
  num_work_angle(&r, &scratch, kRadians);
  return r;
}

BcdWork small_int(int32_t n) {
  BcdWork r;
  bcd_from_int32(n, &r);
  return r;
}

}  // namespace

// Finite magnitudes below kGeoSqrtFloor count as zero, which absorbs rounding residue on either
// side of zero.
BcdWork geo_num_sqrt(const BcdWork& x) {
  if (geo_num_kind(x) != kGeoFinite) return x;
  BcdWork magnitude = geo_num_abs(x);
  if (num_work_cmp(&magnitude, &kGeoSqrtFloor) == kNumCmpLess) return geo_num_zero();
  // The sign after the floor: a tiny negative value is 0, not undefined.
  BcdWork probe = x;
  if (num_work_sign_inf(&probe) == kNumCmpLess) return geo_num_undefined();
  return on_copy(num_work_sqrt, x);
}

// Without the floor, a small positive number keeps its true root. The quadratic solver needs this
// for small figures, and calls it only after ruling out a vanishing or negative discriminant.
BcdWork geo_num_sqrt_plain(const BcdWork& x) {
  if (geo_num_kind(x) != kGeoFinite) return x;
  BcdWork probe = x;
  if (num_work_sign_inf(&probe) == kNumCmpLess) return geo_num_undefined();
  return on_copy(num_work_sqrt, x);
}

BcdWork geo_num_sin(const BcdWork& x) { return trig(num_work_sin, x); }
BcdWork geo_num_cos(const BcdWork& x) { return trig(num_work_cos, x); }
BcdWork geo_num_tan(const BcdWork& x) { return trig(num_work_tan, x); }
BcdWork geo_num_sinh(const BcdWork& x) { return finite_only(num_work_sinh, x); }
BcdWork geo_num_cosh(const BcdWork& x) { return finite_only(num_work_cosh, x); }
BcdWork geo_num_asinh(const BcdWork& x) { return finite_only(num_work_asinh, x); }

BcdWork geo_num_atan(const BcdWork& x) {
  switch (geo_num_kind(x)) {
    case kGeoFinite: {
      BcdWork r = x;
      num_work_atan(&r, kRadians);
      return r;
    }
    case kGeoPlusInf:
      return kGeoHalfPi;
    case kGeoMinusInf: {
      // Minus infinity gives 0 - pi/2, since the library subtracts its second operand from the
      // first in place.
      BcdWork r = geo_num_zero();
      num_work_sub(&r, &kGeoHalfPi);
      return r;
    }
    default:
      return x;
  }
}

BcdWork geo_num_angle_of(const BcdWork& x, const BcdWork& y) {
  const int kx = geo_num_kind(x), ky = geo_num_kind(y);
  // Errors are tested before the kinds, so an error operand comes back as it is instead of turning
  // into the undefined value; when both are errors, x wins.
  if (bcd_tag(&x) == kBcdTagError) return x;
  if (bcd_tag(&y) == kBcdTagError) return y;
  if (kx == kGeoOther || ky == kGeoOther) return geo_num_undefined();
  const bool x_inf = kx != kGeoFinite, y_inf = ky != kGeoFinite;
  if (x_inf && y_inf) return geo_num_undefined();
  // One infinite coordinate: the direction of that axis, as the library
  // gives it for a point on the axis.
  if (x_inf) return library_angle(small_int(kx == kGeoPlusInf ? 1 : -1), geo_num_zero());
  if (y_inf) return library_angle(geo_num_zero(), small_int(ky == kGeoPlusInf ? 1 : -1));
  return library_angle(x, y);
}

// The exponent comes first here, while the library takes the base first and overwrites it:
// exponent 3 and base 2 give 8.
BcdWork geo_num_pow(const BcdWork& exponent, const BcdWork& base) {
  if (geo_num_kind(exponent) != kGeoFinite || geo_num_kind(base) != kGeoFinite) return base;
  BcdWork r = base;
  num_work_pow(&r, &exponent);
  return r;
}

BcdWork geo_num_rad_to_deg(const BcdWork& x) {
  if (geo_num_kind(x) != kGeoFinite) return x;
  BcdWork y = x;
  num_work_mul(&y, &kGeo180);
  num_work_div(&y, &kGeoPi);
  // An error from the multiplication or division is recorded in geo_num_current and still
  // returned; only a proper number has its digits trimmed.
  if (bcd_tag(&y) == kBcdTagError)
    geo_num_note_error(y);
  else
    num_work_trim_digits(&y);
  // Whatever counts as zero is returned as the one record geo_num_zero makes.
  return geo_num_is_zero(y) ? geo_num_zero() : y;
}
