// The drawing context as `orvantis-probe geo` calls: one context `ctx`, set
// up as the Geometry front end does it (the default world x -7.64..7.68,
// y -3.8..3.84, then the window 0,0,383,191 and that world shown again).
// Rectangles `left,right,top,bottom` (a NumRect), pixel rectangles
// `left,top,right,bottom` (a CPRect), segments `x1,y1,x2,y2`.
#include <string>
#include <vector>

#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/draw/geo_draw_services.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/geo_probe_context.h"

namespace {

NumRect front_end_world() {
  BcdWork v[4];
  geo_parse_number("-7.64", v[0]);
  geo_parse_number("7.68", v[1]);
  geo_parse_number("3.84", v[2]);
  geo_parse_number("-3.8", v[3]);
  return {v[0], v[1], v[2], v[3], 1};
}

}  // namespace

// Sets the context up on the first call and returns the same object from then on. What ctx_set,
// the anchor calls and geo_view_show_rect change therefore lasts for the rest of the process and
// shows in later calls that take `ctx`.
GeoDrawContext& geo_probe_context() {
  static GeoDrawContext ctx;
  static bool made = false;
  if (!made) {
    geo_draw_context_init(&ctx, front_end_world());
    // The window is set before the world is shown, because fitting a world to pixels depends on
    // the window's size; the other order would fit it to the window that init left.
    geo_draw_context_set_window(&ctx, 0, 0, 383, 191);
    geo_view_show_rect(&ctx, front_end_world());
    made = true;
  }
  return ctx;
}

int geo_probe_translucent = 0;

bool geo_probe_ctx_arg(GeoArgs& a) {
  if (!a.next_is("ctx")) return false;
  return a.skip();
}

bool geo_probe_ints(GeoArgs& a, size_t count, std::vector<int32_t>& out) {
  std::vector<BcdWork> v;
  if (!a.numbers(v, count)) return false;
  out.clear();
  for (const auto& x : v) {
    // An undefined or infinite number has no integer value, so it is refused before the
    // conversion.
    if (geo_num_kind(x) != kGeoFinite) return false;
    const int32_t i = geo_num_to_int(x);
    // Converting back refuses what an int32_t cannot hold exactly: 2.5 returns as some whole
    // number and 3000000000 as something inside the int32_t range, so neither equals x. After such
    // a refusal `out` may hold the numbers that came before.
    if (!geo_num_equal(geo_num_from_int(i), x)) return false;
    out.push_back(i);
  }
  return true;
}

