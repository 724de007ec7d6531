// The window of a GeoGraph: its defaults, tick steps, padding and the fit
// that shows the whole curve.
#include "firmware/geometry/numerics/graph/geo_graph.h"

#include "firmware/geometry/numerics/functions/sc_graph_functions.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/numerics/search/geo_search.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/work/num_work.h"

namespace {

// Log10 of a plain number; error values (as for 0 or less) and other
// values pass through as the library leaves them.
BcdWork log10_of(const BcdWork& q) {
  if (geo_num_kind(q) != kGeoFinite) return q;
  BcdWork n = q;
  // The logarithm reports failure through a code; storing it in n as an error value lets callers
  // go on computing and test the kind later.
  if (const uint16_t code = num_work_log(&n)) num_work_set_error(&n, code);
  return n;
}

// A range narrower than twice the margin grows by the margin each side.
void widen_flat(GeoRange* r) {
  // A constant curve has low equal to high; without this its range would be too narrow for
  // geo_graph_fit_to_contents to accept.
  if (geo_num_less(geo_num_sub(r->high, r->low), geo_num_mul(kGeoTwo, kGeoFitMargin))) {
    r->low = geo_num_sub(r->low, kGeoFitMargin);
    r->high = geo_num_add(r->high, kGeoFitMargin);
  }
}

}  // namespace

GeoGraph::GeoGraph()
    : x_min(geo_num_from_int(-10)),
      x_max(geo_num_from_int(10)),
      y_min(geo_num_from_int(-10)),
      y_max(geo_num_from_int(10)),
      options(kGeoShowAxes),
      x_step(geo_num_zero()),
      y_step(geo_num_zero()),
      marker_point{geo_num_zero(), geo_num_zero()},
      marker_parameter(geo_num_zero()),
      sample_step(geo_num_zero()),
      pixel_size(geo_num_zero()),
      grid_step(geo_num_zero()) {
  // Must follow the window's initialisation, from which it derives x_step, y_step and sample_step;
  // the zeros given to those three above do not survive it.
  geo_view_recompute_steps(this);
}

BcdWork GeoGraph::x_at(const BcdWork& t) { return t; }
BcdWork GeoGraph::y_at(const BcdWork& t) { return t; }

void GeoGraph::set_x_range(const GeoRange& range) {
  x_min = range.low;
  x_max = range.high;
  geo_view_recompute_steps(this);
}

// The factor applies to the whole width about the centre: 0..10 becomes -1.5..11.5.
void GeoGraph::pad_x_range(GeoRange* range) { geo_range_scale(kGeoPadFactor, *range, range); }
void GeoGraph::pad_y_range(GeoRange* range) { geo_range_scale(kGeoPadFactor, *range, range); }

// Samples x and y separately over the same parameter range, so the two results together form a box
// around the sampled points. Being virtual calls, x_at and y_at give the derived graph's curve
// here.
void GeoGraph::fit_window(GeoRange* x, GeoRange* y) {
  SCGraphX fx(this);
  SCGraphY fy(this);
  const GeoRange parameters = parameter_range();
  *x = geo_graph_sampled_range(&fx, parameters);
  *y = geo_graph_sampled_range(&fy, parameters);
  widen_flat(x);
  widen_flat(y);
}

GeoRange geo_graph_sampled_range(SCFunction* f, const GeoRange& over) {
  GeoRange r = geo_sample_min_max(f, over, geo_num_zero());  // forty steps
  const GeoRange limits{geo_num_neg(kGeoFitLimit), kGeoFitLimit};
  geo_range_intersect(r, &r, limits);
  return r;
}

// Taking the power of ten from a quarter of the width puts width / p between 4 and 40. Width 20:
// the quarter is 5, p is 1, the quotient is above 10, so the step is 5 and four steps fit. Width 8
// gives step 2, width 4 gives step 1.
BcdWork geo_nice_step(const BcdWork& low, const BcdWork& high) {
  const BcdWork w = geo_num_sub(high, low);
  BcdWork n = log10_of(geo_num_mul(w, kGeoQuarter));
  n = geo_num_floor_finite(n);
  const BcdWork p = geo_num_pow(n, kGeoTen);  // 10 itself when n is no number
  // The small deduction keeps a quotient that rounding left just above 10 or 5 in the lower case:
  // width 10 gives step 2, not 5.
  const BcdWork r = geo_num_sub(geo_num_div(w, p), kGeoZeroTolerance);
  if (geo_num_less(kGeoTen, r)) return geo_num_mul(kGeoFive, p);
  if (geo_num_less(kGeoFive, r)) return geo_num_mul(kGeoTwo, p);
  return p;
}

void geo_view_recompute_steps(GeoGraph* graph) {
  graph->x_step = geo_nice_step(graph->x_min, graph->x_max);
  graph->y_step = geo_nice_step(graph->y_min, graph->y_max);
  // For the default window of -10..10 the x step is 5, so sample_step becomes 0.5. The next line
  // replaces a step too close to zero for a walk to advance by.
  graph->sample_step = geo_num_mul(graph->x_step, kGeoTenth);
  if (geo_num_less(graph->sample_step, kGeoZeroTolerance)) graph->sample_step = kGeoTenth;
}

void geo_graph_fit_to_contents(GeoGraph* graph) {
  GeoRange x{geo_num_zero(), kGeoOne}, y{geo_num_zero(), kGeoOne};
  graph->fit_window(&x, &y);
  // Both ranges are checked before anything is stored, so a rejected proposal leaves window and
  // steps untouched.
  if (!geo_range_usable(x) || !geo_range_usable(y)) return;
  graph->pad_x_range(&x);
  graph->pad_y_range(&y);
  graph->x_min = x.low;
  graph->x_max = x.high;
  // The y step computed here still belongs to the old y window; the second call, after y_max is
  // stored, brings it up to date.
  geo_view_recompute_steps(graph);
  graph->y_min = y.low;
  graph->y_max = y.high;
  geo_view_recompute_steps(graph);
}
