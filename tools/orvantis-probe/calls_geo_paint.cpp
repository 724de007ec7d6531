// The drawing layer as `orvantis-probe geo` calls: lines, curves, points,
// fills, marks, texts and labels on the context `ctx`. Pixel lines and
// segments `x1,y1,x2,y2`, world rectangles `left,right,top,bottom`, pixel
// rectangles `left,top,right,bottom`, point lists `x,y;x,y;...` with the
// count of points used after them.
#include <string>
#include <vector>

#include "firmware/geometry/numerics/draw/geo_draw_fills.h"
#include "firmware/geometry/numerics/draw/geo_draw_lines.h"
#include "firmware/geometry/numerics/draw/geo_draw_marks.h"
#include "firmware/geometry/numerics/draw/geo_draw_text.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/geo_probe_context.h"

namespace {

// Adapters that let one probe call reach one drawing function. Each handler reads its arguments
// from `GeoArgs` in the order the user types them, stops with false at the first one that does not
// parse, and then draws. Handlers with nothing to report finish through `done`, while those that
// print a point, a rectangle or a code check for the end of the arguments themselves before
// calling. The registrations at the bottom tie each call name to its handler and usage text, so
// the usage text has to follow the handler's parse order.
GeoDrawContext& ctx() { return geo_probe_context(); }

// Reads one `X,Y` argument of decimal numbers; `p` is written only after both values have parsed.
bool point(GeoArgs& a, GeoPoint& p) {
  BcdWork v[2];
  if (!a.point(v)) return false;
  p = {v[0], v[1]};
  return true;
}

// Takes the four integers in the order typed, so it relies on CPRect taking its values as left,
// top, right, bottom. `v` is indexed only once geo_probe_ints has accepted four values.
bool pixel_rect(GeoArgs& a, CPRect& r) {
  std::vector<int32_t> v;
  if (!geo_probe_ints(a, 4, v)) return false;
  r = {v[0], v[1], v[2], v[3]};
  return true;
}

bool pixel_point(GeoArgs& a, GeoPixel& p) {
  std::vector<int32_t> v;
  if (!geo_probe_ints(a, 2, v)) return false;
  p = {v[0], v[1]};
  return true;
}

// A list `x,y;x,y;...` and the count used of it (at most its length).
bool world_points(GeoArgs& a, std::vector<GeoPoint>& out, int32_t& count) {
  // One row per point, one number per coordinate; the count is a separate argument that follows
  // the list.
  std::vector<std::vector<BcdWork>> rows;
  if (!a.matrix(rows) || !a.integer(count)) return false;
  out.clear();
  for (const auto& row : rows) {
    // A row such as `1,2,3` or a lone `1` refuses the whole list rather than being padded or cut.
    if (row.size() != 2) return false;
    out.push_back({row[0], row[1]});
  }
  // `out` keeps the full list and only `count` limits what is used. With `0,0;4,0;4,3` a count of
  // 2 passes and uses the first two points, 0 passes too, and 4 is refused because the drawing
  // functions receive a bare pointer and would read past the end.
  return count >= 0 && static_cast<size_t>(count) <= out.size();
}

// Reads the list as world numbers first, so the pair and count checks of world_points apply here
// as well, then turns every point into whole pixels. One pixel point comes out per world point,
// which keeps `count` valid for the new list.
bool pixel_points(GeoArgs& a, std::vector<GeoPixelPoint>& out, int32_t& count) {
  std::vector<GeoPoint> world;
  if (!world_points(a, world, count)) return false;
  out.clear();
  for (const auto& p : world) {
    const int32_t x = geo_num_to_int(p.x), y = geo_num_to_int(p.y);
    // A coordinate must be finite and survive the trip to int32_t and back unchanged. For 3.5 the
    // integer is a whole number, which no longer equals 3.5, so the list is refused instead of
    // being rounded silently. The finite tests come first, so the comparisons run on finite
    // numbers only.
    if (geo_num_kind(p.x) != kGeoFinite || geo_num_kind(p.y) != kGeoFinite ||
        !geo_num_equal(geo_num_from_int(x), p.x) || !geo_num_equal(geo_num_from_int(y), p.y))
      return false;
    out.push_back({x, y});
  }
  return true;
}

// Shared ending of the handlers that only draw: it accepts the call when no argument is left over
// and prints 0. It runs after the drawing function, so a false from here speaks about the
// arguments, not about whether anything was drawn.
bool done(GeoArgs& a) {
  if (!a.end()) return false;
  a.result_int(0);
  return true;
}

// Prints the corners in the same order pixel_rect reads them, so a printed box can be typed back
// as an argument.
std::string rect_text(const CPRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// ---- lines and curves ----

bool line_px(GeoArgs& a) {
  std::vector<int32_t> s;
  int32_t colour;
  // The chain of `||` fixes the argument order and stops at the first failure. `colour` has no
  // initial value, which is fine because it is read only when the whole chain has succeeded.
  if (!geo_probe_ctx_arg(a) || !geo_probe_ints(a, 4, s) || !a.integer(colour)) return false;
  geo_draw_line_px(ctx(), s[0], s[1], s[2], s[3], colour);
  return done(a);
}

bool thick_line_px(GeoArgs& a) {
  std::vector<int32_t> s;
  CPRect window;
  int32_t colour, width;
  // No `ctx` argument here: this function is given its clipping window directly, as a pixel
  // rectangle between the end points and the colour.
  if (!geo_probe_ints(a, 4, s) || !pixel_rect(a, window) || !a.integer(colour) || !a.integer(width)) return false;
  geo_draw_thick_line_px(s[0], s[1], s[2], s[3], window, colour, width);
  return done(a);
}

bool thick_hline_px(GeoArgs& a) {
  std::vector<int32_t> s;
  int32_t colour, width;
  // Three integers, not four: a horizontal line needs two x values and one shared y, in the order
  // X1,X2,Y.
  if (!geo_probe_ints(a, 3, s) || !a.integer(colour) || !a.integer(width)) return false;
  geo_draw_thick_hline_px(s[0], s[1], s[2], colour, width);
  return done(a);
}

bool thick_vline_px(GeoArgs& a) {
  std::vector<int32_t> s;
  int32_t colour, width;
  // The mirror case of thick_hline_px: two y values first, then the shared x.
  if (!geo_probe_ints(a, 3, s) || !a.integer(colour) || !a.integer(width)) return false;
  geo_draw_thick_vline_px(s[0], s[1], s[2], colour, width);
  return done(a);
}

bool line_unclipped(GeoArgs& a) {
  GeoPoint p, q;
  int32_t colour;
  if (!geo_probe_ctx_arg(a) || !point(a, p) || !point(a, q) || !a.integer(colour)) return false;
  geo_draw_line_unclipped(ctx(), p, q, colour);
  return done(a);
}

bool segment(GeoArgs& a) {
  std::vector<BcdWork> s;
  int32_t colour;
  // These are world coordinates read as decimal numbers, so fractions are allowed, unlike the
  // integer list of line_px.
  if (!geo_probe_ctx_arg(a) || !a.numbers(s, 4) || !a.integer(colour)) return false;
  geo_draw_segment(ctx(), geo_segment_make(s[0], s[1], s[2], s[3]), colour);
  return done(a);
}

bool line(GeoArgs& a) {
  BcdWork l[3];
  int32_t colour;
  // The line comes as its three coefficients A,B,C in a single argument, not as two points.
  if (!geo_probe_ctx_arg(a) || !a.triple(l) || !a.integer(colour)) return false;
  geo_draw_line(ctx(), l[0], l[1], l[2], colour);
  return done(a);
}

bool ray(GeoArgs& a) {
  GeoPoint p;
  BcdWork l[3];
  int32_t colour;
  if (!geo_probe_ctx_arg(a) || !point(a, p) || !a.triple(l) || !a.integer(colour)) return false;
  geo_draw_ray(ctx(), p, l[0], l[1], l[2], colour);
  return done(a);
}

bool ray_exit(GeoArgs& a) {
  // `e` starts at 0,0 so that the printed point has a defined value even if the search finds no
  // exit and leaves it alone.
  GeoPoint p, e = {geo_num_zero(), geo_num_zero()};
  BcdWork l[3];
  // The end is checked before the call because this handler prints its own result and does not go
  // through `done`.
  if (!geo_probe_ctx_arg(a) || !point(a, p) || !a.triple(l) || !a.end()) return false;
  const int32_t found = geo_ray_exit_point(ctx(), p, l[0], l[1], l[2], &e);
  const BcdWork xy[2] = {e.x, e.y};
  a.result_point(xy);
  // The point is printed in either case, so a reader of the output needs `flag=` to tell whether
  // it means anything.
  a.out_int("flag", found);
  return true;
}

bool arc_chords(GeoArgs& a) {
  GeoPoint p0, c;
  BcdWork a1, a2;
  int32_t colour;
  // Two points, then two plain numbers, in the parameter order of geo_draw_arc_chords.
  if (!geo_probe_ctx_arg(a) || !point(a, p0) || !point(a, c) || !a.number(a1) || !a.number(a2) || !a.integer(colour))
    return false;
  geo_draw_arc_chords(ctx(), p0, c, a1, a2, colour);
  return done(a);
}

bool circle(GeoArgs& a) {
  GeoPoint c;
  BcdWork r;
  int32_t colour;
  if (!geo_probe_ctx_arg(a) || !point(a, c) || !a.number(r) || !a.integer(colour)) return false;
  geo_draw_circle(ctx(), c, r, colour);
  return done(a);
}

bool ring_px(GeoArgs& a) {
  GeoPixel c;
  int32_t r, colour, width;
  if (!geo_probe_ctx_arg(a) || !pixel_point(a, c) || !a.integer(r) || !a.integer(colour) || !a.integer(width))
    return false;
  geo_draw_ring_px(ctx(), c.x, c.y, r, colour, width);
  return done(a);
}

// ---- points, fills and marks ----

bool draw_point(GeoArgs& a) {
  GeoPoint p;
  int32_t size, colour;
  // The size comes before the point, matching the parameter order of geo_draw_point.
  if (!geo_probe_ctx_arg(a) || !a.integer(size) || !point(a, p) || !a.integer(colour)) return false;
  geo_draw_point(ctx(), size, p, colour);
  return done(a);
}

bool circle_px(GeoArgs& a) {
  GeoPixel c;
  int32_t r, colour;
  if (!pixel_point(a, c) || !a.integer(r) || !a.integer(colour)) return false;
  geo_draw_circle_px(c.x, c.y, r, colour);
  return done(a);
}

bool point_mark(GeoArgs& a) {
  int32_t cx, cy, r, colour, pattern, allow;
  // The centre is two separate integers here, typed `CX CY` with a space, whereas ring_px and
  // circle_px take it as one `X,Y` argument.
  if (!geo_probe_ctx_arg(a) || !a.integer(cx) || !a.integer(cy) || !a.integer(r) || !a.integer(colour) ||
      !a.integer(pattern) || !a.integer(allow))
    return false;
  geo_draw_point_mark(ctx(), cx, cy, r, colour, pattern, allow);
  return done(a);
}

bool blend_pixel(GeoArgs& a) {
  GeoPixel p;
  int32_t colour;
  if (!pixel_point(a, p) || !a.integer(colour)) return false;
  geo_blend_pixel(p.x, p.y, colour);
  return done(a);
}

bool hspan(GeoArgs& a) {
  int32_t x1, y, x2, dash, colour;
  NumRect window;
  // `dash` is checked because it is narrowed to uint8_t below: 256 would wrap to 0 and draw with
  // another pattern than the one typed. The range test stands last, after every value has been
  // read.
  if (!a.integer(x1) || !a.integer(y) || !a.integer(x2) || !a.integer(dash) || !a.integer(colour) ||
      !a.world_rect(window) || dash < 0 || dash > 255)
    return false;
  geo_draw_hspan(x1, y, x2, static_cast<uint8_t>(dash), colour, window);
  return done(a);
}

bool hspan_blend(GeoArgs& a) {
  int32_t x1, y, x2, colour;
  NumRect window;
  // The window is a world rectangle, so its order is left,right,top,bottom, not the
  // left,top,right,bottom of pixel_rect.
  if (!a.integer(x1) || !a.integer(y) || !a.integer(x2) || !a.integer(colour) || !a.world_rect(window)) return false;
  geo_draw_hspan_blend(x1, y, x2, colour, window);
  return done(a);
}

bool fill_polygon(GeoArgs& a) {
  std::vector<GeoPoint> pts;
  int32_t count, colour, pattern;
  if (!geo_probe_ctx_arg(a) || !world_points(a, pts, count) || !a.integer(colour) || !a.integer(pattern)) return false;
  // `pts` owns the points for the length of the call, and `count` was checked against its size in
  // world_points. A count of 0 is passed on as it is.
  geo_fill_polygon(ctx(), pts.data(), count, colour, pattern);
  return done(a);
}

bool fill_polygon_px(GeoArgs& a) {
  std::vector<GeoPixelPoint> pts;
  int32_t count, colour, pattern;
  // Same arguments as fill_polygon, but every coordinate has to be a whole number; `1.5,2` fails
  // here and is accepted there.
  if (!geo_probe_ctx_arg(a) || !pixel_points(a, pts, count) || !a.integer(colour) || !a.integer(pattern)) return false;
  geo_fill_polygon_px(ctx(), pts.data(), count, colour, pattern);
  return done(a);
}

bool fill_polygon_spans(GeoArgs& a) {
  CPRect clip;
  std::vector<GeoPixelPoint> pts;
  int32_t count, colour, pattern;
  // The clip rectangle is an explicit first argument and takes the place of `ctx`.
  if (!pixel_rect(a, clip) || !pixel_points(a, pts, count) || !a.integer(colour) || !a.integer(pattern)) return false;
  geo_fill_polygon_spans(clip, pts.data(), count, colour, pattern);
  return done(a);
}

bool clear_box9(GeoArgs& a) {
  GeoPixel p;
  int32_t mode;
  if (!pixel_point(a, p) || !a.integer(mode)) return false;
  geo_clear_box9(p, mode);
  return done(a);
}

bool clear_box6(GeoArgs& a) {
  GeoPixel p;
  if (!pixel_point(a, p)) return false;
  geo_clear_box6(p);
  return done(a);
}

bool clear_box9_at(GeoArgs& a) {
  GeoPoint p;
  int32_t mode;
  // The point is in world coordinates, so the context is needed as well; clear_box9 takes the
  // pixel directly and does without it.
  if (!geo_probe_ctx_arg(a) || !point(a, p) || !a.integer(mode)) return false;
  geo_clear_box9_at(ctx(), p, mode);
  return done(a);
}

bool clear_box6_at(GeoArgs& a) {
  GeoPoint p;
  if (!geo_probe_ctx_arg(a) || !point(a, p)) return false;
  geo_clear_box6_at(ctx(), p);
  return done(a);
}

bool rect_frame(GeoArgs& a) {
  CPRect r;
  int32_t mode;
  if (!pixel_rect(a, r) || !a.integer(mode)) return false;
  geo_mark_rect_frame(r, mode);
  return done(a);
}

// ---- texts and labels ----

bool draw_text(GeoArgs& a) {
  char* text;
  CPRect at;
  int32_t mode, colour;
  // `text` is a pointer handed out by the argument reader; nothing here frees it.
  if (!a.text(text, 1) || !pixel_rect(a, at) || !a.integer(mode) || !a.integer(colour)) return false;
  geo_draw_text(text, at, mode, colour);
  return done(a);
}

bool draw_label(GeoArgs& a) {
  char* text;
  GeoPoint p;
  int32_t code, gap;
  if (!geo_probe_ctx_arg(a) || !a.text(text, 1) || !point(a, p) || !a.integer(code) || !a.integer(gap) || !a.end())
    return false;
  // The rectangle returned by the draw call is the result, which is why the end of the arguments
  // is tested before drawing.
  a.result_plain(rect_text(geo_draw_label(ctx(), text, p, code, gap)));
  return true;
}

bool code_auto(GeoArgs& a) {
  GeoPoint p;
  if (!geo_probe_ctx_arg(a) || !point(a, p) || !a.end()) return false;
  a.result_int(geo_label_code_auto(ctx(), p));
  return true;
}

bool code_for_direction(GeoArgs& a) {
  BcdWork angle;
  // The direction is a bare number, so this is the one label code call that needs no context.
  if (!a.number(angle) || !a.end()) return false;
  a.result_int(geo_label_code_for_direction(angle));
  return true;
}

bool code_for_point(GeoArgs& a) {
  GeoPoint p;
  if (!geo_probe_ctx_arg(a) || !point(a, p) || !a.end()) return false;
  a.result_int(geo_label_code_for_point(ctx(), p));
  return true;
}

bool point_label(GeoArgs& a) {
  GeoPoint p;
  char* text;
  int32_t colour;
  // The point precedes the text here, the reverse of draw_label.
  if (!geo_probe_ctx_arg(a) || !point(a, p) || !a.text(text, 1) || !a.integer(colour)) return false;
  geo_draw_point_label(ctx(), p, text, colour);
  return done(a);
}

// These objects have static storage, so their constructors register the calls without any function
// here being run by name. The unnamed namespace keeps short names such as `r1` local, and
// calls_geo_repaint.cpp reuses them.
GeoCallRegister r1("geo_draw_line_px", line_px, "ctx X1,Y1,X2,Y2 COLOUR");
GeoCallRegister r2("geo_draw_thick_line_px", thick_line_px, "X1,Y1,X2,Y2 LEFT,TOP,RIGHT,BOTTOM COLOUR WIDTH");
GeoCallRegister r3("geo_draw_thick_hline_px", thick_hline_px, "X1,X2,Y COLOUR WIDTH");
GeoCallRegister r4("geo_draw_thick_vline_px", thick_vline_px, "Y1,Y2,X COLOUR WIDTH");
GeoCallRegister r5("geo_draw_line_unclipped", line_unclipped, "ctx X,Y X,Y COLOUR");
GeoCallRegister r6("geo_draw_segment", segment, "ctx X1,Y1,X2,Y2 COLOUR");
GeoCallRegister r7("geo_draw_line", line, "ctx A,B,C COLOUR");
GeoCallRegister r8("geo_draw_ray", ray, "ctx X,Y A,B,C COLOUR");
GeoCallRegister r9("geo_ray_exit_point", ray_exit, "ctx X,Y A,B,C (prints flag=)");
GeoCallRegister r10("geo_draw_arc_chords", arc_chords, "ctx X0,Y0 CX,CY A1 A2 COLOUR");
GeoCallRegister r11("geo_draw_circle", circle, "ctx CX,CY R COLOUR");
GeoCallRegister r12("geo_draw_ring_px", ring_px, "ctx CX,CY R COLOUR WIDTH");
GeoCallRegister r13("geo_draw_point", draw_point, "ctx SIZE X,Y COLOUR");
GeoCallRegister r14("geo_draw_circle_px", circle_px, "X,Y R COLOUR");
GeoCallRegister r15("geo_draw_point_mark", point_mark, "ctx CX CY R COLOUR PATTERN ALLOW_TRANSLUCENT");
GeoCallRegister r16("geo_blend_pixel", blend_pixel, "X,Y COLOUR");
GeoCallRegister r17("geo_draw_hspan", hspan, "X1 Y X2 DASH COLOUR LEFT,RIGHT,TOP,BOTTOM");
GeoCallRegister r18("geo_draw_hspan_blend", hspan_blend, "X1 Y X2 COLOUR LEFT,RIGHT,TOP,BOTTOM");
GeoCallRegister r19("geo_fill_polygon", fill_polygon, "ctx X,Y;X,Y;... COUNT COLOUR PATTERN");
GeoCallRegister r20("geo_fill_polygon_px", fill_polygon_px, "ctx X,Y;X,Y;... COUNT COLOUR PATTERN");
GeoCallRegister r21("geo_fill_polygon_spans", fill_polygon_spans,
                    "LEFT,TOP,RIGHT,BOTTOM X,Y;X,Y;... COUNT COLOUR PATTERN");
GeoCallRegister r22("geo_clear_box9", clear_box9, "X,Y MODE");
GeoCallRegister r23("geo_clear_box6", clear_box6, "X,Y");
GeoCallRegister r24("geo_clear_box9_at", clear_box9_at, "ctx X,Y MODE");
GeoCallRegister r25("geo_clear_box6_at", clear_box6_at, "ctx X,Y");
GeoCallRegister r26("geo_mark_rect_frame", rect_frame, "LEFT,TOP,RIGHT,BOTTOM MODE");
GeoCallRegister r27("geo_draw_text", draw_text, "\"TEXT\" LEFT,TOP,RIGHT,BOTTOM MODE COLOUR");
GeoCallRegister r28("geo_draw_label", draw_label, "ctx \"TEXT\" X,Y CODE GAP (prints left,top,right,bottom)");
GeoCallRegister r29("geo_label_code_auto", code_auto, "ctx X,Y");
GeoCallRegister r30("geo_label_code_for_direction", code_for_direction, "ANGLE");
GeoCallRegister r31("geo_label_code_for_point", code_for_point, "ctx X,Y");
GeoCallRegister r32("geo_draw_point_label", point_label, "ctx X,Y \"TEXT\" COLOUR");

}  // namespace
