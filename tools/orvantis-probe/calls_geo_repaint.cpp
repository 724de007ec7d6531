// A graph's repaint as `orvantis-probe geo` calls: the whole repaint and
// each of its steps on `ctx` (axes, ticks, scale lines, grids, marker),
// value labels and their texts; `graph_set` changes a kept graph's options
// and grid step.
#include <string>

#include "firmware/geometry/numerics/graph/geo_graph.h"
#include "firmware/geometry/numerics/graph/geo_graph_paint.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "tools/orvantis-probe/calc_num_text.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/geo_probe_context.h"
#include "tools/orvantis-probe/geo_probe_functions.h"
#include "tools/orvantis-probe/geo_probe_objects.h"

namespace {

using GraphStep = void (*)(GeoGraph*, GeoDrawContext&);

// `OP @G ctx`: one step on the context; prints 0 and the evaluations.
template <GraphStep step>
bool graph_step(GeoArgs& a) {
  GeoGraph* g;
  // All arguments are settled before the step runs, so a malformed call draws nothing.
  if (!geo_probe_graph_arg(a, g) || !geo_probe_ctx_arg(a) || !a.end()) return false;
  // The counter is global and other calls add to it, so it is cleared right before the step;
  // `evals=` then covers this step alone.
  probe_function_evaluations = 0;
  step(g, geo_probe_context());
  a.result_int(0);
  a.out_int("evals", probe_function_evaluations);
  return true;
}

// Member functions do not fit the GraphStep pointer type that graph_step takes as its template
// argument, so repaint and draw_overlay get these free-function wrappers.
void repaint(GeoGraph* g, GeoDrawContext& c) { g->repaint(c); }
void overlay(GeoGraph* g, GeoDrawContext& c) { g->draw_overlay(c); }

std::string values(GeoArgs& a, const BcdWork* v, int32_t n) {
  std::string out;
  // Stops at the smaller of `n` and kGeoTickLogSize, so a count above the log's size prints only
  // the first kGeoTickLogSize values.
  for (int32_t i = 0; i < n && i < kGeoTickLogSize; ++i) out += (i ? "," : "") + a.number_text(v[i]);
  return out.empty() ? "-" : out;
}

bool draw_ticks(GeoArgs& a) {
  GeoGraph* g;
  if (!geo_probe_graph_arg(a, g) || !geo_probe_ctx_arg(a) || !a.end()) return false;
  // The tick step has its own handler because it fills a log, which the two-parameter GraphStep
  // form has no room for.
  GeoTickLog log;
  geo_graph_draw_ticks(g, geo_probe_context(), &log);
  // In every array of the log index 0 belongs to the y axis and index 1 to the x axis, so y is
  // printed first.
  a.result_plain("y=" + values(a, log.tick_values[0], log.ticks[0]) +
                 " x=" + values(a, log.tick_values[1], log.ticks[1]) +
                 " ylabels=" + values(a, log.label_values[0], log.labels[0]) +
                 " xlabels=" + values(a, log.label_values[1], log.labels[1]));
  return true;
}

bool draw_marker(GeoArgs& a) {
  GeoGraph* g;
  int32_t parts;
  if (!geo_probe_graph_arg(a, g) || !geo_probe_ctx_arg(a) || !a.integer(parts) || !a.end()) return false;
  g->draw_marker(geo_probe_context(), parts);
  a.result_int(0);
  return true;
}

bool apply_window(GeoArgs& a) {
  GeoGraph* g;
  if (!geo_probe_graph_arg(a, g) || !geo_probe_ctx_arg(a) || !a.end()) return false;
  geo_graph_apply_window(g, geo_probe_context());
  // The limits are read back from the graph after the call, so the output shows what the graph
  // holds now.
  a.result_plain("x=" + a.number_text(g->x_min) + "," + a.number_text(g->x_max) + " y=" + a.number_text(g->y_min) +
                 "," + a.number_text(g->y_max));
  return true;
}

// `OP ctx VALUE ANCHOR`: the box and whether it was drawn.
template <CPRect (*label)(GeoDrawContext&, const BcdWork&, const BcdWork&)>
bool tick_label(GeoArgs& a) {
  // One body serves both axes; the label function is a template argument, and the anchor is an x
  // for y ticks and a y for x ticks.
  BcdWork value, anchor;
  if (!geo_probe_ctx_arg(a) || !a.number(value) || !a.number(anchor) || !a.end()) return false;
  const GeoDrawContext& c = geo_probe_context();
  const CPRect b = label(geo_probe_context(), value, anchor);
  // `drawn=` is worked out here from the returned box, not reported by the label function.
  // Touching an edge counts as inside: with window_left at 10, a box starting at 10 can give 1 and
  // one starting at 9 gives 0.
  const bool inside =
      b.left >= c.window_left && b.right <= c.window_right && b.top >= c.window_top && b.bottom <= c.window_bottom;
  a.result_plain(std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.right) + "," +
                 std::to_string(b.bottom));
  a.out_int("drawn", inside ? 1 : 0);
  return true;
}

