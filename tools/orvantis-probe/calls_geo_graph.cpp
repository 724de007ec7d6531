// The graph engine as `orvantis-probe geo` calls: `G=test_graph fn:NAME`
// keeps a graph whose y is the test function, `G=test_curve fn:X fn:Y` a
// parametric curve of them, `G=simple_graph fn:NAME` a function graph and
// `D=data_plot X,Y;...` a plot of points; the engine's operations then
// take `@G`.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "firmware/geometry/numerics/datasets/geo_dataset.h"
#include "firmware/geometry/numerics/graph/data_plot.h"
#include "firmware/geometry/numerics/graph/geo_graph.h"
#include "firmware/geometry/numerics/graph/pixel_path_cache.h"
#include "firmware/geometry/numerics/graph/simple_graph.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/storage/letters/letters.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/geo_probe_context.h"
#include "tools/orvantis-probe/geo_probe_functions.h"
#include "tools/orvantis-probe/geo_probe_objects.h"

// The wrapper owns the graph it was given, so a graph handed to geo_probe_keep_graph must not be
// deleted or kept by another owner as well.
GeoProbeGraph::~GeoProbeGraph() { delete graph; }

// The dynamic_cast refuses kept objects of another kind, such as a document object, and leaves
// `out` unset. The pointer returned is borrowed: the wrapper still owns the graph, so callers here
// use it within the call and do not delete it.
bool geo_probe_graph_arg(GeoArgs& a, GeoGraph*& out) {
  GeoProbeObject* o;
  if (!a.object(o)) return false;
  auto* g = dynamic_cast<GeoProbeGraph*>(o);
  if (!g) return false;
  out = g->graph;
  return true;
}

bool geo_probe_keep_graph(GeoArgs& a, GeoGraph* g) {
  // Makers pass the result of a nothrow new or of clone() straight in, so running out of memory
  // arrives here as null and makes the call fail.
  if (!g) return false;
  a.result_object(std::make_shared<GeoProbeGraph>(g), "graph");
  return true;
}

namespace {

// y = f(t) over the window's x range, or the curve (f(t), g(t)).
class ProbeGraph : public GeoGraph {
 public:
  // Without an x function, x_ is filled with a copy of y so that the member has a value; x_at does
  // not read it then, because parametric_ is false and t itself is x. Both functions are held by
  // value, so the graph does not depend on the vector they were parsed into.
  ProbeGraph(const ProbeFunction& y, const ProbeFunction* x) : y_(y), x_(x ? *x : y), parametric_(x != nullptr) {}
  BcdWork x_at(const BcdWork& t) override { return parametric_ ? x_.at(t) : t; }
  BcdWork y_at(const BcdWork& t) override { return y_.at(t); }
  int32_t is_function_graph() const override { return parametric_ ? 0 : 1; }
  // The copy constructor also copies the two functions, so the clone stays usable after the
  // original is gone. Null means there was no memory.
  GeoGraph* clone() const override { return new (std::nothrow) ProbeGraph(*this); }

