/*
 * Answers a graph's queries by evaluating its function directly at x, with an undefined value or a
 * zero range in its place when there is no function.
 */
#include "firmware/geometry/numerics/graph/simple_graph.h"

#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

BcdWork SimpleGraph::y_at(const BcdWork& t) { return function ? function->at(t) : geo_num_undefined(); }

void SimpleGraph::fit_window(GeoRange* x, GeoRange* y) {
  *x = x_range();
  if (function)
    *y = geo_graph_sampled_range(function, *x);
  else
    *y = {geo_num_zero(), geo_num_zero()};
}

int32_t SimpleGraph::hit_test(const NumRect& r) {
  const BcdWork across = geo_num_sub(r.right, r.left);
  const bool drawn = geo_num_less(geo_num_zero(), pixel_size);
  // Without a positive pixel_size the resolution comes from the width of r.
  const BcdWork resolution = drawn ? pixel_size : geo_num_mul(kGeoMinWalkFraction, across);
  sample_step = geo_num_mul(kGeoFifth, across);
  return geo_graph_hit_walk(this, {r.left, r.right}, resolution, r, drawn);
}

GeoGraph* SimpleGraph::clone() const {
  SCFunction* copy_function = function ? function->clone() : nullptr;
  if (function && !copy_function) return nullptr;
  auto* copy = new (std::nothrow) SimpleGraph(copy_function);
  if (!copy) {
    // The constructor would have taken over the cloned function; with no graph to own it, it must
    // be deleted here.
    delete copy_function;
    return nullptr;
  }
  copy->x_min = x_min;
  copy->x_max = x_max;
  copy->y_min = y_min;
  copy->y_max = y_max;
  copy->options = options;
  copy->x_step = x_step;
  copy->y_step = y_step;
  copy->marker_point = marker_point;
  copy->marker_parameter = marker_parameter;
  copy->sample_step = sample_step;
  return copy;
}

void SimpleGraph::snap_marker() {
  const BcdWork y = y_at(marker_point.x);
  // Only a finite value can place the marker at this x; an undefined or infinite one goes to the
  // base class.
  if (geo_num_kind(y) != kGeoFinite) {
    GeoGraph::snap_marker();
    return;
  }
  marker_point.y = y;
  set_marker_parameter(marker_point.x);
}
