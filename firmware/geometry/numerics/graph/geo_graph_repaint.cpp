// The repaint of a GeoGraph and the decorations over its contents: the
// window handed to the canvas, axes, ticks and scale lines.
#include "firmware/geometry/numerics/draw/geo_draw_lines.h"
#include "firmware/geometry/numerics/graph/geo_graph.h"
#include "firmware/geometry/numerics/graph/geo_graph_paint.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/screen/video_memory.h"

namespace {

// Repaints a graph in layers and draws the decorations along its axes. repaint fits the window
// first, because the decorations read canvas.view and the canvas scales. Ticks and scale lines
// share one pattern: a template walks the multiples of a step and calls back to draw and label
// each one. Both walks do nothing unless the step is finite and positive, and each of their loops
// stops after kGeoMostTicks rounds, so a tiny step cannot stall the repaint.
bool steppable(const BcdWork& s) { return geo_num_kind(s) == kGeoFinite && geo_num_less(geo_num_zero(), s); }

// Three pixels in world units along an axis of this scale.
BcdWork tick_length(const BcdWork& scale) { return geo_num_div(kGeoThree, scale); }

// The tick positions of one axis over (lo, hi) with step s, and with
// end_labels the outermost ones labelled; tick(v) and label(v) draw them.
template <class Tick, class Label>
void tick_run(const BcdWork& lo, const BcdWork& hi, const BcdWork& s, bool end_labels, Tick tick, Label label) {
  if (!steppable(s)) return;
  const BcdWork zero = geo_num_zero();
  // With zero strictly inside, the ticks run outward from it, starting one step away. For lo -2.5,
  // hi 3 and s 1 they are 1 and 2, then -1 and -2; 3 is not below hi, so it gets none.
  if (geo_num_less(lo, zero) && geo_num_less(zero, hi)) {
    BcdWork v = s;
    for (int32_t n = 0; geo_num_less(v, hi) && n < kGeoMostTicks; ++n, v = geo_num_add(v, s)) tick(v);
    // The loop leaves v one step past the last tick, so the label goes one step back. A v still
    // equal to s means that no tick was drawn.
    if (end_labels && !geo_num_equal(v, s)) label(geo_num_sub(v, s));
    const BcdWork minus_s = geo_num_neg(s);
    v = minus_s;
    for (int32_t n = 0; geo_num_less(lo, v) && n < kGeoMostTicks; ++n, v = geo_num_sub(v, s)) tick(v);
    if (end_labels && !geo_num_equal(v, minus_s)) label(geo_num_add(v, s));
    return;
  }
  // Zero is not strictly inside, so one upward run covers the window from the first multiple at or
  // above lo. For lo 2.5, hi 6 and s 1, the quotient 2.5 rounds up to 3: the ticks are 3, 4 and 5,
  // and the labels 3 and 5.
  BcdWork start = geo_num_div(lo, s);
  if (geo_num_kind(start) == kGeoFinite) start = geo_num_ceil(start);
  start = geo_num_mul(start, s);
  if (end_labels && !geo_num_is_zero(start)) label(start);
  BcdWork v = start;
  for (int32_t n = 0; geo_num_less(v, hi) && n < kGeoMostTicks; ++n, v = geo_num_add(v, s)) tick(v);
  // A v equal to s would put this label at zero, which is left unlabelled.
  if (end_labels && !geo_num_equal(v, s)) label(geo_num_sub(v, s));
}

// The scale-line positions over (lo, hi): upward from the multiple of s at
// or below lo when s < lo (else from s) while below hi, then downward.
template <class Line>
void scale_line_run(const BcdWork& lo, const BcdWork& hi, const BcdWork& s, Line line) {
  if (!steppable(s)) return;
  // For lo 2.5, hi 5 and s 1 the lines are 2, 3 and 4. Starting at s when lo is not above it keeps
  // zero out of the run.
  BcdWork v = geo_num_less(s, lo) ? geo_num_mul(geo_num_floor_finite(geo_num_div(lo, s)), s) : s;
  for (int32_t n = 0; geo_num_less(v, hi) && n < kGeoMostTicks; ++n, v = geo_num_add(v, s)) line(v);
  const BcdWork minus_s = geo_num_neg(s);
  // The mirror image for negative values: hi -2.5 and s 1 start at -2 and go down. In a window
  // with no negative part, -s is already not above lo and nothing is drawn.
  v = geo_num_less(hi, minus_s) ? geo_num_mul(geo_num_ceil(geo_num_div(hi, s)), s) : minus_s;
  for (int32_t n = 0; geo_num_less(lo, v) && n < kGeoMostTicks; ++n, v = geo_num_sub(v, s)) line(v);
}

void draw(const GeoDrawContext& canvas, const GeoPoint& a, const GeoPoint& b, int colour) {
  geo_draw_segment(canvas, {a, b}, colour);
}

void note(GeoTickLog* log, bool labelled, int axis, const BcdWork& v) {
  if (!log) return;
  int32_t& n = labelled ? log->labels[axis] : log->ticks[axis];
  BcdWork* values = labelled ? log->label_values[axis] : log->tick_values[axis];
  // Only the first kGeoTickLogSize values are kept, but n is a reference into the log and goes on
  // counting.
  if (n < kGeoTickLogSize) values[n] = v;
  ++n;
}

}  // namespace

