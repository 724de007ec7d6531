/*
 * Searches a function for a root or an extremum by walking over its domain and refining what the
 * walk catches. Both searches first narrow the finder's interval to the function's domain, then
 * take a walk step that is a fraction of the remaining width. The root search stops at the first
 * bracket and hands it to the finder's own refinement. The extremum search keeps walking, refines
 * each peak it meets and keeps the best, falling back on the ends of the domain. The sign of a
 * finder or walker turns a minimum into a maximum, so one set of comparisons serves both.
 */
#include "firmware/geometry/numerics/finders/geo_finders.h"

#include "firmware/geometry/numerics/functions/geo_evaluators.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/numerics/search/geo_search.h"

namespace {

bool positive(const BcdWork& x) { return geo_num_less(geo_num_zero(), x); }
bool negative(const BcdWork& x) { return geo_num_less(x, geo_num_zero()); }
// With s -1 the values 5 and 3 become -5 and -3, so the smaller one compares as the larger.
BcdWork signed_by(int32_t s, const BcdWork& x) { return geo_num_mul(geo_num_from_int(s), x); }

// The middle value's distance from the chord of the outer two, relative to
// it: 1 below the smooth threshold, -1 above the rough one, else 0 (also
// when it cannot be compared).
int32_t smoothness(const BcdWork y[3], const BcdWork& smooth, const BcdWork& rough) {
  // Values 2, 5, 4 give a chord of 3, a distance of 2 and a ratio of 0.4. Dividing by the middle
  // value makes the result independent of the function's scale.
  const BcdWork chord = geo_num_mul(geo_num_add(y[0], y[2]), kGeoHalf);
  const BcdWork r = geo_num_div(geo_num_abs(geo_num_sub(y[1], chord)), geo_num_abs(y[1]));
  if (geo_num_less(r, smooth)) return 1;
  if (geo_num_less(rough, r)) return -1;
  return 0;
}

}  // namespace

RootBracketFinder::RootBracketFinder(SCFunction* f, const GeoRange& interval, const BcdWork& step,
                                     const BcdWork& smooth_threshold, const BcdWork& rough_threshold,
                                     const BcdWork& tolerance)
    : FunctionWalker(interval.low, interval.high, f, step, true),
      x_tolerance(tolerance),
      smooth(smooth_threshold),
      rough(rough_threshold) {}

// Judges the three values held at the moment, so it depends on the walker having filled them all.
int32_t RootBracketFinder::classify() { return smoothness(values, smooth, rough); }

MinBracketFinder::MinBracketFinder(SCFunction* f, const GeoRange& interval, const BcdWork& step,
                                   const BcdWork& smooth_threshold, const BcdWork& rough_threshold,
                                   const BcdWork& tolerance, int32_t s)
    : FunctionWalker(interval.low, interval.high, f, step, false),
      x_tolerance(tolerance),
      smooth(smooth_threshold),
      rough(rough_threshold),
      sign(s) {
  // Sliding from the start: the middle point is the lower end too, with
  // the one value already taken there.
  mode = kSlide;
  copy_point(2, 1);
}

int32_t MinBracketFinder::classify() { return smoothness(values, smooth, rough); }

int32_t BisectionRootFinder::find(const GeoBracket& bracket, BcdWork* x) {
  RootEvaluator evaluator(x_tolerance, y_tolerance);
  GeoBisection state;
  // The state refers to the evaluator during the run, so the evaluator must live as long as the
  // state does.
  geo_bisect_init(state, function, bracket.low, bracket.high, &evaluator);
  const int32_t answer = geo_bisect_run(state);
  if (answer == kGeoSearchFound) *x = state.m;
  return answer;
}

int32_t GoldenSectionMinFinder::find(const BcdWork& a, const BcdWork& x1, const BcdWork& b, BcdWork* x, BcdWork* fx) {
  OptimumEvaluator evaluator(x_tolerance, sign);
  GeoGoldenSection state;
  // The middle point of the caller's triple goes in as well as the two ends, so the search starts
  // from a point already known to be better than both.
  geo_golden_init_bracket(state, a, x1, b, function, &evaluator);
  const int32_t answer = geo_golden_run(state);
  if (answer == kGeoSearchFound) {
    *x = state.x1;
    *fx = state.fx1;
  }
  return answer;
}

