// Signs, zero, order and range tests of geometry numbers. The library's
// comparisons overwrite their first operand when there is no order, so they
// get copies.
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/tolerance/num_tolerance.h"
#include "firmware/number/work/num_work.h"

// Minus infinity is a kind of its own and counts as negative. Error and undefined values answer 0,
// so a 0 here does not mean that x is a number of zero or more.
int geo_num_is_negative(const BcdWork& x) {
  switch (geo_num_kind(x)) {
    case kGeoFinite:
      return num_work_sign(&x) == kNumCmpLess ? 1 : 0;
    case kGeoMinusInf:
      return 1;
    default:
      return 0;
  }
}

namespace {
// The result is a set of bits, so a caller may mask two orders at once. Operands without an order
// match neither kNumCmpLess nor kNumCmpEqual.
int compare(const BcdWork& x, const BcdWork& y) {
  BcdWork first = x;
  return num_work_cmp_inf(&first, &y);
}
}  // namespace

int geo_num_is_zero(const BcdWork& x) {
  if (geo_num_kind(x) != kGeoFinite) return 0;
  return compare(geo_num_abs(x), kGeoZeroTolerance) == kNumCmpLess ? 1 : 0;
}

// Both kinds are tested first, so num_near_zero is called with finite operands only.
int geo_num_near_zero(const BcdWork& x, const BcdWork& scale, uint32_t ulps) {
  return geo_num_kind(x) == kGeoFinite && geo_num_kind(scale) == kGeoFinite && num_near_zero(x, scale, ulps) ? 1 : 0;
}

// The difference comes from geo_num_sub, which keeps a tiny remainder, so ulps and scale alone
// decide what counts as equal. A difference that is not finite answers 0.
int geo_num_close(const BcdWork& a, const BcdWork& b, const BcdWork& scale, uint32_t ulps) {
  return geo_num_near_zero(geo_num_sub(a, b), scale, ulps);
}

int geo_num_less(const BcdWork& x, const BcdWork& y) { return (compare(x, y) & kNumCmpLess) ? 1 : 0; }

int geo_num_less_equal(const BcdWork& x, const BcdWork& y) {
  return (compare(x, y) & (kNumCmpLess | kNumCmpEqual)) ? 1 : 0;
}

int geo_num_equal(const BcdWork& a, const BcdWork& b) {
  BcdWork first = a;
  return num_work_equal_inf(&first, &b) == kNumCmpEqual ? 1 : 0;
}

// The bound is strict on both sides: 9999999.5 passes, 10000000 and -10000000 do not.
int geo_num_below_1e7(const BcdWork& x) {
  if (geo_num_kind(x) != kGeoFinite) return 0;
  BcdWork limit;
  bcd_from_int32(10000000, &limit);
  return compare(geo_num_abs(x), limit) == kNumCmpLess ? 1 : 0;
}
