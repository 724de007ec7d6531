// The curve operations of a GeoGraph: drawing, hit test and extents by
// tracing, the domain, root, extremum and nearest-point searches, the
// marker and the tangent. Walkers, finders and adaptors live on the stack
// for one operation.
#include "firmware/geometry/numerics/finders/geo_finders.h"
#include "firmware/geometry/numerics/functions/sc_graph_functions.h"
#include "firmware/geometry/numerics/graph/geo_graph.h"
#include "firmware/geometry/numerics/graph/graph_walker.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/numerics/search/geo_search.h"

namespace {

BcdWork width_of(const GeoRange& r) { return geo_num_sub(r.high, r.low); }

GeoPoint curve_point(GeoGraph* graph, const BcdWork& t) { return {graph->x_at(t), graph->y_at(t)}; }

NumRect window_of(const GeoGraph& graph) {
  NumRect r{graph.x_min, graph.x_max, graph.y_max, graph.y_min, 1};
  return r;
}

}  // namespace

// The reciprocal of the canvas scale is a pixel's width in world units: a scale of 8 gives 0.125.
// It stays in pixel_size, where a later hit_test finds it, so drawing affects how finely hits are
// tested afterwards.
void geo_graph_draw_curve(GeoGraph* graph, const GeoDrawContext& canvas, PixelPathCache* cache, int colour) {
  const BcdWork k = canvas.scale_x;
  graph->pixel_size = geo_num_div(kGeoOne, k);
  const GeoRange parameters = graph->parameter_range();
  graph->sample_step = geo_num_mul(kGeoTwoHundredth, width_of(parameters));
  GraphWalker walker(canvas, graph, parameters, graph->sample_step, geo_num_div(kGeoTwentieth, k));
  if (!walker.ready()) return;
  // A pixel's width can limit the step only where t is x itself. The parameter of a parametric
  // curve is not measured along the x axis, so there the walker keeps its own minimum.
  if (graph->is_function_graph() == 1) walker.min_step = graph->pixel_size;
  while (walker.step()) walker.trace_piece(canvas, colour, cache);
}

void GeoGraph::draw_contents(GeoDrawContext& canvas) { geo_graph_draw_curve(this, canvas, nullptr, 0); }

int32_t GeoGraph::hit_test(const NumRect& r) {
  const BcdWork across = geo_num_sub(r.right, r.left);
  // pixel_size is 0 until the curve has been drawn. Until then the resolution comes from the width
  // of r, and no pixel-sized minimum step is asked for.
  const bool drawn = geo_num_less(geo_num_zero(), pixel_size);
  const BcdWork resolution = drawn ? geo_num_mul(kGeoTenth, pixel_size) : geo_num_mul(kGeoMinWalkFraction, across);
  // Has to be stored before the call below, because geo_graph_hit_walk takes its starting step
  // from the graph. A rectangle 5 wide gives a step of 0.1.
  sample_step = geo_num_mul(kGeoFiftieth, across);
  return geo_graph_hit_walk(this, parameter_range(), resolution, r, is_function_graph() == 1 && drawn);
}

int32_t geo_graph_hit_walk(GeoGraph* graph, const GeoRange& interval, const BcdWork& resolution, const NumRect& r,
                           bool pixel_steps) {
  GraphWalker walker(graph, interval, graph->sample_step, resolution, resolution, r);
  if (!walker.ready()) return 0;
  if (pixel_steps) walker.min_step = graph->pixel_size;
  int32_t hit = 0;
  while (walker.step()) {
    // All three points of the walker's triple must be defined before the piece from the first to
    // the second is tested. Otherwise the walker restarts, so that no segment is assumed across a
    // gap in the curve.
    if (graph_point_defined(walker.point(0)) && graph_point_defined(walker.point(1)) &&
        graph_point_defined(walker.point(2))) {
      if (graph_segment_meets(walker.point(0), walker.point(1), r)) hit = 1;
    } else {
      walker.mode = VariableStepWalker::kRestart;
    }
  }
  return hit;
}

namespace {
bool within(const BcdWork& t, const GeoRange& r) {
  return geo_num_less_equal(r.low, t) && geo_num_less_equal(t, r.high);
}

// Walks the curve over its parameter range and hands `add` both ends of the
// curve and every sample inside the range (the walk's last triples reach
// past its end, its samples lie on both sides of a turn); false once `add`
// refuses a point or nothing could be walked.
template <typename Add>
bool walk_extent(GeoGraph* graph, const GeoRange& parameters, const BcdWork& resolution, Add add) {
  // The starting step is read from the graph, so callers set sample_step first. When the result is
  // false, points already passed to add remain in the caller's extent.
  GraphWalker walker(graph, parameters, graph->sample_step, resolution, resolution, window_of(*graph));
  // Both ends are added explicitly, the low one here and the high one after the loop, because the
  // samples need not fall exactly on them.
  if (!walker.ready() || !add(curve_point(graph, parameters.low))) return false;
  while (walker.step())
    for (int k = 0; k < 3; ++k)
      if (within(walker.points[k], parameters) && !add(walker.point(k))) return false;
  return add(curve_point(graph, parameters.high));
}
}  // namespace

void geo_graph_window_extent(GeoGraph* graph, NumRect* r, int32_t* started) {
  const GeoRange parameters = graph->parameter_range();
  const BcdWork resolution = geo_num_mul(kGeoTenth, geo_num_sub(graph->x_max, graph->x_min));
  graph->sample_step = geo_num_mul(kGeoTenth, width_of(parameters));
  *started = 0;
  // This callback accepts every point, so an undefined one does not stop the walk as it does in
  // curve_extent. The result is ignored because add_vertices must run in either case, extending
  // whatever extent the walk has begun.
  walk_extent(graph, parameters, resolution, [&](const GeoPoint& p) {
    graph_extent_add_defined(p, r, started);
    return true;
  });
  graph->add_vertices(r, started);
}

