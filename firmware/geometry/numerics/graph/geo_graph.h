#pragma once
// GeoGraph, the Geometry graph and view engine: a world window with the
// tick steps of its axes, view options and a trace marker, and a curve
// given as two functions x_at(t), y_at(t) of one parameter. The base
// traces that curve to draw it, hit-test it and measure it, searches it
// for roots, extrema and the point nearest to the marker, and proposes a
// window that shows all of it. A canvas is passed in and never kept; a
// graph owns nothing in the base (the kinds own their function or data).
// Undefined and infinite curve values never stop an operation: sampling
// skips them, traces restart after them.
#include <cstdint>

#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/kernel/geo_point.h"
#include "firmware/geometry/numerics/linalg/geo_linalg.h"
#include "firmware/geometry/numerics/memory/geo_heap.h"

struct PixelPathCache;
class SCFunction;

// The view-option bits of `options`.
enum GeoGraphOption : uint16_t {
  kGeoShowAxes = 1u << 0,
  kGeoShowScaleLines = 1u << 1,
  kGeoGridKindMask = 3u << 2,  // 0 none, 1 dots, 2 lines
  kGeoEndLabels = 1u << 4,
  kGeoWindowFitMode = 1u << 5,
  kGeoMarkerEnabled = 1u << 6,
  kGeoMarkerPlaced = 1u << 7,
  kGeoMarkerKindMask = 3u << 8,  // 0 point and coordinates, 1 tangent and equation
};
constexpr int kGeoGridKindShift = 2;
constexpr int kGeoMarkerKindShift = 8;

class GeoGraph : public GeoHeapObject {
 public:
  // Window -10..10 on both axes, the axes shown, steps recomputed.
  GeoGraph();
  GeoGraph(const GeoGraph&) = default;
  GeoGraph& operator=(const GeoGraph&) = default;

  // The curve: t itself for both coordinates here.
  virtual BcdWork x_at(const BcdWork& t);
  virtual BcdWork y_at(const BcdWork& t);
  virtual GeoRange y_range() const { return {y_min, y_max}; }
  virtual GeoRange x_range() const { return {x_min, x_max}; }
  virtual GeoRange parameter_range() const { return x_range(); }
  // 1 when the curve is y = f(x) with t as x; 0 for a parametric curve.
  virtual int32_t is_function_graph() const { return 1; }
  // 2 with an interior extremum of s x y (s -1 a minimum, +1 a maximum) in
  // *t, 1 with an end of the parameter range.
  virtual int32_t find_y_extremum(int32_t sense, BcdWork* t);
  // 1 when y changes sign nowhere (*t untouched), else the bisection's
  // answer with the root in *t.
  virtual int32_t find_y_root(BcdWork* t);
  // The bounding box of the sampled curve.
  virtual void fit_window(GeoRange* x, GeoRange* y);
  // Widens the range about its centre by 1.3.
  virtual void pad_x_range(GeoRange* range);
  virtual void pad_y_range(GeoRange* range);
  // The decorations: grid, axes with their ticks, scale lines; nothing is
  // cleared first.
  virtual void draw_overlay(GeoDrawContext& canvas);
  virtual void draw_backdrop(GeoDrawContext& /*canvas*/) {}
  virtual void draw_underlay(GeoDrawContext& /*canvas*/) {}
  // The traced curve in colour 0, without a cache.
  virtual void draw_contents(GeoDrawContext& canvas);
  // The whole view: the window fitted to the canvas, the work area white,
  // backdrop, underlay, decorations, marker, contents.
  virtual void repaint(GeoDrawContext& canvas);
  // The trace marker; parts bit 0 its mark (and tangent), bit 1 its label.
  virtual void draw_marker(GeoDrawContext& canvas, int32_t parts);
  // Stores the range and recomputes the steps. The y range has no setter:
  // callers store y_min, y_max and call geo_view_recompute_steps.
  virtual void set_x_range(const GeoRange& range);
  // The marker at the curve point of t, placed.
  virtual void place_marker(const BcdWork& t);
  // 1 when the traced curve passes through r.
  virtual int32_t hit_test(const NumRect& r);
  virtual void set_marker_parameter(const BcdWork& t) { marker_parameter = t; }
  virtual GeoGraph* clone() const = 0;
  // The marker onto the nearest curve point; hidden when that is an end.
  virtual void snap_marker();
  virtual ~GeoGraph() = default;
  // The traced extent, cut to the window's height: false when a point is
  // not drawable (or the start not a plain number).
  virtual bool curve_extent(NumRect* r);
  // Adds the points the curve turns at between samples (a point plot's
  // points) to an extent (started 1 once it holds one); none here.
  virtual void add_vertices(NumRect* /*r*/, int32_t* /*started*/) {}

  bool marker_placed() const { return (options & kGeoMarkerPlaced) != 0; }
  void set_marker_placed(bool placed) {
    options = placed ? (options | kGeoMarkerPlaced) : (options & ~kGeoMarkerPlaced);
  }

  BcdWork x_min, x_max;
  BcdWork y_min, y_max;
  uint16_t options;
  BcdWork x_step, y_step;
  GeoPoint marker_point;
  BcdWork marker_parameter;
  BcdWork sample_step;  // the start step of the last trace
  BcdWork pixel_size;   // a pixel's world width at the last drawing; 0 before
  BcdWork grid_step;    // 0 until the editor sets it
};

// The tick step for a window from low to high: 1, 2 or 5 times a power of
// ten, so that the window holds 2 to 8 steps; 10 for a width of 0 or less.
BcdWork geo_nice_step(const BcdWork& low, const BcdWork& high);
// Both tick steps from the window, and sample_step a tenth of the x step
// (0.1 when that is below 1E-10).
void geo_view_recompute_steps(GeoGraph* graph);
// A window that shows the whole curve, padded; unchanged when the proposal
// is not usable (an end not finite or of 1E7 or more, a width below 1E-10).
void geo_graph_fit_to_contents(GeoGraph* graph);
// Traces the curve onto the canvas in the colour and records the drawn
// segments in the cache (when one is given).
void geo_graph_draw_curve(GeoGraph* graph, const GeoDrawContext& canvas, PixelPathCache* cache, int colour);
// The rectangle of the traced curve's drawable points (started 1 once it
// holds one); for a graph object's bounding box.
void geo_graph_window_extent(GeoGraph* graph, NumRect* r, int32_t* started);
// The part of the parameter range on which the curve is defined, to within
// the tolerance.
GeoRange geo_graph_defined_interval(GeoGraph* graph, const BcdWork& tolerance);
// The tangent at parameter t as a x + b y + c = 0 with (a, b) a unit normal.
GeoLine geo_graph_tangent(GeoGraph* graph, const BcdWork& t);
// The smallest and largest finite value of f at forty steps over the range
// ((0, 0) when none is finite), clamped into -1E5..1E5.
GeoRange geo_graph_sampled_range(SCFunction* f, const GeoRange& over);
// The hit test's walk over the interval from graph->sample_step: 1 when a
// piece between samples that are all defined meets r. pixel_steps: the
// step goes no finer than pixel_size.
int32_t geo_graph_hit_walk(GeoGraph* graph, const GeoRange& interval, const BcdWork& resolution, const NumRect& r,
                           bool pixel_steps);