void GeoGraph::draw_overlay(GeoDrawContext& canvas) {
  // The grid is drawn before the axes and scale lines, so the black lines lie over the cyan ones.
  const int grid = (options & kGeoGridKindMask) >> kGeoGridKindShift;
  if (grid == 1) geo_graph_draw_dot_grid(this, canvas);
  if (grid == 2) geo_graph_draw_line_grid(this, canvas);
  if (options & kGeoShowAxes) geo_graph_draw_axes(this, canvas);
  if (options & kGeoShowScaleLines) geo_graph_draw_scale_lines(this, canvas);
}

void GeoGraph::repaint(GeoDrawContext& canvas) {
  geo_graph_apply_window(this, canvas);
  disp_fill_rows(0, kWhite);
  draw_backdrop(canvas);
  draw_underlay(canvas);
  // The qualified name runs this class's own draw_overlay even if a derived class overrides it.
  GeoGraph::draw_overlay(canvas);
  // The 3 asks for both marker parts. The contents come last and so lie over the marker.
  draw_marker(canvas, 3);
  draw_contents(canvas);
}

void geo_graph_apply_window(GeoGraph* graph, GeoDrawContext& canvas) {
  NumRect r{graph->x_min, graph->x_max, graph->y_max, graph->y_min, 1};
  geo_rect_ensure_extent(&r);
  if (graph->options & kGeoWindowFitMode)
    geo_view_show_rect(&canvas, r);
  else
    geo_view_fill_rect(r, &canvas);
  // Fitting can change the ranges, so the graph takes back what the canvas really shows.
  graph->x_min = canvas.view.left;
  graph->x_max = canvas.view.right;
  graph->y_max = canvas.view.top;
  graph->y_min = canvas.view.bottom;
}

void geo_graph_draw_axes(GeoGraph* graph, GeoDrawContext& canvas) {
  canvas.line_width = 1;
  const NumRect& w = canvas.view;
  const BcdWork zero = geo_num_zero();
  draw(canvas, {w.left, zero}, {w.right, zero}, 0);
  draw(canvas, {zero, w.top}, {zero, w.bottom}, 0);
  geo_graph_draw_ticks(graph, canvas);
}

void geo_graph_draw_ticks(GeoGraph* graph, GeoDrawContext& canvas, GeoTickLog* log) {
  if (log) *log = {};
  const NumRect& w = canvas.view;
  const bool end_labels = (graph->options & kGeoEndLabels) != 0;
  const BcdWork zero = geo_num_zero();
  // y ticks run left from the y axis, x ticks down from the x axis.
  const BcdWork lx = geo_num_neg(tick_length(canvas.scale_x));
  // At scales of 10 and 20 pixels per unit, lx is -0.3 and ly -0.15: three pixels each. They also
  // anchor the labels, which therefore begin at the tick's outer end.
  const BcdWork ly = geo_num_neg(tick_length(canvas.scale_y));
  tick_run(
      w.bottom, w.top, graph->y_step, end_labels,
      [&](const BcdWork& v) {
        note(log, false, 0, v);
        draw(canvas, {lx, v}, {zero, v}, 0);
      },
      [&](const BcdWork& v) {
        // Noted before the label is tried, so the log also holds labels refused for not fitting
        // the window.
        note(log, true, 0, v);
        geo_graph_label_y_tick(canvas, v, lx);
      });
  tick_run(
      w.left, w.right, graph->x_step, end_labels,
      [&](const BcdWork& v) {
        note(log, false, 1, v);
        draw(canvas, {v, ly}, {v, zero}, 0);
      },
      [&](const BcdWork& v) {
        note(log, true, 1, v);
        geo_graph_label_x_tick(canvas, v, ly);
      });
}

void geo_graph_draw_scale_lines(GeoGraph* graph, GeoDrawContext& canvas) {
  const NumRect& w = canvas.view;
  const bool end_labels = (graph->options & kGeoEndLabels) != 0;
  scale_line_run(w.bottom, w.top, graph->y_step, [&](const BcdWork& v) {
    draw(canvas, {w.left, v}, {w.right, v}, 0);
    if (end_labels) geo_graph_label_y_tick(canvas, v, w.left);
  });
  scale_line_run(w.left, w.right, graph->x_step, [&](const BcdWork& v) {
    draw(canvas, {v, w.bottom}, {v, w.top}, 0);
    if (end_labels) geo_graph_label_x_tick(canvas, v, w.bottom);
  });
}
