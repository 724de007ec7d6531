/*
 * Draws, hit-tests and measures a curve through a GeoGraph it owns, with one older graph kept for
 * undo. A draw either replays the pixel cache or traces the graph again into it, so a change of
 * graph has to rewind the cache, as replace_graph and swap_saved_state do. After save_for_undo
 * both pointers name the same graph until the next replacement, which is why deletions compare
 * them first. Nearest-point and tangent queries move the graph's marker and read its parameter
 * back.
 */
#include "firmware/geometry/model/objects/ggraph.h"

#include <cstring>
#include <new>
#include <utility>

#include "firmware/geometry/model/constructions/construction.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/numerics/draw/geo_draw_marks.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {

bool drawable(const BcdWork& v) { return geo_num_kind(v) != kGeoOther; }

bool near(const BcdWork& a, const BcdWork& b) {
  return geo_num_less(geo_num_abs(geo_num_sub(a, b)), kGeoZeroTolerance);
}

}  // namespace

ggraph::ggraph() : cached_scale(geo_num_zero()), cached_scale2(geo_num_zero()) {
  cached_origin = {geo_num_zero(), geo_num_zero()};
}

ggraph::~ggraph() {
  if (saved_graph != graph) delete saved_graph;
  delete graph;
}

// A graph still shared with saved_graph must survive for undo. With both pointers on A, replacing
// by B keeps A as the saved graph; replacing again by C deletes only B.
void ggraph::replace_graph(GeoGraph* g) {
  if (graph != saved_graph) delete graph;
  graph = g;
  pixcache_rewind(&cache);
}

// The graph is shared, not cloned, so an edit made inside it instead of through replace_graph
// would reach the undo copy too.
void ggraph::save_for_undo() {
  if (saved_graph != graph) delete saved_graph;
  saved_graph = graph;
  gobject::save_state();
}

int32_t ggraph::swap_saved_state() {
  std::swap(graph, saved_graph);
  swap_state();
  change |= gchange::kMoved;
  pixcache_rewind(&cache);
  return 0;
}

gobject* ggraph::duplicate(gob_list* list) {
  if (link) return link;
  auto* copy = static_cast<ggraph*>(new_instance());
  if (!copy) return nullptr;
  copy->replace_graph(graph ? graph->clone() : nullptr);
  return adopt_duplicate(copy, list);
}

// When constraints remain, *out is left untouched, unlike in the base version, which sets it to
// null.
bool ggraph::free_construction(construction** out, bool create) {
  if (constraint_count > 0) return false;
  if (create && out) *out = new (std::nothrow) null_construction(this);
  return true;
}

bool ggraph::bounding_rect(NumRect* out, const GeoDrawContext&) {
  if (class_tag() == 17 || !graph) return false;
  int32_t started = 0;
  geo_graph_window_extent(graph, out, &started);
  return started != 0;
}

// A false answer must be followed by a new trace: the view is stored here already, so the next
// call compares against it and could accept an outdated cache.
bool ggraph::cache_matches_view(const GeoDrawContext& canvas) {
  const GeoPoint origin{canvas.origin_x, canvas.origin_y};
  const bool same = !cache.empty && !force_redraw && geo_num_equal(canvas.scale_x, cached_scale) &&
                    geo_num_equal(canvas.scale_y, cached_scale2) && geo_pt_equal(origin, cached_origin);
  cached_scale = canvas.scale_x;
  cached_scale2 = canvas.scale_y;
  cached_origin = origin;
  return same;
}

void ggraph::draw(GeoDrawContext& canvas, int32_t highlighted) {
  if (!is_defined() || !visible() || !graph) return;
  int32_t width = line_style();
  // Selected curves are drawn wider, except in the view's picture mode.
  if (is_selected() && canvas.mode != 18) width += 2;
  const int32_t colour = highlighted ? geo_alternate_colour(line_colour()) : line_colour();
  // Width and colour are supplied at replay, so selecting or highlighting the curve needs no new
  // trace.
  if (cache_matches_view(canvas)) {
    canvas.line_width = static_cast<uint8_t>(width);
    pixcache_draw(&cache, canvas, colour);
    canvas.line_width = 1;
    return;
  }
  pixcache_rewind(&cache);
  graph->x_min = canvas.view.left;
  graph->x_max = canvas.view.right;
  geo_view_recompute_steps(graph);
  graph->y_min = canvas.view.bottom;
  graph->y_max = canvas.view.top;
  geo_view_recompute_steps(graph);
  canvas.line_width = static_cast<uint8_t>(width);
  geo_graph_draw_curve(graph, canvas, &cache, colour);
  canvas.line_width = 1;
  pixcache_trim(&cache);
}

