#pragma once
// GraphWalker traces the curve of a GeoGraph: a step walker over the
// curve's parameter whose step follows the curve's bend in world units
// (half a pixel to two and a half), and which finds where the curve breaks
// (a domain boundary, an asymptote, a reversal) so that no line is drawn
// across. The graph engine builds one on its stack for one trace, to draw,
// hit-test or measure the curve.
#include <cstdint>

#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/functions/sc_graph_functions.h"
#include "firmware/geometry/numerics/graph/geo_graph.h"
#include "firmware/geometry/numerics/walker/geo_walker.h"

struct PixelPathCache;

class GraphWalker : public VariableStepWalker {
 public:
  // From a canvas: resolution half a pixel, coarse limit two and a half,
  // clipped to the canvas's world window.
  GraphWalker(const GeoDrawContext& canvas, GeoGraph* graph, const GeoRange& interval, const BcdWork& step,
              const BcdWork& tolerance);
  // From numbers: coarse limit five resolutions.
  GraphWalker(GeoGraph* graph, const GeoRange& interval, const BcdWork& step, const BcdWork& tolerance,
              const BcdWork& resolution, const NumRect& clip);
  ~GraphWalker() override;
  GraphWalker(const GraphWalker&) = delete;
  GraphWalker& operator=(const GraphWalker&) = delete;

  // 1 over an undefined stretch, -1 at its edge or on a bend above the
  // coarse limit, 1 below the resolution, else 0.
  int32_t classify() override;
  void copy_point(int i, int j) override;
  void set_point(int i, const BcdWork& t) override;
  void save() override;
  void restore() override;
  // Whether the current samples show something of the clip rectangle.
  virtual int32_t near_view();

  // False when an adaptor could not be allocated: nothing may be traced.
  bool ready() const { return x_function && y_function; }
  // Draws the current piece (after a step that answered 1): up to the next
  // sample, or around a break found between the samples.
  void trace_piece(const GeoDrawContext& canvas, int colour, PixelPathCache* cache);
  // A break between t0 and t2: true with its parameter.
  bool find_special_point(BcdWork* t);
  // The segment between two curve points, each end not a plain number
  // first moved inward by the tolerance; clipped, drawn and recorded.
  void draw_piece(const GeoDrawContext& canvas, int colour, PixelPathCache* cache, const BcdWork& ta, const GeoPoint& a,
                  const BcdWork& tb, const GeoPoint& b);
  // The pieces up to t - tolerance and from t + tolerance; restarts after.
  void draw_around(const GeoDrawContext& canvas, int colour, PixelPathCache* cache, const BcdWork& t);

  GeoPoint point(int i) const { return {xs[i], ys[i]}; }

  GeoGraph* graph;
  SCGraphX* x_function;
  SCGraphY* y_function;
  uint32_t check_x_deviation;
  BcdWork search_tolerance;
  BcdWork tolerance;
  NumRect clip_rect;
  BcdWork resolution;
  BcdWork coarse_limit;
  BcdWork xs[3], ys[3];
  BcdWork saved_xs[3], saved_ys[3];

 private:
  void init(GeoGraph* graph, const BcdWork& tolerance);
};

// Both coordinates plain numbers.
bool graph_point_defined(const GeoPoint& p);
// Both coordinates plain numbers or infinities.
bool graph_point_drawable(const GeoPoint& p);
// 1 when both points are drawable and the segment has a point in r.
int32_t graph_segment_meets(const GeoPoint& p, const GeoPoint& q, const NumRect& r);
// Starts the extent at p (started 0) or grows it: 1, or 0 for a point that
// is not drawable (nothing changed).
int32_t graph_extent_add(const GeoPoint& p, NumRect* extent, int32_t* started);
// The same, passing over a point that is not drawable.
void graph_extent_add_defined(const GeoPoint& p, NumRect* extent, int32_t* started);

// A slope that jumps between the two chords of three samples: |j| >= 10
// for j half the change of slope, and the slopes not of one sign.
struct GraphSlopeJump {
  bool found;
  BcdWork size;       // |j|
  int32_t direction;  // +1 when the slope falls, else -1
};
GraphSlopeJump graph_slope_jump(const BcdWork t[3], const BcdWork v[3]);
// The curve through the three points reverses its direction.
bool graph_turns_back(const BcdWork x[3], const BcdWork y[3]);

// What the break searches need: the adaptors and the search tolerance.
struct GraphBreakContext {
  SCFunction* x_function;
  SCFunction* y_function;
  BcdWork tolerance;
};
// A break of y = f(t) between t0 and t2: a domain boundary, an infinite
// end, a two-sided or a one-sided asymptote.
bool find_function_break(const GraphBreakContext& c, const BcdWork t[3], const BcdWork y[3], BcdWork* at);
// A break of a parametric curve: a domain boundary, or where it turns back
// at an infinite end or a two-sided asymptote in x or y.
bool find_curve_break(const GraphBreakContext& c, const BcdWork t[3], const BcdWork x[3], const BcdWork y[3],
                      BcdWork* at);
