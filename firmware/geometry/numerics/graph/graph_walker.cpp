/*
 * Traces a graph from triples of neighbouring samples, drawing one piece at a time. The parameters
 * and coordinates sit in the parallel arrays points, xs and ys, which copy_point and set_point
 * change together. classify judges from a triple whether the step suits the curve, and near_view
 * whether the triple comes near the clip rectangle. trace_piece looks for a break, draws either
 * the first half of the triple or the parts around the break, and leaves in mode how the next
 * triple begins.
 */
#include "firmware/geometry/numerics/graph/graph_walker.h"

#include "firmware/geometry/numerics/clip/geo_clip.h"
#include "firmware/geometry/numerics/draw/geo_draw_lines.h"
#include "firmware/geometry/numerics/graph/pixel_path_cache.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/kernel/geo_visibility.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {

// |v1 - (v0 + v2) / 2|: how far the middle sample lies off the chord.
BcdWork deviation(const BcdWork v[3]) {
  return geo_num_abs(geo_num_sub(v[1], geo_num_mul(geo_num_add(v[0], v[2]), kGeoHalf)));
}

bool plain(const GeoPoint& p) { return graph_point_defined(p); }

}  // namespace

GraphWalker::GraphWalker(const GeoDrawContext& canvas, GeoGraph* g, const GeoRange& interval, const BcdWork& step,
                         const BcdWork& tol)
    : VariableStepWalker(interval.low, interval.high, step, true) {
  init(g, tol);
  // Half a pixel and two and a half pixels in world units: 0.05 and 0.25 at 10 pixels per unit.
  resolution = geo_num_div(kGeoHalf, canvas.scale_x);
  coarse_limit = geo_num_div(kGeoTwoAndHalf, canvas.scale_x);
  clip_rect = canvas.view;
  // Slot 2 is where a restarted triple takes its first sample from. This must come after init,
  // which sets the graph that set_point evaluates.
  set_point(2, interval.low);
}

GraphWalker::GraphWalker(GeoGraph* g, const GeoRange& interval, const BcdWork& step, const BcdWork& tol,
                         const BcdWork& res, const NumRect& clip)
    : VariableStepWalker(interval.low, interval.high, step, true) {
  init(g, tol);
  resolution = res;
  coarse_limit = geo_num_mul(kGeoFive, res);
  clip_rect = clip;
  set_point(2, interval.low);
}

void GraphWalker::init(GeoGraph* g, const BcdWork& tol) {
  for (int k = 0; k < 3; ++k) xs[k] = ys[k] = saved_xs[k] = saved_ys[k] = geo_num_zero();
  geo_rect_clear(&clip_rect);
  graph = g;
  tolerance = tol;
  // The break is searched more finely than the gap left for it: for a tol of 0.01 the search works
  // to 0.003, while draw_around leaves 0.01 on either side.
  search_tolerance = geo_num_mul(kGeoThreeTenths, tol);
  check_x_deviation = g->is_function_graph() == 0 ? 1 : 0;
  x_function = new (std::nothrow) SCGraphX(g);
  y_function = new (std::nothrow) SCGraphY(g);
}

GraphWalker::~GraphWalker() {
  delete x_function;
  delete y_function;
}

// Returns 1 to let the step grow, -1 to refine it and 0 to keep it. With limits of 0.05 and 0.25,
// ys of 0, 0.6 and 1 lie 0.1 off the chord and give 0; a middle value of 0.9 lies 0.4 off and
// gives -1.
int32_t GraphWalker::classify() {
  int defined = 0;
  for (int k = 0; k < 3; ++k) defined += plain(point(k)) ? 1 : 0;
  if (defined == 0) return 1;  // the step may grow over an undefined stretch
  if (defined < 3) return -1;  // refine near the edge of the domain
  BcdWork d = deviation(ys);
  // x can bend on a parametric curve too, so the larger deviation decides.
  if (check_x_deviation) d = geo_num_max(deviation(xs), d);
  if (geo_num_less(d, resolution)) return 1;
  if (geo_num_less(coarse_limit, d)) return -1;
  return 0;
}

void GraphWalker::copy_point(int i, int j) {
  points[j] = points[i];
  xs[j] = xs[i];
  ys[j] = ys[i];
}

void GraphWalker::set_point(int i, const BcdWork& t) {
  points[i] = t;
  xs[i] = graph->x_at(t);
  ys[i] = graph->y_at(t);
}

void GraphWalker::save() {
  VariableStepWalker::save();
  // Keeping the coordinates spares restore from evaluating the graph again.
  for (int k = 0; k < 3; ++k) {
    saved_xs[k] = xs[k];
    saved_ys[k] = ys[k];
  }
}

void GraphWalker::restore() {
  VariableStepWalker::restore();
  for (int k = 0; k < 3; ++k) {
    xs[k] = saved_xs[k];
    ys[k] = saved_ys[k];
  }
}