namespace {

GeoDrawContext& context() { return geo_probe_context(); }

// Reads the global when it is called, so a later `ctx_set translucent` changes the answer without
// the hook being installed again.
int translucent_answer() { return geo_probe_translucent; }

bool ctx_arg(GeoArgs& a) { return geo_probe_ctx_arg(a); }
bool ints_of(GeoArgs& a, size_t count, std::vector<int32_t>& out) { return geo_probe_ints(a, count, out); }

std::string rect_text(GeoArgs& a, const NumRect& r) {
  return a.number_text(r.left) + "," + a.number_text(r.right) + "," + a.number_text(r.top) + "," +
         a.number_text(r.bottom);
}

std::string pixel_text(int32_t x, int32_t y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

bool ctx_show(GeoArgs& a) {
  // The word `ctx` is optional here: an empty argument list passes this test, and the next one
  // refuses whatever follows `ctx`.
  if (!ctx_arg(a) && !a.end()) return false;
  if (!a.end()) return false;
  const GeoDrawContext& c = context();
  a.result_plain("width=" + std::to_string(c.line_width));
  a.out_text("window", std::to_string(c.window_left) + "," + std::to_string(c.window_top) + "," +
                           std::to_string(c.window_right) + "," + std::to_string(c.window_bottom));
  a.out_text("view", rect_text(a, c.view));
  a.out_text("scale", a.number_text(c.scale_x) + "," + a.number_text(c.scale_y));
  a.out_text("origin", "(" + a.number_text(c.origin_x) + "," + a.number_text(c.origin_y) + ")");
  a.out_int("mode", c.mode);
  return true;
}

bool ctx_set(GeoArgs& a) {
  std::string what;
  if (!a.word(what)) return false;
  GeoDrawContext& c = context();
  std::vector<int32_t> v;
  // The word is compared first, so the numbers are read in at most one branch. If a count or range
  // is wrong, the remaining branches fail on the word and the call returns false with the context
  // unchanged. The limits match the field types: a width of 256 would wrap to 0 in a uint8_t.
  if (what == "width" && ints_of(a, 1, v) && a.end() && v[0] >= 0 && v[0] <= 255) {
    c.line_width = static_cast<uint8_t>(v[0]);
  } else if (what == "mode" && ints_of(a, 1, v) && a.end() && v[0] >= 0 && v[0] <= 0xFFFF) {
    c.mode = static_cast<uint16_t>(v[0]);
  } else if (what == "window" && ints_of(a, 4, v) && a.end()) {
    geo_draw_context_set_window(&c, v[0], v[1], v[2], v[3]);
  } else if (what == "translucent" && ints_of(a, 1, v) && a.end() && (v[0] == 0 || v[0] == 1)) {
    // What the editor would answer: a background picture in view mode 16.
    geo_probe_translucent = v[0];
    // The hook is installed by this command and not at start-up; until it has run, the drawing
    // code keeps the answer it had.
    geo_draw_services.translucent = translucent_answer;
  } else {
    return false;
  }
  a.result_int(0);
  return true;
}

bool to_pixel(GeoArgs& a) {
  BcdWork p[2];
  if (!ctx_arg(a) || !a.point(p) || !a.end()) return false;
  const GeoPixel px = geo_view_to_pixel(context(), {p[0], p[1]});
  a.result_plain(pixel_text(px.x, px.y));
  return true;
}

bool from_pixel(GeoArgs& a) {
  std::vector<int32_t> v;
  if (!ctx_arg(a) || !ints_of(a, 2, v) || !a.end()) return false;
  const GeoPoint p = geo_view_from_pixel(context(), {v[0], v[1]});
  const BcdWork xy[2] = {p.x, p.y};
  a.result_point(xy);
  return true;
}

bool segment_to_pixels(GeoArgs& a) {
  std::vector<BcdWork> s;
  if (!ctx_arg(a) || !a.numbers(s, 4) || !a.end()) return false;
  int32_t out[4];
  geo_view_segment_to_pixels(context(), {{s[0], s[1]}, {s[2], s[3]}}, out);
  a.result_plain(pixel_text(out[0], out[1]) + "-" + pixel_text(out[2], out[3]));
  return true;
}

bool rect_to_pixels(GeoArgs& a) {
  NumRect r;
  if (!ctx_arg(a) || !a.world_rect(r) || !a.end()) return false;
  const CPRect p = geo_view_rect_to_pixels(context(), r);
  a.result_plain(std::to_string(p.left) + "," + std::to_string(p.top) + "," + std::to_string(p.right) + "," +
                 std::to_string(p.bottom));
  return true;
}

// The order changes between input and output: pixels come in as left,top,right,bottom, while the
// world rectangle is printed by rect_text as left,right,top,bottom, without its valid flag.
bool rect_from_pixels(GeoArgs& a) {
  std::vector<int32_t> v;
  if (!ctx_arg(a) || !ints_of(a, 4, v) || !a.end()) return false;
  a.result_plain(rect_text(a, geo_view_rect_from_pixels(context(), {v[0], v[1], v[2], v[3]})));
  return true;
}

bool anchor_px(GeoArgs& a) {
  std::vector<int32_t> v;
  BcdWork p[2];
  if (!ctx_arg(a) || !ints_of(a, 2, v) || !a.point(p) || !a.end()) return false;
  geo_view_anchor_px(&context(), v[0], v[1], {p[0], p[1]});
  a.result_int(0);
  return true;
}

// The first pair goes through the point reader merely because it is two numbers with a comma; it
// is passed on as two separate values, and just the second pair becomes a GeoPoint.
bool anchor(GeoArgs& a) {
  BcdWork q[2], p[2];
  if (!ctx_arg(a) || !a.point(q) || !a.point(p) || !a.end()) return false;
  geo_view_anchor(&context(), q[0], q[1], {p[0], p[1]});
  a.result_int(0);
  return true;
}

bool show_rect(GeoArgs& a) {
  NumRect r;
  if (!ctx_arg(a) || !a.world_rect(r) || !a.end()) return false;
  geo_view_show_rect(&context(), r);
  a.result_int(0);
  return true;
}

// The rectangle is read before `ctx`, unlike in the neighbouring calls, which matches the
// parameter order of geo_view_fill_rect.
bool fill_rect(GeoArgs& a) {
  NumRect r;
  if (!a.world_rect(r) || !ctx_arg(a) || !a.end()) return false;
  geo_view_fill_rect(r, &context());
  a.result_int(0);
  return true;
}

// These objects register their calls while static objects are constructed, before main's own code
// needs them. The unnamed namespace lets another source file reuse a name such as r_show without a
// clash.
GeoCallRegister r_show("ctx_show", ctx_show, "(prints width= window= view= scale= origin= mode=)");
GeoCallRegister r_set("ctx_set", ctx_set, "width|window|mode|translucent V");
GeoCallRegister r_to("geo_view_to_pixel", to_pixel, "ctx X,Y");
GeoCallRegister r_from("geo_view_from_pixel", from_pixel, "ctx PX,PY");
GeoCallRegister r_segment("geo_view_segment_to_pixels", segment_to_pixels, "ctx X1,Y1,X2,Y2");
GeoCallRegister r_rect_to("geo_view_rect_to_pixels", rect_to_pixels, "ctx LEFT,RIGHT,TOP,BOTTOM");
GeoCallRegister r_rect_from("geo_view_rect_from_pixels", rect_from_pixels, "ctx LEFT,TOP,RIGHT,BOTTOM");
GeoCallRegister r_anchor_px("geo_view_anchor_px", anchor_px, "ctx PX,PY X,Y");
GeoCallRegister r_anchor("geo_view_anchor", anchor, "ctx P,Q X,Y");
GeoCallRegister r_show_rect("geo_view_show_rect", show_rect, "ctx LEFT,RIGHT,TOP,BOTTOM");
GeoCallRegister r_fill_rect("geo_view_fill_rect", fill_rect, "LEFT,RIGHT,TOP,BOTTOM ctx");

}  // namespace