int32_t geo_walker_root_bracket(RootBracketFinder& w, GeoBracket* bracket) {
  const BcdWork* x = w.points;
  const BcdWork* y = w.values;
  // A first value of exactly 0 counts as not above, so 0 followed by 5 is already a change of
  // sign.
  const bool above = positive(y[0]);
  // A sign change between neighbours.
  if (above ? negative(y[1]) : positive(y[1])) {
    *bracket = {x[0], x[1]};
    return kGeoSearchFound;
  }
  // Reached only when the first pair shows no change, so y[0] still gives the side to compare
  // with. Values 3, 0, -2 are caught here, with the zero as the lower end.
  if (above ? negative(y[2]) : positive(y[2])) {
    *bracket = {x[1], x[2]};
    return kGeoSearchFound;
  }
  // A dip towards zero that may touch it without a change of sign. The two
  // tests differ as they always have: above zero the middle value must lie
  // clearly below both neighbours, otherwise only not clearly below either.
  const bool dip = above ? geo_num_less(y[1], geo_num_sub(y[0], kGeoZeroTolerance)) &&
                               geo_num_less(y[1], geo_num_sub(y[2], kGeoZeroTolerance))
                         : geo_num_less(geo_num_sub(y[0], kGeoZeroTolerance), y[1]) &&
                               geo_num_less(geo_num_sub(y[2], kGeoZeroTolerance), y[1]);
  if (!dip) return kGeoSearchFailed;
  // Above zero the search maximises -f, below zero f itself, so in both cases it moves towards
  // zero. A valley whose bottom is 0.5 gives -0.5 at best and fails once the width falls below the
  // tolerance.
  SignChangeEvaluator evaluator(w.x_tolerance, above ? -1 : 1);
  GeoGoldenSection state;
  geo_golden_init(state, w.function, x[0], x[2], &evaluator);
  // The point reached near zero becomes the upper end, and f may have the same sign at both ends.
  // The bisection still closes in on it, because a middle value with the sign of the lower end
  // makes it keep the upper part.
  if (geo_golden_run(state) != kGeoSearchFound) return kGeoSearchFailed;
  *bracket = {x[0], state.x1};
  return kGeoSearchFound;
}

int32_t geo_root_bracket_search(RootFinder& finder, GeoBracket* bracket) {
  const GeoRange domain = geo_find_domain_interval(finder.function, finder.interval, finder.x_tolerance);
  // Taken from the narrowed domain, not the interval asked for, so a function defined on a small
  // part of it is still walked finely.
  const BcdWork step = geo_num_mul(kGeoRootWalkFraction, geo_num_sub(domain.high, domain.low));
  RootBracketFinder walker(finder.function, domain, step, kGeoRootSmooth, kGeoRootRough, finder.x_tolerance);
  // The walk starts at the low end, so the first bracket caught is the one handed back, even if
  // others follow.
  for (int32_t steps = 0; steps < kGeoWalkMostSteps && walker.step(); ++steps)
    if (geo_walker_root_bracket(walker, bracket) == kGeoSearchFound) return kGeoSearchFound;
  return kGeoSearchFailed;
}

int32_t geo_root_search(RootFinder& finder, BcdWork* x) {
  GeoBracket bracket = {geo_num_zero(), geo_num_from_int(1)};
  // Only this one bracket is refined. If the refinement fails, the walk is not resumed and the
  // failure goes to the caller.
  if (geo_root_bracket_search(finder, &bracket) != kGeoSearchFound) return kGeoSearchFailed;
  return finder.find(bracket, x);
}

int32_t geo_walker_peak_test(const MinBracketFinder& w) {
  const BcdWork y1 = signed_by(w.sign, w.values[1]);
  // Both comparisons are strict, so a plateau such as 1, 2, 2 is no peak, and neither is the first
  // triple with its repeated lower end. For a minimum, 5, 3, 4 becomes -5, -3, -4 and passes.
  const bool peak =
      geo_num_less(signed_by(w.sign, w.values[0]), y1) && geo_num_less(signed_by(w.sign, w.values[2]), y1);
  return peak ? kGeoSearchFound : kGeoSearchFailed;
}

int32_t geo_min_search(MinFinder& finder, BcdWork* x, BcdWork* fx) {
  const GeoRange domain = geo_find_domain_interval(finder.function, finder.interval, finder.x_tolerance);
  const BcdWork step = geo_num_mul(kGeoMinWalkFraction, geo_num_sub(domain.high, domain.low));
  MinBracketFinder walker(finder.function, domain, step, kGeoMinSmooth, kGeoMinRough, finder.x_tolerance, finder.sign);
  bool found = false;
  for (int32_t steps = 0; steps < kGeoWalkMostSteps && walker.step(); ++steps) {
    if (geo_walker_peak_test(walker) != kGeoSearchFound) continue;
    BcdWork px, pf;
    // A peak that cannot be refined is passed over and the walk goes on.
    if (finder.find(walker.points[0], walker.points[1], walker.points[2], &px, &pf) != kGeoSearchFound) continue;
    // *fx is read only after a first peak has written it. The strict comparison keeps the earlier
    // of two equal peaks.
    if (!found || geo_num_less(signed_by(finder.sign, *fx), signed_by(finder.sign, pf))) {
      *x = px;
      *fx = pf;
      found = true;
    }
  }
  if (found) return kGeoSearchFound;
  *x = domain.low;
  *fx = finder.function->at(domain.low);
  // For f(x) = x on 0 to 3 with sign 1 there is no inner peak: the low end gives 0, the high end
  // 3, so x 3 is written.
  const BcdWork high = finder.function->at(domain.high);
  if (geo_num_less(signed_by(finder.sign, *fx), signed_by(finder.sign, high))) {
    *x = domain.high;
    *fx = high;
  }
  return kGeoSearchFailed;
}