int32_t GraphWalker::near_view() {
  // A parametric curve is tested by its two chords, a function graph only by the heights of its
  // samples.
  if (check_x_deviation) {
    GeoSegment visible;
    if (geo_clip_segment(geo_segment_from_points(point(0), point(1)), clip_rect, &visible)) return 1;
    return geo_clip_segment(geo_segment_from_points(point(1), point(2)), clip_rect, &visible);
  }
  for (int k = 0; k < 3; ++k)
    if (geo_num_less_equal(clip_rect.bottom, ys[k]) && geo_num_less_equal(ys[k], clip_rect.top)) return 1;
  return 0;
}

bool GraphWalker::find_special_point(BcdWork* t) {
  const GraphBreakContext c{x_function, y_function, search_tolerance};
  if (!check_x_deviation) return find_function_break(c, points, ys, t);
  return find_curve_break(c, points, xs, ys, t);
}

void GraphWalker::trace_piece(const GeoDrawContext& canvas, int colour, PixelPathCache* cache) {
  if (!plain(point(0)) && !plain(point(1)) && !plain(point(2))) return;  // mode stays restart
  BcdWork t;
  // The search covers the whole triple from t0 to t2, so a break in the second half is met before
  // that half is drawn.
  if (find_special_point(&t)) {
    draw_around(canvas, colour, cache, t);
    return;
  }
  draw_piece(canvas, colour, cache, points[0], point(0), points[1], point(1));
  mode = kSlide;  // the next piece starts where this one ended
}

void GraphWalker::draw_piece(const GeoDrawContext& canvas, int colour, PixelPathCache* cache, const BcdWork& ta,
                             const GeoPoint& a_in, const BcdWork& tb, const GeoPoint& b_in) {
  GeoPoint a = a_in, b = b_in;
  // An end that is not finite is replaced by the sample one tolerance inside the piece: for ta 1
  // and tolerance 0.01, the one at 1.01.
  if (!plain(a)) {
    const BcdWork t = geo_num_add(ta, tolerance);
    a = {graph->x_at(t), graph->y_at(t)};
  }
  if (!plain(b)) {
    const BcdWork t = geo_num_sub(tb, tolerance);
    b = {graph->x_at(t), graph->y_at(t)};
  }
  // This test is looser than plain: an end still infinite after the move goes on to the clipping,
  // and only a coordinate of kind kGeoOther drops the piece.
  if (!graph_point_drawable(a) || !graph_point_drawable(b)) return;
  GeoSegment visible;
  if (!geo_clip_segment(geo_segment_from_points(a, b), canvas.view, &visible)) return;
  const GeoPixel p = geo_view_to_pixel(canvas, visible.start);
  const GeoPixel q = geo_view_to_pixel(canvas, visible.end);
  geo_draw_line_px(canvas, p.x, p.y, q.x, q.y, colour);
  // The cache is optional and receives the same clipped pixels that were drawn.
  if (cache) pixcache_add_segment(cache, p, q);
}

void GraphWalker::draw_around(const GeoDrawContext& canvas, int colour, PixelPathCache* cache, const BcdWork& t) {
  const BcdWork before = geo_num_sub(t, tolerance);
  // For samples from 1 to 3, a break at 2 and tolerance 0.01, the pieces are 1 to 1.99 and 2.01 to
  // 3. A break within a tolerance of either end loses the piece on that side, which would
  // otherwise run backwards.
  if (geo_num_less(points[0], before))
    draw_piece(canvas, colour, cache, points[0], point(0), before, {graph->x_at(before), graph->y_at(before)});
  const BcdWork after = geo_num_add(t, tolerance);
  if (geo_num_less(after, points[2]))
    draw_piece(canvas, colour, cache, after, {graph->x_at(after), graph->y_at(after)}, points[2], point(2));
  mode = kRestart;  // the next triple starts at t2: a gap of twice the tolerance
}

bool graph_point_defined(const GeoPoint& p) {
  return geo_num_kind(p.x) == kGeoFinite && geo_num_kind(p.y) == kGeoFinite;
}

bool graph_point_drawable(const GeoPoint& p) {
  return geo_num_kind(p.x) != kGeoOther && geo_num_kind(p.y) != kGeoOther;
}

int32_t graph_segment_meets(const GeoPoint& p, const GeoPoint& q, const NumRect& r) {
  if (!graph_point_drawable(p) || !graph_point_drawable(q)) return 0;
  return geo_segment_meets_rect(p, q, r) ? 1 : 0;
}

// Returns 1 when the point was taken, infinite coordinates included. The first one makes a
// rectangle of that single point and sets started, so the caller must clear started beforehand.
int32_t graph_extent_add(const GeoPoint& p, NumRect* extent, int32_t* started) {
  if (!graph_point_drawable(p)) return 0;
  if (!*started) {
    *extent = geo_rect_from_points(p, p);
    *started = 1;
  } else {
    geo_rect_add_point(extent, p);
  }
  return 1;
}

void graph_extent_add_defined(const GeoPoint& p, NumRect* extent, int32_t* started) {
  // Takes the same points as graph_extent_add, infinite ones too; only the result is dropped.
  graph_extent_add(p, extent, started);
}
