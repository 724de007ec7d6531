// Numerical limits: values ever nearer to x, extrapolated to x itself.
#include "firmware/geometry/numerics/functions/sc_function.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int kHalvings = 10;
constexpr int kMostPoints = 6;

bool finite(const BcdWork& x) { return geo_num_kind(x) == kGeoFinite; }
}  // namespace

// Samples f at x + h, with h halved up to ten times and the sign of side choosing the direction.
// The first sample that is not finite ends the attempt, and its value is handed back with the
// status for no limit.
void geo_fn_side_limit(const GeoLimitRequest& request, int32_t side, BcdWork* value, int32_t* status) {
  SCFunction& f = *request.function;
  BcdWork h[kHalvings + 1], y[kHalvings + 1];
  h[0] = geo_num_mul(kGeoFirstLimitStep, geo_num_from_int(side));
  y[0] = f.at(geo_num_add(request.x, h[0]));
  if (!finite(y[0])) {
    *status = kGeoLimitNone;
    *value = y[0];
    return;
  }
  for (int i = 1; i <= kHalvings; ++i) {
    h[i] = geo_num_mul(h[i - 1], kGeoHalf);
    y[i] = f.at(geo_num_add(request.x, h[i]));
    if (!finite(y[i])) {
      *status = kGeoLimitNone;
      *value = y[i];
      return;
    }
    // Uses the latest samples, six at most: i = 1 takes h[0] and h[1], i = 7 takes h[2] to h[7].
    // Older, wider steps drop out.
    const int points = (i < kMostPoints - 1 ? i : kMostPoints - 1) + 1;
    SCLagrange through(points, h + i + 1 - points, y + i + 1 - points);
    // The nodes are the offsets h, not x + h, so the limit lies at 0. This call must come before
    // error_estimate, which reports on the last evaluation.
    const BcdWork extrapolated = through.at(geo_num_zero());
    if (geo_num_less(geo_num_abs(through.error_estimate()), kGeoLimitTolerance)) {
      *status = kGeoLimitFound;
      *value = extrapolated;
      return;
    }
    // Second way to succeed: if the extrapolation has not settled but two successive samples
    // nearly agree, the newer sample itself is the answer.
    if (geo_num_less(geo_num_abs(geo_num_sub(y[i], y[i - 1])), kGeoLimitTolerance)) {
      *status = kGeoLimitFound;
      *value = y[i];
      return;
    }
  }
  *status = kGeoLimitNone;
  *value = geo_num_undefined();
}

void geo_fn_limit(const GeoLimitRequest& request, BcdWork* value, int32_t* status) {
  const BcdWork v = request.function->at(request.x);
  // A finite value at x itself is the answer at once; no neighbouring point is sampled.
  if (finite(v)) {
    *status = kGeoLimitFound;
    *value = v;
    return;
  }
  if (request.side != 0) {
    geo_fn_side_limit(request, request.side, value, status);
    return;
  }
  BcdWork left, right;
  int32_t left_status, right_status;
  geo_fn_side_limit(request, -1, &left, &left_status);
  geo_fn_side_limit(request, 1, &right, &right_status);
  // Reading the kind before testing the status is possible because geo_fn_side_limit writes a
  // value on every path, failures included.
  const int kind = geo_num_kind(left);
  if (left_status == kGeoLimitFound && right_status == kGeoLimitFound && kind != kGeoOther &&
      kind == geo_num_kind(right)) {
    *status = kGeoLimitFound;
    *value = kind == kGeoFinite ? geo_num_mul(geo_num_add(right, left), kGeoHalf) : left;
    return;
  }
  *status = kGeoLimitNone;
  *value = geo_num_undefined();
}
