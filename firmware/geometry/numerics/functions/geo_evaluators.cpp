/*
 * Judges the current state of a bisection or golden-section search and steers its next step. Each
 * decision answers found, failed or go on, and side 0 keeps the lower part while side 1 keeps the
 * upper. The bisection deciders compare the middle point with the ends; the golden-section ones
 * share a helper that picks the better inner point. The two asymptote evaluators remember their
 * last measure, so one object belongs to one search.
 */
#include "firmware/geometry/numerics/functions/geo_evaluators.h"

#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {

bool finite(const BcdWork& x) { return geo_num_kind(x) == kGeoFinite; }
bool infinite(const BcdWork& x) { return geo_num_kind(x) == kGeoPlusInf || geo_num_kind(x) == kGeoMinusInf; }
bool defined(const BcdWork& x) { return geo_num_kind(x) != kGeoOther; }
bool positive(const BcdWork& x) { return geo_num_less(geo_num_zero(), x); }
BcdWork signed_by(int32_t s, const BcdWork& x) { return geo_num_mul(geo_num_from_int(s), x); }
bool narrower(const BcdWork& high, const BcdWork& low, const BcdWork& tolerance) {
  return geo_num_less(geo_num_sub(high, low), tolerance);
}

// Side 0 when s x f(x1) > s x f(x2): the best point is x1, the part kept
// [a, x2]; otherwise x2 and [x1, b]. Writes the best value and the width
// of the kept part.
int32_t golden_side(const GeoGoldenSection& st, int32_t s, BcdWork* best, BcdWork* width, BcdWork* at) {
  // With s -1 and values 2 at x1 and 5 at x2, -5 is below -2, so x1 wins. A tie goes to x2.
  if (geo_num_less(signed_by(s, st.fx2), signed_by(s, st.fx1))) {
    *best = st.fx1;
    *at = st.x1;
    *width = geo_num_sub(st.x2, st.a);
    return 0;
  }
  *best = st.fx2;
  *at = st.x2;
  *width = geo_num_sub(st.b, st.x1);
  return 1;
}

}  // namespace

int32_t RootEvaluator::decide(GeoBisection& st, int32_t& side) {
  if (!finite(st.fm)) return kGeoSearchFailed;
  if (geo_num_less(geo_num_abs(st.fm), y_tol_)) return kGeoSearchFound;
  // A middle value of -0.5 against 2 at the lower end gives a product of -1, so the root lies in
  // the lower part.
  side = geo_num_less(geo_num_mul(st.fm, st.fa), geo_num_zero()) ? 0 : 1;
  return narrower(st.m, st.a, x_tol_) ? kGeoSearchFound : kGeoSearchGoOn;
}

int32_t DomainBoundaryEvaluator::decide(GeoBisection& st, int32_t& side) {
  // When the middle is defined just as the lower end is, the boundary must lie above it.
  side = defined(st.fm) == defined(st.fa) ? 1 : 0;
  return narrower(st.m, st.a, tol_) ? kGeoSearchFound : kGeoSearchGoOn;
}

int32_t GeometricDomainBoundaryEvaluator::decide(GeoBisection& st, int32_t& side) {
  const bool at_m = defined(st.fm) && defined(st.gm), at_a = defined(st.fa) && defined(st.ga);
  side = at_m == at_a ? 1 : 0;
  return narrower(st.m, st.a, tol_) ? kGeoSearchFound : kGeoSearchGoOn;
}

int32_t TwoSidedAsymptoteEvaluator::decide(GeoBisection& st, int32_t& side) {
  if (infinite(st.fm)) return kGeoSearchFound;
  if (!defined(st.fm)) return kGeoSearchFailed;
  const BcdWork left = geo_num_sub(st.fm, st.fa), right = geo_num_sub(st.fb, st.fm);
  BcdWork jump;
  // With s 1 and values -10, 30, 20 the left difference is 40 and the right one -10, so the jump
  // is in the lower part. If both halves rise, the jump cannot be placed and the search fails.
  if (positive(signed_by(s_, left))) {
    if (positive(signed_by(s_, right))) return kGeoSearchFailed;
    side = 0;
    jump = left;
  } else {
    side = 1;
    jump = right;
  }
  // Closing in on a pole must not make the jump smaller; an equal jump is accepted.
  if (geo_num_less(signed_by(s_, jump), signed_by(s_, last_jump_))) return kGeoSearchFailed;
  last_jump_ = jump;
  return narrower(st.m, st.a, tol_) ? kGeoSearchFound : kGeoSearchGoOn;
}

int32_t OptimumEvaluator::decide(GeoGoldenSection& st, int32_t& side) {
  BcdWork best, width, at;
  side = golden_side(st, s_, &best, &width, &at);
  // An infinite best value cannot be improved, so the width no longer matters.
  if (infinite(best)) return kGeoSearchFound;
  return geo_num_less(width, x_tol_) ? kGeoSearchFound : kGeoSearchGoOn;
}

int32_t SignChangeEvaluator::decide(GeoGoldenSection& st, int32_t& side) {
  BcdWork best, width, at;
  side = golden_side(st, s_, &best, &width, &at);
  // Tested before the width, so a value that reaches zero counts even in the last narrow step.
  // Running out of width here means failure, unlike in the search for an optimum.
  if (geo_num_less(geo_num_neg(kGeoZeroTolerance), signed_by(s_, best))) return kGeoSearchFound;
  return geo_num_less(width, x_tol_) ? kGeoSearchFailed : kGeoSearchGoOn;
}

int32_t OneSidedAsymptoteEvaluator::decide(GeoGoldenSection& st, int32_t& side) {
  BcdWork best, width, p;
  side = golden_side(st, s_, &best, &width, &p);
  if (infinite(best)) return kGeoSearchFound;
  const bool done = geo_num_less(width, tol_);
  // k1 and k2 are the slopes on either side of the best point. Points (0, 0), (1, 3), (2, 0) give
  // 3 and -3, half their difference is 3, and over the width of 2 the bend is 1.5 for s 1.
  const BcdWork k1 = geo_num_div(geo_num_sub(best, st.fa), geo_num_sub(p, st.a));
  const BcdWork k2 = geo_num_div(geo_num_sub(st.fb, best), geo_num_sub(st.b, p));
  const BcdWork c = geo_num_div(signed_by(s_, geo_num_mul(geo_num_sub(k1, k2), kGeoHalf)), geo_num_sub(st.b, st.a));
  // This comes before the width's verdict, so a bend that has shrunk fails even when the interval
  // is narrow enough.
  if (geo_num_less(c, last_curvature_)) return kGeoSearchFailed;
  last_curvature_ = c;
  return done ? kGeoSearchFound : kGeoSearchGoOn;
}