 private:
  ProbeFunction y_, x_;
  bool parametric_;
};

bool graph_arg(GeoArgs& a, GeoGraph*& out) { return geo_probe_graph_arg(a, out); }

// Takes the pair as low,high without comparing the two, so a reversed range such as 5,1 reaches
// the engine as typed.
bool range_arg(GeoArgs& a, GeoRange& r) {
  BcdWork p[2];
  if (!a.point(p)) return false;
  r = {p[0], p[1]};
  return true;
}

std::string pair_text(GeoArgs& a, const BcdWork& x, const BcdWork& y) {
  return a.number_text(x) + "," + a.number_text(y);
}

bool keep_graph(GeoArgs& a, GeoGraph* g) { return geo_probe_keep_graph(a, g); }

bool test_graph(GeoArgs& a) {
  std::vector<ProbeFunction> f;
  if (!probe_function_arg(a, f) || !a.end()) return false;
  return keep_graph(a, new (std::nothrow) ProbeGraph(f[0], nullptr));
}

// A SimpleGraph of the function (a copy it owns).
bool simple_graph(GeoArgs& a) {
  std::vector<ProbeFunction> f;
  if (!probe_function_arg(a, f) || !a.end()) return false;
  auto* function = new (std::nothrow) ProbeFunction(f[0]);
  if (!function) return false;
  return keep_graph(a, new (std::nothrow) SimpleGraph(function));
}

// A DataPlot of the points x,y;x,y;... at parameters 0, 1, 2, ...
bool data_plot(GeoArgs& a) {
  std::vector<std::vector<BcdWork>> rows;
  if (!a.matrix(rows) || !a.end()) return false;
  // The row count fixes the size of the three sets. For `1,2;3,4;5,6` n is 3, the parameters are
  // 0, 1, 2, the x set gets 1, 3, 5 and the y set 2, 4, 6.
  const auto n = static_cast<uint32_t>(rows.size());
  auto* t = new (std::nothrow) RangeDataSet(geo_num_zero(), geo_num_from_int(1), n);
  auto* x = new (std::nothrow) SimpleDataSet(n);
  auto* y = new (std::nothrow) SimpleDataSet(n);
  auto* plot = new (std::nothrow) DataPlot(t, x, y);
  // Until the plot exists the three sets belong to this function and are deleted here. Once it
  // exists just the plot is deleted on failure, which relies on the plot owning its sets.
  if (!plot) {
    delete t;
    delete x;
    delete y;
    return false;
  }
  // A row that is not exactly a pair, or a value that a set refuses, drops the whole plot; a
  // partly filled one is not kept.
  for (const auto& r : rows)
    if (r.size() != 2 || !x->append(r[0]) || !y->append(r[1])) {
      delete plot;
      return false;
    }
  return keep_graph(a, plot);
}

bool clone(GeoArgs& a) {
  GeoGraph* g;
  if (!graph_arg(a, g) || !a.end()) return false;
  GeoGraph* copy = g->clone();
  // A failed clone is reported as the result `none` and the call succeeds, unlike the makers
  // above, where a null graph makes the call itself fail.
  if (!copy) {
    a.result_plain("none");
    return true;
  }
  return keep_graph(a, copy);
}

bool fit_window(GeoArgs& a) {
  GeoGraph* g;
  if (!graph_arg(a, g) || !a.end()) return false;
  // Both ranges start as 0..1, so a range that fit_window leaves alone prints as 0,1. The graph's
  // own ranges are not printed here; graph_show does that.
  GeoRange x{geo_num_zero(), geo_num_from_int(1)}, y{geo_num_zero(), geo_num_from_int(1)};
  g->fit_window(&x, &y);
  a.result_plain("x=" + pair_text(a, x.low, x.high) + " y=" + pair_text(a, y.low, y.high));
  return true;
}

bool draw_contents(GeoArgs& a) {
  GeoGraph* g;
  if (!graph_arg(a, g) || !geo_probe_ctx_arg(a) || !a.end()) return false;
  g->draw_contents(geo_probe_context());
  a.result_plain("drawn");
  // Prints the shared evaluation counter as it stands after the drawing; this function does not
  // reset it first, whereas object_draw does.
  a.out_int("evals", probe_function_evaluations);
  return true;
}

bool test_curve(GeoArgs& a) {
  std::vector<ProbeFunction> f;
  // The two calls append to the same vector, so f[0] is the x function and f[1] the y function.
  // ProbeGraph takes y first, hence the swapped order in the next statement.
  if (!probe_function_arg(a, f) || !probe_function_arg(a, f) || !a.end()) return false;
  return keep_graph(a, new (std::nothrow) ProbeGraph(f[1], &f[0]));
}

// Shared by the calls that change ranges, so their output has the same layout as geo_graph_show
// and can be compared with it directly.
void show(GeoArgs& a, const GeoGraph& g) {
  a.result_plain("x=" + pair_text(a, g.x_min, g.x_max) + " y=" + pair_text(a, g.y_min, g.y_max) +
                 " steps=" + pair_text(a, g.x_step, g.y_step) + " sample=" + a.number_text(g.sample_step) +
                 " options=" + std::to_string(g.options));
}

bool graph_show(GeoArgs& a) {
  GeoGraph* g;
  if (!graph_arg(a, g) || !a.end()) return false;
  show(a, *g);
  return true;
}

bool nice_step(GeoArgs& a) {
  BcdWork low, high;
  if (!a.number(low) || !a.number(high) || !a.end()) return false;
  a.result_number(geo_nice_step(low, high));
  return true;
}

bool set_x_range(GeoArgs& a) {
  GeoGraph* g;
  GeoRange r;
  if (!graph_arg(a, g) || !range_arg(a, r) || !a.end()) return false;
  g->set_x_range(r);
  show(a, *g);
  return true;
}

bool set_y_range(GeoArgs& a) {
  GeoGraph* g;
  GeoRange r;
  if (!graph_arg(a, g) || !range_arg(a, r) || !a.end()) return false;
  // The limits are written straight into the fields, so the steps have to be recomputed here;
  // otherwise show would print steps that belong to the former range.
  g->y_min = r.low;
  g->y_max = r.high;
  geo_view_recompute_steps(g);
  show(a, *g);
  return true;
}

bool fit_to_contents(GeoArgs& a) {
  GeoGraph* g;
  if (!graph_arg(a, g) || !a.end()) return false;
  geo_graph_fit_to_contents(g);
  show(a, *g);
  return true;
}

bool draw_curve(GeoArgs& a) {
  GeoGraph* g;
  PixelPathCache* cache = nullptr;
  int32_t colour;
  if (!graph_arg(a, g) || !geo_probe_ctx_arg(a)) return false;
  // `none` leaves the cache pointer null, which draws without a cache; another word has to name a
  // kept cache or the call fails before anything is drawn.
  if (a.next_is("none"))
    a.skip();
  else if (!geo_probe_cache_arg(a, cache))
    return false;
  if (!a.integer(colour) || !a.end()) return false;
  geo_graph_draw_curve(g, geo_probe_context(), cache, colour);
  a.result_plain("drawn");
  // Read after the drawing, so it shows the value the graph holds once the curve has been drawn.
  a.out_number("pixel_size", g->pixel_size);
  a.out_int("evals", probe_function_evaluations);
  return true;
}

bool hit_test(GeoArgs& a) {
  GeoGraph* g;
  NumRect r;
  if (!graph_arg(a, g) || !a.world_rect(r) || !a.end()) return false;
  a.result_int(g->hit_test(r));
  return true;
}

bool curve_extent(GeoArgs& a) {
  GeoGraph* g;
  if (!graph_arg(a, g) || !a.end()) return false;
  // The rectangle starts zeroed, so a curve without an extent still prints definite numbers; ok=0
  // is what tells that they mean nothing.
  NumRect r{};
  const bool ok = g->curve_extent(&r);
  a.result_rect(r);
  a.out_int("ok", ok ? 1 : 0);
  return true;
}

bool window_extent(GeoArgs& a) {
  GeoGraph* g;
  if (!graph_arg(a, g) || !a.end()) return false;
  NumRect r{};
  int32_t started = 0;
  geo_graph_window_extent(g, &r, &started);
  a.result_rect(r);
  a.out_int("started", started);
  return true;
}

bool defined_interval(GeoArgs& a) {
  GeoGraph* g;
  BcdWork tolerance;
  if (!graph_arg(a, g) || !a.number(tolerance) || !a.end()) return false;
  // The interval is printed in the form of a point: the first coordinate is the low end, the
  // second the high end.
  const GeoRange r = geo_graph_defined_interval(g, tolerance);
  const BcdWork p[2] = {r.low, r.high};
  a.result_point(p);
  return true;
}

bool find_root(GeoArgs& a) {
  GeoGraph* g;
  if (!graph_arg(a, g) || !a.end()) return false;
  // Starting from undefined makes a search that does not write t visible, since t= then prints
  // undefined and not a number that looks like a root. find_extremum does the same.
  BcdWork t = geo_num_undefined();
  a.result_int(g->find_y_root(&t));
  a.out_number("t", t);
  return true;
}

bool find_extremum(GeoArgs& a) {
  GeoGraph* g;
  int32_t sense;
  if (!graph_arg(a, g) || !a.integer(sense) || !a.end()) return false;
  BcdWork t = geo_num_undefined();
  a.result_int(g->find_y_extremum(sense, &t));
  a.out_number("t", t);
  return true;
}

bool tangent(GeoArgs& a) {
  GeoGraph* g;
  BcdWork t;
  if (!graph_arg(a, g) || !a.number(t) || !a.end()) return false;
  a.result_line(geo_graph_tangent(g, t));
  return true;
}

void marker(GeoArgs& a, const GeoGraph& g) {
  a.result_plain("marker=(" + pair_text(a, g.marker_point.x, g.marker_point.y) + ")");
  a.out_number("t", g.marker_parameter);
  a.out_int("placed", g.marker_placed() ? 1 : 0);
}

bool set_marker_point(GeoArgs& a) {
  GeoGraph* g;
  BcdWork p[2];
  if (!graph_arg(a, g) || !a.point(p) || !a.end()) return false;
  // Writes the point alone. marker_parameter is not touched, so t= still prints the former
  // parameter; place_marker and snap_marker are the calls that go through the graph's own marker
  // code.
  g->marker_point = {p[0], p[1]};
  marker(a, *g);
  return true;
}

bool place_marker(GeoArgs& a) {
  GeoGraph* g;
  BcdWork t;
  if (!graph_arg(a, g) || !a.number(t) || !a.end()) return false;
  g->place_marker(t);
  marker(a, *g);
  return true;
}

bool snap_marker(GeoArgs& a) {
  GeoGraph* g;
  if (!graph_arg(a, g) || !a.end()) return false;
  g->snap_marker();
  marker(a, *g);
  return true;
}

// The letter variables X and Y.
bool letters(GeoArgs& a) {
  if (!a.end()) return false;
  BcdWork v[2];
  const uint8_t names[2] = {'X', 'Y'};
  for (int k = 0; k < 2; ++k) {
    uint8_t raw[kLetterValueSize];
    var_get_letter_raw(names[k], raw);
    BcdReal r;
    // Copies the stored bytes into a BcdReal before converting them, so kLetterValueSize must be
    // no smaller than sizeof r.bytes.
    std::memcpy(r.bytes, raw, sizeof r.bytes);
    // The target is set to zero first, so it holds a definite number whatever the conversion does
    // with the stored value.
    v[k] = geo_num_zero();
    num_to_work(&r, &v[k]);
  }
  a.result_plain("X=" + a.number_text(v[0]) + " Y=" + a.number_text(v[1]));
  return true;
}

// The first string is the word typed on the command line and need not match the handler's name, as
// with `geo_graph_clone` and clone. The makers give their results through result_object, which is
// what `NAME=` keeps for later `@NAME` arguments.
GeoCallRegister r_graph("test_graph", test_graph, "fn:NAME (keep it: G=test_graph ...)");
GeoCallRegister r_curve("test_curve", test_curve, "fn:X fn:Y (keep it: G=test_curve ...)");
GeoCallRegister r_show("geo_graph_show", graph_show, "@G");
GeoCallRegister r_nice("geo_nice_step", nice_step, "LOW HIGH");
GeoCallRegister r_setx("set_x_range", set_x_range, "@G LOW,HIGH");
GeoCallRegister r_sety("set_y_range", set_y_range, "@G LOW,HIGH");
GeoCallRegister r_fit("geo_graph_fit_to_contents", fit_to_contents, "@G");
GeoCallRegister r_draw("geo_graph_draw_curve", draw_curve, "@G ctx @C|none COLOUR");
GeoCallRegister r_hit("hit_test", hit_test, "@G LEFT,RIGHT,TOP,BOTTOM");
GeoCallRegister r_extent("curve_extent", curve_extent, "@G (prints ok=)");
GeoCallRegister r_wextent("geo_graph_window_extent", window_extent, "@G (prints started=)");
GeoCallRegister r_defined("geo_graph_defined_interval", defined_interval, "@G TOLERANCE");
GeoCallRegister r_root("find_y_root", find_root, "@G (prints t=)");
GeoCallRegister r_extremum("find_y_extremum", find_extremum, "@G SENSE (prints t=)");
GeoCallRegister r_tangent("geo_graph_tangent", tangent, "@G T");
GeoCallRegister r_place("place_marker", place_marker, "@G T (prints t= placed=)");
GeoCallRegister r_snap("snap_marker", snap_marker, "@G (prints t= placed=)");
GeoCallRegister r_letters("letters", letters, "(prints X= Y=)");
GeoCallRegister r_simple("simple_graph", simple_graph, "fn:NAME (keep it: G=simple_graph ...)");
GeoCallRegister r_plot("data_plot", data_plot, "X,Y;X,Y;... (keep it: D=data_plot ...)");
GeoCallRegister r_clone("geo_graph_clone", clone, "@G (keep it: K=geo_graph_clone @G; none without memory)");
GeoCallRegister r_fitw("fit_window", fit_window, "@G");
GeoCallRegister r_contents("draw_contents", draw_contents, "@G ctx (prints evals=)");
GeoCallRegister r_setm("set_marker_point", set_marker_point, "@G X,Y (prints t= placed=)");

}  // namespace
