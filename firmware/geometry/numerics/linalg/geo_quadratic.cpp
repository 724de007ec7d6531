// Real roots of a t^2 + b t + c = 0 with the Geometry tolerances.
#include "firmware/geometry/numerics/linalg/geo_linalg.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
// Ten digits: a coefficient or a discriminant within 1E-10 of the size of
// the numbers it came from is zero, as one within 1E-10 was at unit size.
constexpr uint32_t kRootUlps = num_digits_ulps(10);

bool vanishes(const BcdWork& x, const BcdWork& size) { return geo_num_near_zero(x, size, kRootUlps) != 0; }

BcdWork larger(const BcdWork& a, const BcdWork& b) { return geo_num_max(geo_num_abs(a), geo_num_abs(b)); }

// The size of the discriminant b^2 - 4ac: its own two terms, and what the
// rounding of each coefficient (of the size it came from) carries into them.
BcdWork discriminant_size(const BcdWork& a, const BcdWork& b, const BcdWork& c, const GeoQuadraticSizes& s) {
  const BcdWork four_a = geo_num_mul(kGeoFour, geo_num_abs(a)), four_c = geo_num_mul(kGeoFour, geo_num_abs(c));
  BcdWork size = larger(geo_num_mul(b, b), geo_num_mul(four_a, c));
  size = larger(size, geo_num_mul(geo_num_mul(kGeoTwo, geo_num_abs(b)), s.b));
  size = larger(size, geo_num_mul(four_a, s.c));
  return larger(size, geo_num_mul(four_c, s.a));
}
}  // namespace

int geo_quadratic_roots_sized(BcdWork* r1, BcdWork* r2, const BcdWork& a, const BcdWork& b, const BcdWork& c,
                              const GeoQuadraticSizes& sizes) {
  if (!vanishes(a, sizes.a)) {
    const BcdWork d = geo_num_sub(geo_num_mul(b, b), geo_num_mul(geo_num_mul(kGeoFour, a), c));
    const BcdWork q = geo_num_div_plain(kGeoHalf, a);
    // A discriminant that vanishes at its size is a tangent: one root (a
    // square root of a slightly negative one would make it undefined).
    if (vanishes(d, discriminant_size(a, b, c, sizes))) {
      *r1 = geo_num_mul(geo_num_neg(b), q);
      return 1;
    }
    if (geo_num_is_negative(d)) return 0;
    // d has its digits (it is no zero at its size): its root at any size.
    const BcdWork root = geo_num_sqrt_plain(d);
    *r1 = geo_num_mul(geo_num_add(geo_num_neg(b), root), q);
    *r2 = geo_num_mul(geo_num_sub(geo_num_neg(b), root), q);
    return 2;
  }
  if (!vanishes(b, sizes.b)) {
    *r1 = *r2 = geo_num_div_plain(geo_num_neg(c), b);
    return 1;
  }
  // 0 t^2 + 0 t + c: every t when c vanishes (0 stands for them), none else.
  if (!vanishes(c, sizes.c)) return 0;
  *r1 = *r2 = geo_num_zero();
  return 1;
}

int geo_quadratic_roots(BcdWork* r1, BcdWork* r2, const BcdWork& a, const BcdWork& b, const BcdWork& c) {
  // Coefficients of the plane's unit size, each exact as given: a, b and c
  // against 1, the discriminant against its own terms.
  GeoQuadraticSizes sizes{kGeoOne, kGeoOne, kGeoOne};
  if (!vanishes(a, kGeoOne)) sizes = {geo_num_abs(a), geo_num_abs(b), geo_num_abs(c)};
  return geo_quadratic_roots_sized(r1, r2, a, b, c, sizes);
}
