#pragma once
// Root and extremum finders of the Geometry graphs: a walk along the
// interval with a step that follows the function's smoothness catches a
// root or an extremum between neighbouring points (a bracket), then a
// bisection or golden-section search narrows it down. Walkers, evaluators
// and search records live on the stack for one call.
#include <cstdint>

#include "firmware/geometry/numerics/linalg/geo_linalg.h"
#include "firmware/geometry/numerics/walker/geo_walker.h"

// A pair of numbers (left, right).
using GeoBracket = GeoRange;

class RootFinder {
 public:
  RootFinder(SCFunction* f, const BcdWork& x_tolerance, const BcdWork& y_tolerance, const GeoRange& interval)
      : function(f), x_tolerance(x_tolerance), y_tolerance(y_tolerance), interval(interval) {}
  virtual ~RootFinder() = default;
  // 2 with the root in *x, or 1 (*x untouched).
  virtual int32_t find(const GeoBracket& bracket, BcdWork* x) = 0;

  SCFunction* function;
  BcdWork x_tolerance, y_tolerance;
  GeoRange interval;
};

class BisectionRootFinder : public RootFinder {
 public:
  using RootFinder::RootFinder;
  int32_t find(const GeoBracket& bracket, BcdWork* x) override;
};

// s -1 looks for a minimum, +1 for a maximum: the largest s x f.
class MinFinder {
 public:
  MinFinder(SCFunction* f, const BcdWork& x_tolerance, const GeoRange& interval, int32_t s)
      : function(f), x_tolerance(x_tolerance), interval(interval), sign(s) {}
  virtual ~MinFinder() = default;
  // 2 with the extremum in *x and *fx, or 1 (outputs untouched).
  virtual int32_t find(const BcdWork& a, const BcdWork& x1, const BcdWork& b, BcdWork* x, BcdWork* fx) = 0;

  SCFunction* function;
  BcdWork x_tolerance;
  GeoRange interval;
  int32_t sign;
};

class GoldenSectionMinFinder : public MinFinder {
 public:
  using MinFinder::MinFinder;
  int32_t find(const BcdWork& a, const BcdWork& x1, const BcdWork& b, BcdWork* x, BcdWork* fx) override;
};

// The walker of the root search: each new triple starts at the previous
// third point.
class RootBracketFinder : public FunctionWalker {
 public:
  RootBracketFinder(SCFunction* f, const GeoRange& interval, const BcdWork& step, const BcdWork& smooth,
                    const BcdWork& rough, const BcdWork& x_tolerance);
  int32_t classify() override;

  BcdWork x_tolerance, smooth, rough;
};

// The walker of the extremum search: each new triple starts at the previous
// middle point (the first holds the lower end twice).
class MinBracketFinder : public FunctionWalker {
 public:
  MinBracketFinder(SCFunction* f, const GeoRange& interval, const BcdWork& step, const BcdWork& smooth,
                   const BcdWork& rough, const BcdWork& x_tolerance, int32_t s);
  int32_t classify() override;

  BcdWork x_tolerance, smooth, rough;
  int32_t sign;
};

// The walks give up after this many steps, should 15 digits not move them
// on (a step lost in the rounding of a large start).
constexpr int32_t kGeoWalkMostSteps = 100000;

int32_t geo_root_search(RootFinder& finder, BcdWork* x);
int32_t geo_root_bracket_search(RootFinder& finder, GeoBracket* bracket);
int32_t geo_walker_root_bracket(RootBracketFinder& walker, GeoBracket* bracket);
// 2 when s x y1 is strictly above both s x y0 and s x y2, else 1.
int32_t geo_walker_peak_test(const MinBracketFinder& walker);
// 2 with an extremum inside the interval, 1 with the better end (the lower
// one on a tie); *x and *fx are written either way.
int32_t geo_min_search(MinFinder& finder, BcdWork* x, BcdWork* fx);
