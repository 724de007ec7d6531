// The trace marker of a graph: a point mark with its coordinates, or the
// tangent there with its equation. The label leans into the view.
#include "firmware/geometry/numerics/draw/geo_draw_fills.h"
#include "firmware/geometry/numerics/draw/geo_draw_lines.h"
#include "firmware/geometry/numerics/draw/geo_draw_text.h"
#include "firmware/geometry/numerics/graph/geo_graph_paint.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"

namespace {

// Draws a graph's marker in up to two parts, chosen by the bits of parts: 1 for the mark or
// tangent line, 2 for the text. draw_marker is the gate: it needs the option bit, a placed marker
// and a marker point inside the view, then passes on by kind. Both kinds write their text through
// label, which turns the point into a pixel, picks a position code and asks geo_marker_label_box
// for the box.
constexpr int kLabelMode = 17;

bool marker_inside(const GeoGraph& graph, const GeoDrawContext& canvas) {
  return geo_rect_contains(canvas.view, graph.marker_point) != 0;
}

void mark(const GeoGraph& graph, const GeoDrawContext& canvas) {
  const GeoPixel at = geo_view_to_pixel(canvas, graph.marker_point);
  geo_draw_point_mark(canvas, at.x, at.y, 2, 0, 0, 0);
}

// Drawn when the box touches the canvas's pixel window at all.
void label(const GeoGraph& graph, const GeoDrawContext& canvas, const char* text) {
  const GeoPixel at = geo_view_to_pixel(canvas, graph.marker_point);
  const int code = geo_label_code_auto(canvas, graph.marker_point);
  const CPRect box = geo_marker_label_box(code, at.x, at.y, geo_label_width(text));
  // A partly visible box is enough here, unlike the axis value labels, which need the whole box
  // inside.
  if (box.left <= canvas.window_right && box.right >= canvas.window_left && box.top <= canvas.window_bottom &&
      box.bottom >= canvas.window_top)
    geo_draw_text(text, box, kLabelMode, 0);
}

}  // namespace

void GeoGraph::draw_marker(GeoDrawContext& canvas, int32_t parts) {
  if (!(options & kGeoMarkerEnabled) || !marker_placed() || !marker_inside(*this, canvas)) return;
  // Kinds other than 0 and 1 draw nothing.
  const int kind = (options & kGeoMarkerKindMask) >> kGeoMarkerKindShift;
  if (kind == 0) geo_graph_draw_point_marker(this, canvas, parts);
  if (kind == 1) geo_graph_draw_tangent_marker(this, canvas, parts);
}

void geo_graph_draw_point_marker(GeoGraph* graph, GeoDrawContext& canvas, int32_t parts) {
  if ((parts & 1) && marker_inside(*graph, canvas)) mark(*graph, canvas);
  if (parts & 2) {
    char text[kGeoMarkerTextSize];
    label(*graph, canvas, geo_graph_marker_text(graph, text));
  }
}

void geo_graph_draw_tangent_marker(GeoGraph* graph, GeoDrawContext& canvas, int32_t parts) {
  // The line comes from marker_parameter, while mark and label stand at marker_point, so the two
  // must describe the same place.
  const GeoLine t = geo_graph_tangent(graph, graph->marker_parameter);
  if (parts & 1) {
    geo_draw_line(canvas, t.a, t.b, t.c, 0);
    if (marker_inside(*graph, canvas)) mark(*graph, canvas);
  }
  if (parts & 2) {
    char text[kGeoMarkerTextSize];
    label(*graph, canvas, geo_graph_line_text(t.a, t.b, t.c, text));
  }
}
