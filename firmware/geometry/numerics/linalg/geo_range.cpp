// Ranges of graph axes.
#include "firmware/geometry/numerics/linalg/geo_linalg.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

// With k = 2 and the range (2, 6), h and mid are both 4, which gives (0, 8). Both are worked out
// before out is written, so out may be the range itself.
GeoRange* geo_range_scale(const BcdWork& k, const GeoRange& range, GeoRange* out) {
  const BcdWork d = geo_num_sub(range.high, range.low);
  const BcdWork h = geo_num_mul(k, geo_num_mul(d, kGeoHalf));
  const BcdWork mid = geo_num_mul(geo_num_add(range.low, range.high), kGeoHalf);
  out->low = geo_num_sub(mid, h);
  out->high = geo_num_add(mid, h);
  return out;
}

GeoRange* geo_range_intersect(const GeoRange& a, GeoRange* out, const GeoRange& b) {
  const BcdWork low = geo_num_less(a.low, b.low) ? b.low : a.low;
  BcdWork high = geo_num_less(b.high, a.high) ? b.high : a.high;
  // Disjoint ranges cross here: (0, 2) and (5, 9) give low 5 and high 2, so the result is (5, 5).
  if (geo_num_less(high, low)) high = low;
  out->low = low;
  out->high = high;
  return out;
}

int geo_range_usable(const GeoRange& range) {
  if (!geo_num_below_1e7(range.low) || !geo_num_below_1e7(range.high)) return 0;
  // A reversed range has a negative width and is refused here too.
  return geo_num_less(geo_num_sub(range.high, range.low), kGeoZeroTolerance) ? 0 : 1;
}

void geo_params3_numbers(BcdWork out[3], const GeoParams3& params) {
  out[0] = params.x;
  out[1] = params.y;
  out[2] = params.r;
}
