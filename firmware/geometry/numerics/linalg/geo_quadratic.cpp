// Real roots of a t^2 + b t + c = 0 with the Geometry tolerances.
#include "firmware/geometry/numerics/linalg/geo_linalg.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
bool below(const BcdWork& x, const BcdWork& limit) { return geo_num_less(geo_num_abs(x), limit); }
}  // namespace

int geo_quadratic_roots(BcdWork* r1, BcdWork* r2, const BcdWork& a, const BcdWork& b, const BcdWork& c) {
  if (geo_num_less(kGeoZeroTolerance, geo_num_abs(a))) {
    const BcdWork d = geo_num_sub(geo_num_mul(b, b), geo_num_mul(geo_num_mul(kGeoFour, a), c));
    const BcdWork q = geo_num_div(kGeoHalf, a);
    if (geo_num_less(d, geo_num_neg(geo_num_mul(geo_num_abs(b), kGeoZeroTolerance)))) return 0;
    // A discriminant within the tolerance, or negative but within |b| x 1E-10,
    // is a tangent: one root (a square root would make it undefined).
    if (below(d, kGeoZeroTolerance) || geo_num_is_negative(d)) {
      *r1 = geo_num_mul(geo_num_neg(b), q);
      return 1;
    }
    const BcdWork root = geo_num_sqrt(d);
    *r1 = geo_num_mul(geo_num_add(geo_num_neg(b), root), q);
    *r2 = geo_num_mul(geo_num_sub(geo_num_neg(b), root), q);
    return 2;
  }
  if (geo_num_less(kGeoZeroTolerance, geo_num_abs(b))) {
    *r1 = *r2 = geo_num_div(geo_num_neg(c), b);
    return 1;
  }
  // 0 t^2 + 0 t + c: every t when c vanishes (0 stands for them), none else.
  if (!below(c, kGeoZeroTolerance)) return 0;
  *r1 = *r2 = geo_num_zero();
  return 1;
}
