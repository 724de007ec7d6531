#pragma once
// Searches over an interval of a function: the state records and loops of
// a bisection and of a golden-section search, each step decided by an
// evaluator object; a scan for the smallest and largest value; and the
// narrowing of an interval to where a function is defined. The records live
// on the caller's stack and own nothing; nothing here waits for a key.
#include <cstdint>

#include "firmware/geometry/numerics/functions/sc_function.h"
#include "firmware/geometry/numerics/linalg/geo_linalg.h"

class BisectionEvaluator;
class GoldenSectionEvaluator;

struct GeoBisection {
  BcdWork a, m, b;
  BcdWork fa, fm, fb;
  BcdWork ga, gm, gb;  // the second function, with has_second only
  SCFunction* second;
  uint8_t has_second;
  SCFunction* function;
  BisectionEvaluator* evaluator;
};

struct GeoGoldenSection {
  BcdWork a, x1, x2, b;
  BcdWork fa, fx1, fx2, fb;
  SCFunction* function;
  GoldenSectionEvaluator* evaluator;
};

// What a decide answers: go on (having written the side to keep), stop
// with success, stop with failure.
constexpr int32_t kGeoSearchGoOn = 0;
constexpr int32_t kGeoSearchFailed = 1;
constexpr int32_t kGeoSearchFound = 2;

// A bisection keeps [a, m] for side 0, [m, b] for any other side.
class BisectionEvaluator {
 public:
  virtual ~BisectionEvaluator() = default;
  virtual int32_t decide(GeoBisection& state, int32_t& side) = 0;
};

// A golden section keeps [a, x2] for side 0, [x1, b] for any other side.
class GoldenSectionEvaluator {
 public:
  virtual ~GoldenSectionEvaluator() = default;
  virtual int32_t decide(GeoGoldenSection& state, int32_t& side) = 0;
};

// The steps a loop takes before it gives up with kGeoSearchFailed, should
// its evaluator never stop it (a zero tolerance, or an interval that 15
// digits cannot halve further).
constexpr int kGeoSearchMostSteps = 200;

void geo_bisect_init(GeoBisection& s, SCFunction* f, const BcdWork& a, const BcdWork& b, BisectionEvaluator* evaluator);
void geo_bisect_init_values(GeoBisection& s, const BcdWork& a, const BcdWork& b, const BcdWork& fa, const BcdWork& fb,
                            SCFunction* f, BisectionEvaluator* evaluator);
void geo_bisect_init_pair(GeoBisection& s, const BcdWork& a, const BcdWork& b, const BcdWork& fa, const BcdWork& fb,
                          const BcdWork& ga, const BcdWork& gb, SCFunction* f, SCFunction* g,
                          BisectionEvaluator* evaluator);
// The evaluator's stopping answer (1 after kGeoSearchMostSteps steps).
int32_t geo_bisect_run(GeoBisection& s);

void geo_golden_init(GeoGoldenSection& s, SCFunction* f, const BcdWork& a, const BcdWork& b,
                     GoldenSectionEvaluator* evaluator);
void geo_golden_init_bracket(GeoGoldenSection& s, const BcdWork& a, const BcdWork& x1, const BcdWork& b, SCFunction* f,
                             GoldenSectionEvaluator* evaluator);
void geo_golden_init_values(GeoGoldenSection& s, const BcdWork& a, const BcdWork& x1, const BcdWork& b,
                            const BcdWork& fa, const BcdWork& fx1, const BcdWork& fb, SCFunction* f,
                            GoldenSectionEvaluator* evaluator);
int32_t geo_golden_run(GeoGoldenSection& s);

// The smallest and largest finite value at a, a + step, ... up to b (with a
// 1E-10 allowance); a step below 1E-10 means forty steps. {0, 0} when no
// finite value was met. At most kGeoScanMostValues evaluations.
constexpr int32_t kGeoScanMostValues = 100001;
GeoRange geo_sample_min_max(SCFunction* f, const GeoRange& interval, const BcdWork& step);
// The part of the interval on which f is defined, to within the tolerance.
GeoRange geo_find_domain_interval(SCFunction* f, const GeoRange& interval, const BcdWork& tolerance);