gobject* ggraph::hit_test(const NumRect& r) {
  if (!graph) return nullptr;
  NumRect valid = r;
  valid.valid = 1;
  return graph->hit_test(valid) ? this : nullptr;
}

void ggraph::draw_highlight(GeoDrawContext& canvas, int32_t mode) {
  if (!is_defined() || !visible() || !graph) return;
  // Five points over the range; 1 when one of them had coordinates.
  auto boxes = [&](const GeoRange& range) {
    const BcdWork quarter = geo_num_mul(geo_num_sub(range.high, range.low), kGeoQuarter);
    if (geo_num_less(geo_num_abs(quarter), kGeoZeroTolerance)) return false;
    bool usable = false;
    BcdWork t = range.low;
    for (int k = 0; k < 5; ++k, t = geo_num_add(t, quarter)) {
      // The last point takes range.high itself, so rounding in the repeated additions cannot push
      // it past the end. A range from 0 to 8 gives 0, 2, 4, 6 and 8.
      const GeoPoint p = point_at(k == 4 ? range.high : t);
      if (!drawable(p.x) || !drawable(p.y)) continue;
      usable = true;
      if (mode)
        geo_clear_box6_at(canvas, p);
      else
        geo_clear_box9_at(canvas, p, is_selected());
    }
    return usable;
  };
  const GeoRange range = graph->parameter_range();
  // A curve defined only between two of the sample points shows no box at first; the five points
  // are then spread over the interval where it is defined.
  if (boxes(range)) return;
  const BcdWork tolerance = geo_num_mul(geo_num_sub(range.high, range.low), kGeoMinWalkFraction);
  boxes(geo_graph_defined_interval(graph, tolerance));
}

GeoPoint ggraph::point_at(const BcdWork& t) const {
  if (!graph) return {geo_num_undefined(), geo_num_undefined()};
  return {graph->x_at(t), graph->y_at(t)};
}

// *t is read before it is written, so the caller must pass in a parameter. Keeping p when it
// already lies there stops a point from drifting under repeated snapping. Without a graph, *t
// stays as it was.
GeoPoint ggraph::nearest_point(const GeoPoint& p, BcdWork* t) const {
  const GeoPoint on = point_at(*t);
  if (near(on.x, p.x) && near(on.y, p.y)) return p;
  const GeoPoint q = const_cast<ggraph*>(this)->nearest_point(p);
  if (graph) *t = graph->marker_parameter;
  return q;
}

GeoPoint ggraph::nearest_point(const GeoPoint& p) {
  if (!graph) return p;
  graph->marker_point = p;
  graph->snap_marker();
  return graph->marker_point;
}

GeoLine ggraph::tangent_line(const GeoPoint& p, BcdWork* t) {
  nearest_point(p, t);
  if (!graph) return {geo_num_zero(), geo_num_zero(), geo_num_zero()};
  GeoLine l = geo_graph_tangent(graph, *t);
  const BcdWork length = geo_pt_length({l.a, l.b});
  // Scales the normal (a, b) to length 1: 3, 4, 10 becomes 0.6, 0.8, 2. A normal of nearly zero
  // length is left alone, as dividing by it would give no usable line.
  if (!geo_num_less(length, kGeoZeroTolerance)) {
    l.a = geo_num_div(l.a, length);
    l.b = geo_num_div(l.b, length);
    l.c = geo_num_div(l.c, length);
  }
  return l;
}

gcurve* ggraph::new_instance() const { return new (std::nothrow) ggraph; }
