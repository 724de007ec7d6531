// The bisection and golden-section loops, the min/max scan and the domain
// search.
#include "firmware/geometry/numerics/search/geo_search.h"

#include "firmware/geometry/numerics/functions/geo_evaluators.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {

// Gives the midpoint and second-function fields known values before the first step. The function
// and evaluator pointers are not touched, so each init has to set them.
void clear(GeoBisection& s) {
  s.a = s.m = s.b = s.fa = s.fm = s.fb = s.ga = s.gm = s.gb = geo_num_zero();
  s.second = nullptr;
  s.has_second = 0;
}

void clear(GeoGoldenSection& s) { s.a = s.x1 = s.x2 = s.b = s.fa = s.fx1 = s.fx2 = s.fb = geo_num_zero(); }

// p x u + q x v, the constants first.
BcdWork blend(const BcdWork& p, const BcdWork& u, const BcdWork& q, const BcdWork& v) {
  return geo_num_add(geo_num_mul(p, u), geo_num_mul(q, v));
}

// An infinity counts as defined here; only errors, undefined values and other non-numbers do not.
bool defined(const BcdWork& x) { return geo_num_kind(x) != kGeoOther; }

}  // namespace

// Evaluates f once at each end; m and fm stay zero until the run's first step.
void geo_bisect_init(GeoBisection& s, SCFunction* f, const BcdWork& a, const BcdWork& b,
                     BisectionEvaluator* evaluator) {
  clear(s);
  s.a = a;
  s.b = b;
  s.function = f;
  s.evaluator = evaluator;
  s.fa = f->at(a);
  s.fb = f->at(b);
}

// For a caller that already has the end values: nothing is evaluated here.
void geo_bisect_init_values(GeoBisection& s, const BcdWork& a, const BcdWork& b, const BcdWork& fa, const BcdWork& fb,
                            SCFunction* f, BisectionEvaluator* evaluator) {
  clear(s);
  s.a = a;
  s.b = b;
  s.fa = fa;
  s.fb = fb;
  s.function = f;
  s.evaluator = evaluator;
}

void geo_bisect_init_pair(GeoBisection& s, const BcdWork& a, const BcdWork& b, const BcdWork& fa, const BcdWork& fb,
                          const BcdWork& ga, const BcdWork& gb, SCFunction* f, SCFunction* g,
                          BisectionEvaluator* evaluator) {
  // This call clears the whole record, so the second function's fields must be set after it.
  geo_bisect_init_values(s, a, b, fa, fb, f, evaluator);
  s.ga = ga;
  s.gb = gb;
  s.second = g;
  s.has_second = 1;
}

// Each step evaluates the midpoint, asks the evaluator, then halves the bracket. From [0, 8] the
// midpoint is 4; side 0 leaves [0, 4] and the next midpoint is 2. On a stopping answer the bracket
// is not narrowed again, so m and fm still hold the deciding midpoint for the caller to read.
int32_t geo_bisect_run(GeoBisection& s) {
  for (int step = 0; step < kGeoSearchMostSteps; ++step) {
    s.m = geo_num_mul(geo_num_add(s.a, s.b), kGeoHalf);
    s.fm = s.function->at(s.m);
    if (s.has_second == 1) s.gm = s.second->at(s.m);
    int32_t side = 0;
    const int32_t answer = s.evaluator->decide(s, side);
    if (answer) return answer;
    if (side == 0) {
      s.b = s.m;
      s.fb = s.fm;
    } else {
      s.a = s.m;
      s.fa = s.fm;
    }
  }
  return kGeoSearchFailed;
}

void geo_golden_init(GeoGoldenSection& s, SCFunction* f, const BcdWork& a, const BcdWork& b,
                     GoldenSectionEvaluator* evaluator) {
  // With golden-section weights of about 0.618 and 0.382, the interval [0, 1] gets x1 = 0.382, and
  // the second inner point becomes 0.618 x 0.382 + 0.382 = 0.618.
  geo_golden_init_bracket(s, a, blend(kGeoGoldenLong, a, kGeoGoldenShort, b), b, f, evaluator);
}

namespace {
// The ends, the given inner point and the second one placed between it and b.
void place(GeoGoldenSection& s, const BcdWork& a, const BcdWork& x1, const BcdWork& b, SCFunction* f,
           GoldenSectionEvaluator* evaluator) {
  clear(s);
  s.a = a;
  s.x1 = x1;
  s.b = b;
  s.x2 = blend(kGeoGoldenLong, x1, kGeoGoldenShort, b);
  s.function = f;
  s.evaluator = evaluator;
}
}  // namespace

void geo_golden_init_bracket(GeoGoldenSection& s, const BcdWork& a, const BcdWork& x1, const BcdWork& b, SCFunction* f,
                             GoldenSectionEvaluator* evaluator) {
  place(s, a, x1, b, f, evaluator);
  s.fa = f->at(s.a);
  s.fx1 = f->at(s.x1);
  s.fx2 = f->at(s.x2);
  s.fb = f->at(s.b);
}

