// Where a traced curve breaks between its samples t0 < t1 < t2, so that the
// tracer leaves a gap there instead of joining across: a boundary of the
// domain, an infinite end, an asymptote that the values jump across
// (two-sided) or run off along (one-sided), and, for a parametric curve, a
// reversal of direction.
#include "firmware/geometry/numerics/functions/geo_evaluators.h"
#include "firmware/geometry/numerics/graph/graph_walker.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/numerics/search/geo_search.h"

namespace {

bool drawable(const BcdWork& v) { return geo_num_kind(v) != kGeoOther; }
bool infinite(const BcdWork& v) {
  const int k = geo_num_kind(v);
  return k == kGeoPlusInf || k == kGeoMinusInf;
}

// The bisection over [t0, t2] for a jump across a pole in one coordinate.
bool two_sided(const GraphBreakContext& c, SCFunction* f, const BcdWork t[3], const BcdWork v[3], BcdWork* at) {
  const int32_t s = geo_num_less(v[0], v[2]) ? 1 : -1;
  TwoSidedAsymptoteEvaluator e(geo_num_sub(v[2], v[1]), c.tolerance, s);
  GeoBisection b;
  geo_bisect_init_values(b, t[0], t[2], v[0], v[2], f, &e);
  if (geo_bisect_run(b) != kGeoSearchFound) return false;
  *at = b.m;
  return true;
}

}  // namespace

GraphSlopeJump graph_slope_jump(const BcdWork t[3], const BcdWork v[3]) {
  const BcdWork s1 = geo_num_div(geo_num_sub(v[1], v[0]), geo_num_sub(t[1], t[0]));
  const BcdWork s2 = geo_num_div(geo_num_sub(v[2], v[1]), geo_num_sub(t[2], t[1]));
  const BcdWork j = geo_num_mul(geo_num_sub(s2, s1), kGeoHalf);
  GraphSlopeJump jump{false, geo_num_abs(j), geo_num_less(j, geo_num_zero()) ? 1 : -1};
  // Asked the positive way round, so that values without an order (an
  // undefined sample) never make a jump.
  jump.found = geo_num_less_equal(kGeoTen, jump.size) && geo_num_less_equal(geo_num_mul(s1, s2), geo_num_zero());
  return jump;
}

bool graph_turns_back(const BcdWork x[3], const BcdWork y[3]) {
  const BcdWork along_x = geo_num_mul(geo_num_sub(x[1], x[0]), geo_num_sub(x[2], x[1]));
  const BcdWork along_y = geo_num_mul(geo_num_sub(y[1], y[0]), geo_num_sub(y[2], y[1]));
  return geo_num_less(geo_num_add(along_x, along_y), geo_num_zero()) != 0;
}

bool find_function_break(const GraphBreakContext& c, const BcdWork t[3], const BcdWork y[3], BcdWork* at) {
  if (drawable(y[0]) != drawable(y[2])) {
    DomainBoundaryEvaluator e(c.tolerance);
    GeoBisection b;
    geo_bisect_init_values(b, t[0], t[2], y[0], y[2], c.y_function, &e);
    if (geo_bisect_run(b) != kGeoSearchFound) return false;
    *at = b.m;
    return true;
  }
  const GraphSlopeJump jump = graph_slope_jump(t, y);
  if (!jump.found) return false;
  if (infinite(y[0])) return *at = t[0], true;
  if (infinite(y[2])) return *at = t[2], true;
  if (two_sided(c, c.y_function, t, y, at)) return true;
  OneSidedAsymptoteEvaluator e(c.tolerance, jump.size, jump.direction);
  GeoGoldenSection g;
  geo_golden_init_values(g, t[0], t[1], t[2], y[0], y[1], y[2], c.y_function, &e);
  if (geo_golden_run(g) != kGeoSearchFound) return false;
  *at = g.x1;
  return true;
}

bool find_curve_break(const GraphBreakContext& c, const BcdWork t[3], const BcdWork x[3], const BcdWork y[3],
                      BcdWork* at) {
  const bool first = graph_point_defined({x[0], y[0]}), last = graph_point_defined({x[2], y[2]});
  if (first != last) {
    GeometricDomainBoundaryEvaluator e(c.tolerance);
    GeoBisection b;
    geo_bisect_init_pair(b, t[0], t[2], x[0], x[2], y[0], y[2], c.x_function, c.y_function, &e);
    if (geo_bisect_run(b) != kGeoSearchFound) return false;
    *at = b.m;
    return true;
  }
  if (!graph_turns_back(x, y)) return false;
  if (infinite(x[2]) || infinite(y[2])) return *at = t[2], true;
  return two_sided(c, c.x_function, t, x, at) || two_sided(c, c.y_function, t, y, at);
}