bool value_text(GeoArgs& a) {
  BcdWork v;
  int32_t digits;
  if (!a.number(v) || !a.integer(digits) || !a.end()) return false;
  // The caller supplies the buffer, so it has to stay alive until result_text has taken the text.
  char text[kGeoNumTextSize];
  a.result_text(geo_graph_value_text(text, v, digits));
  return true;
}

bool tidy(GeoArgs& a) {
  char* text;
  // Asks for kGeoNumTextSize, the same size constant that value_text uses for its buffer.
  if (!a.text(text, kGeoNumTextSize) || !a.end()) return false;
  // The text is edited in place and nothing is returned, so the same pointer is printed
  // afterwards.
  geo_label_tidy(text);
  a.result_text(text);
  return true;
}

bool marker_text(GeoArgs& a) {
  GeoGraph* g;
  if (!geo_probe_graph_arg(a, g) || !a.end()) return false;
  // Marker and line texts use kGeoMarkerTextSize, not the kGeoNumTextSize of a single value.
  char text[kGeoMarkerTextSize];
  a.result_text(geo_graph_marker_text(g, text));
  return true;
}

bool line_text(GeoArgs& a) {
  BcdWork v[3];
  if (!a.triple(v) || !a.end()) return false;
  char text[kGeoMarkerTextSize];
  a.result_text(geo_graph_line_text(v[0], v[1], v[2], text));
  return true;
}

bool label_box(GeoArgs& a) {
  int32_t code, px, py, w;
  // Four separate integers divided by spaces, not one comma list.
  if (!a.integer(code) || !a.integer(px) || !a.integer(py) || !a.integer(w) || !a.end()) return false;
  const CPRect b = geo_marker_label_box(code, px, py, w);
  a.result_plain(std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.right) + "," +
                 std::to_string(b.bottom));
  return true;
}

// `graph_set @G options N`, `graph_set @G grid_step X`, `graph_set @G
// marker X,Y` (the marker placed there).
bool graph_set(GeoArgs& a) {
  GeoGraph* g;
  std::string what;
  // The word is read first because it decides what kind of value follows.
  if (!geo_probe_graph_arg(a, g) || !a.word(what)) return false;
  if (what == "options") {
    int32_t v;
    // `options` is a 16-bit field, so larger values are refused: 65536 would be stored as 0 and
    // clear every option.
    if (!a.integer(v) || v < 0 || v > 0xFFFF || !a.end()) return false;
    g->options = static_cast<uint16_t>(v);
  } else if (what == "grid_step") {
    if (!a.number(g->grid_step) || !a.end()) return false;
  } else if (what == "marker") {
    BcdWork p[2];
    if (!a.point(p) || !a.end()) return false;
    g->marker_point = {p[0], p[1]};
    // Storing the point alone is not enough; the graph keeps a separate placed state, and both are
    // set together here.
    g->set_marker_placed(true);
  } else {
    // An unknown word fails the call and leaves the graph as it was.
    return false;
  }
  a.result_int(0);
  return true;
}

// Each `graph_step<...>` is its own function made at compile time, so it can be registered like a
// handwritten handler. A new step with the GraphStep signature needs only one more line here.
GeoCallRegister r1("repaint", graph_step<repaint>, "@G ctx (prints evals=)");
GeoCallRegister r2("draw_overlay", graph_step<overlay>, "@G ctx");
GeoCallRegister r3("geo_graph_draw_axes", graph_step<geo_graph_draw_axes>, "@G ctx");
GeoCallRegister r4("geo_graph_draw_ticks", draw_ticks, "@G ctx (prints y= x= ylabels= xlabels=)");
GeoCallRegister r5("geo_graph_draw_scale_lines", graph_step<geo_graph_draw_scale_lines>, "@G ctx");
GeoCallRegister r6("geo_graph_draw_dot_grid", graph_step<geo_graph_draw_dot_grid>, "@G ctx");
GeoCallRegister r7("geo_graph_draw_line_grid", graph_step<geo_graph_draw_line_grid>, "@G ctx");
GeoCallRegister r8("draw_marker", draw_marker, "@G ctx PARTS");
GeoCallRegister r9("geo_graph_apply_window", apply_window, "@G ctx (prints x= y=)");
// Both label calls share tick_label; only the template argument and the meaning of the anchor
// differ.
GeoCallRegister r10("geo_graph_label_y_tick", tick_label<geo_graph_label_y_tick>, "ctx VALUE ANCHOR_X (prints drawn=)");
GeoCallRegister r11("geo_graph_label_x_tick", tick_label<geo_graph_label_x_tick>, "ctx VALUE ANCHOR_Y (prints drawn=)");
GeoCallRegister r12("geo_graph_value_text", value_text, "VALUE DIGITS");
GeoCallRegister r13("geo_label_tidy", tidy, "\"TEXT\"");
GeoCallRegister r14("geo_graph_marker_text", marker_text, "@G");
GeoCallRegister r15("geo_graph_line_text", line_text, "A,B,C");
GeoCallRegister r16("geo_marker_label_box", label_box, "CODE PX PY W");
GeoCallRegister r17("graph_set", graph_set, "@G options N | grid_step X | marker X,Y");

}  // namespace