// Only the second inner point is new to the caller, so this costs one evaluation instead of four.
void geo_golden_init_values(GeoGoldenSection& s, const BcdWork& a, const BcdWork& x1, const BcdWork& b,
                            const BcdWork& fa, const BcdWork& fx1, const BcdWork& fb, SCFunction* f,
                            GoldenSectionEvaluator* evaluator) {
  place(s, a, x1, b, f, evaluator);
  s.fa = fa;
  s.fx1 = fx1;
  s.fb = fb;
  s.fx2 = f->at(s.x2);
}

int32_t geo_golden_run(GeoGoldenSection& s) {
  for (int step = 0; step < kGeoSearchMostSteps; ++step) {
    int32_t side = 0;
    const int32_t answer = s.evaluator->decide(s, side);
    if (answer) return answer;
    // One old inner point always serves again with its value, so a step needs a single evaluation.
    // The moves run from b inwards because each one overwrites the source of the one before. From
    // 0, 0.382, 0.618, 1 side 0 gives b = 0.618, x2 = 0.382 and a new x1 = 0.236.
    if (side == 0) {
      s.b = s.x2;
      s.fb = s.fx2;
      s.x2 = s.x1;
      s.fx2 = s.fx1;
      s.x1 = blend(kGeoGoldenShort, s.a, kGeoGoldenLong, s.x2);
      s.fx1 = s.function->at(s.x1);
    } else {
      // The mirror image, moving from a inwards: the same four points give a = 0.382, x1 = 0.618
      // and a new x2 = 0.764.
      s.a = s.x1;
      s.fa = s.fx1;
      s.x1 = s.x2;
      s.fx1 = s.fx2;
      s.x2 = blend(kGeoGoldenShort, s.b, kGeoGoldenLong, s.x1);
      s.fx2 = s.function->at(s.x2);
    }
  }
  return kGeoSearchFailed;
}

GeoRange geo_sample_min_max(SCFunction* f, const GeoRange& interval, const BcdWork& step_in) {
  BcdWork step = geo_num_is_negative(step_in) ? geo_num_neg(step_in) : step_in;
  if (geo_num_less(step, kGeoZeroTolerance))
    step = geo_num_mul(geo_num_sub(interval.high, interval.low), kGeoScanFraction);
  // Rounded steps can add up to slightly more than the upper end. From 0 to 2 in steps of
  // 0.666666666666667 the fourth value is 2.000000000000001, which would be missed without the
  // allowance.
  const BcdWork end = geo_num_add(interval.high, kGeoZeroTolerance);
  GeoRange r = {geo_num_zero(), geo_num_zero()};
  bool seen = false;
  BcdWork x = interval.low;
  for (int32_t count = 0; count < kGeoScanMostValues && geo_num_less_equal(x, end); ++count) {
    const BcdWork y = f->at(x);
    if (geo_num_kind(y) == kGeoFinite) {
      // The first finite value sets both ends, since the initial zeros are no samples: for values
      // 5 and 7 the low would otherwise stay 0.
      if (!seen) {
        r.low = r.high = y;
        seen = true;
      } else {
        if (geo_num_less(r.high, y)) r.high = y;
        if (geo_num_less(y, r.low)) r.low = y;
      }
    }
    x = geo_num_add(x, step);
  }
  return r;
}

GeoRange geo_find_domain_interval(SCFunction* f, const GeoRange& interval, const BcdWork& tolerance) {
  DomainBoundaryEvaluator evaluator(tolerance);
  const BcdWork a = interval.low, b = interval.high;
  const BcdWork fa = f->at(a), fb = f->at(b);
  const bool a_defined = defined(fa), b_defined = defined(fb);
  // The interior is not examined in this case, so a gap between two defined ends goes unnoticed.
  if (a_defined && b_defined) return interval;
  GeoBisection s;
  if (a_defined || b_defined) {
    geo_bisect_init(s, f, a, b, &evaluator);
    geo_bisect_run(s);
    const bool m_defined = defined(s.fm);
    // The last midpoint may itself be undefined; then the bracket's end towards a is used instead.
    if (a_defined) return {a, m_defined ? s.m : s.a};
    return {m_defined ? s.m : s.b, b};
  }
  // Neither end: probe for a defined point, then look for the edges on
  // both sides of it.
  const BcdWork step = geo_num_div(geo_num_sub(b, a), kGeoTwenty);
  BcdWork x = a;
  // Probes the 19 inner points of twenty equal parts: on [0, 20] these are 1 to 19. Each is
  // computed from a, so rounding does not build up. A probe must be finite; an infinity is passed
  // over here.
  for (int probe = 1; probe <= 19; ++probe) {
    x = geo_num_add(a, geo_num_mul(geo_num_from_int(probe), step));
    if (geo_num_kind(f->at(x)) == kGeoFinite) break;
  }
  GeoRange r;
  geo_bisect_init(s, f, a, x, &evaluator);
  geo_bisect_run(s);
  // The defined side is now on the right, so the fallback is b, while the search to the right of x
  // falls back to a. The low end must be read before the next init clears the shared record.
  r.low = defined(s.fm) ? s.m : s.b;
  geo_bisect_init(s, f, x, b, &evaluator);
  geo_bisect_run(s);
  r.high = defined(s.fm) ? s.m : s.a;
  return r;
}