bool GeoGraph::curve_extent(NumRect* r) {
  const GeoRange parameters = parameter_range();
  // Checked ahead of the walk, so a curve with an undefined start returns false with *r and
  // sample_step unchanged.
  if (!graph_point_defined(curve_point(this, parameters.low))) return false;
  const BcdWork resolution = geo_num_mul(kGeoMinWalkFraction, geo_num_sub(x_max, x_min));
  sample_step = geo_num_mul(kGeoTwentieth, width_of(parameters));
  int32_t started = 0;
  if (!walk_extent(this, parameters, resolution,
                   [&](const GeoPoint& p) { return graph_extent_add(p, r, &started) != 0; }))
    return false;
  if (!started) return false;
  // A curve taller than the window keeps one window height of it.
  const BcdWork height = geo_num_sub(y_max, y_min);
  // Which end is kept depends on where the extent leaves the window. For a window of -10..10, an
  // extent of -5..100 keeps its bottom and becomes -5..15, while -100..5 keeps its top and becomes
  // -15..5. One that reaches both window edges becomes the window's own height range.
  if (geo_num_less(height, geo_num_sub(r->top, r->bottom))) {
    if (geo_num_less(y_min, r->bottom)) {
      r->top = geo_num_add(r->bottom, height);
    } else if (geo_num_less(r->top, y_max)) {
      r->bottom = geo_num_sub(r->top, height);
    } else {
      r->top = y_max;
      r->bottom = y_min;
    }
  }
  return true;
}

GeoRange geo_graph_defined_interval(GeoGraph* graph, const BcdWork& tolerance) {
  const GeoRange parameters = graph->parameter_range();
  SCGraphX fx(graph);
  GeoRange r = geo_find_domain_interval(&fx, parameters, tolerance);
  if (graph->is_function_graph() == 0) {
    SCGraphY fy(graph);
    // A parametric point needs both coordinates, so the two intervals are cut to their overlap: x
    // defined on 0..5 and y on 2..8 leave 2..5.
    geo_range_intersect(r, &r, geo_find_domain_interval(&fy, parameters, tolerance));
  }
  return r;
}

int32_t GeoGraph::find_y_extremum(int32_t sense, BcdWork* t) {
  const GeoRange parameters = parameter_range();
  SCGraphY fy(this);
  // The tolerance is a fraction of the parameter range, so precision follows the scale of the
  // graph. The sense goes to the finder unchanged; the extreme value is dropped, and callers get
  // only the parameter and the status.
  GoldenSectionMinFinder finder(&fy, geo_num_mul(kGeoFinderFraction, width_of(parameters)), parameters, sense);
  BcdWork value;
  return geo_min_search(finder, t, &value);
}

int32_t GeoGraph::find_y_root(BcdWork* t) {
  const GeoRange parameters = parameter_range();
  SCGraphY fy(this);
  // Two tolerances are passed: the first grows with the parameter range, the second is the fixed
  // zero tolerance.
  BisectionRootFinder finder(&fy, geo_num_mul(kGeoFinderFraction, width_of(parameters)), kGeoZeroTolerance, parameters);
  return geo_root_search(finder, t);
}

// Point and parameter are stored together so that they describe the same place on the curve;
// snap_marker keeps the same pairing.
void GeoGraph::place_marker(const BcdWork& t) {
  marker_point = curve_point(this, t);
  set_marker_parameter(t);
  set_marker_placed(true);
}

void GeoGraph::snap_marker() {
  const GeoRange parameters = parameter_range();
  // The distance function holds its own copy of the marker point, so the target stays fixed during
  // the search and marker_point can be overwritten afterwards.
  SCGraphDist distance(this, marker_point);
  GoldenSectionMinFinder finder(&distance, geo_num_mul(kGeoFiftieth, width_of(parameters)), parameters, -1);
  // Starting from the present parameter means that a search which leaves t unwritten keeps the
  // marker's old parameter.
  BcdWork t = marker_parameter, value;
  const int32_t status = geo_min_search(finder, &t, &value);
  marker_point = curve_point(this, t);
  set_marker_parameter(t);
  // The nearest point is an end of the curve: the marker goes there unseen.
  if (status != kGeoSearchFound) set_marker_placed(false);
}

// Turns the direction (dx, dy) a quarter turn to (-dy, dx) and divides by its length to get the
// unit normal. With dx = 3, dy = 4 at the point (1, 2), n is 5, a is -0.8, b is 0.6 and c is -0.4,
// which makes a x + b y + c zero at that point.
GeoLine geo_graph_tangent(GeoGraph* graph, const BcdWork& t) {
  SCGraphX fx(graph);
  SCGraphY fy(graph);
  // The derivatives keep pointers to fx and fy, which must therefore stay alive as long as they
  // are used.
  SCApproximateDerivative ddx(&fx, 1), ddy(&fy, 1);
  const BcdWork dx = ddx.at(t), dy = ddy.at(t);
  const GeoPoint p = curve_point(graph, t);
  const BcdWork n = geo_num_sqrt(geo_num_add(geo_num_mul(dx, dx), geo_num_mul(dy, dy)));
  GeoLine line;
  line.a = geo_num_div(geo_num_neg(dy), n);
  line.b = geo_num_div(dx, n);
  line.c = geo_num_neg(geo_num_add(geo_num_mul(line.a, p.x), geo_num_mul(line.b, p.y)));
  return line;
}
