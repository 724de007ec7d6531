// The Geometry kernel as `orvantis-probe geo` calls: points `x,y`, lines and
// circles `a,b,c` (centre x, centre y, radius), rectangles
// `left,right,top,bottom[,valid]`, transforms kept by `NAME=` and passed as
// `@NAME`. Lines print as (a,b,c), rectangles as [l,r,t,b valid=V], flags
// as `flag=`.
#include <cstring>
#include <type_traits>
#include <vector>

#include "firmware/geometry/numerics/kernel/geo_circles.h"
#include "firmware/geometry/numerics/kernel/geo_constructions.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_equation_text.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/kernel/geo_transform.h"
#include "firmware/geometry/numerics/kernel/geo_visibility.h"
#include "firmware/geometry/numerics/linalg/geo_linalg.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/geo_probe_records.h"

namespace {

// ---- adapters by shape: arguments -> result ----

template <int (*fn)(const BcdWork&)>
bool num_to_int(GeoArgs& a) {
  BcdWork x;
  if (!a.number(x) || !a.end()) return false;
  a.result_int(fn(x));
  return true;
}

// R is the kernel function's return type and selects the printer. The choice needs `if constexpr`,
// since a plain if would have to compile result_point for a BcdWork too. A type other than
// GeoPoint goes to result_number.
template <typename R, R (*fn)(const GeoPoint&)>
bool of_point(GeoArgs& a) {
  GeoPoint p;
  if (!geo_probe_point(a, p) || !a.end()) return false;
  if constexpr (std::is_same_v<R, GeoPoint>)
    a.result_point(fn(p));
  else
    a.result_number(fn(p));
  return true;
}

// Has a third branch for int, so that a yes/no answer such as that of geo_pt_equal prints as an
// integer and not as a kernel number.
template <typename R, R (*fn)(const GeoPoint&, const GeoPoint&)>
bool of_points(GeoArgs& a) {
  GeoPoint p, q;
  if (!geo_probe_point(a, p) || !geo_probe_point(a, q) || !a.end()) return false;
  if constexpr (std::is_same_v<R, GeoPoint>)
    a.result_point(fn(p, q));
  else if constexpr (std::is_same_v<R, int>)
    a.result_int(fn(p, q));
  else
    a.result_number(fn(p, q));
  return true;
}

// The fallback here is a line and not a number, so a function of a line that returns a number does
// not fit this adapter.
template <typename R, R (*fn)(const GeoLine&)>
bool of_line(GeoArgs& a) {
  GeoLine l;
  if (!geo_probe_line(a, l) || !a.end()) return false;
  if constexpr (std::is_same_v<R, GeoPoint>)
    a.result_point(fn(l));
  else
    a.result_line(fn(l));
  return true;
}

// Circles use the same triple as lines, so this adapter also serves the circle distances: in
// geo_dist_circle_line the first triple is centre x, centre y, radius and the second a line's a,
// b, c.
template <BcdWork (*fn)(const GeoLine&, const GeoLine&)>
bool of_lines(GeoArgs& a) {
  GeoLine l1, l2;
  if (!geo_probe_line(a, l1) || !geo_probe_line(a, l2) || !a.end()) return false;
  a.result_number(fn(l1, l2));
  return true;
}

// The triple may again be a circle, as with geo_dist_point_circle. The point is read first, in the
// order of the function's parameters.
template <typename R, R (*fn)(const GeoPoint&, const GeoLine&)>
bool of_point_line(GeoArgs& a) {
  GeoPoint p;
  GeoLine l;
  if (!geo_probe_point(a, p) || !geo_probe_line(a, l) || !a.end()) return false;
  if constexpr (std::is_same_v<R, GeoPoint>)
    a.result_point(fn(p, l));
  else
    a.result_number(fn(p, l));
  return true;
}

// ---- points, vectors and lines ----

bool pt_scale(GeoArgs& a) {
  GeoPoint v;
  BcdWork k;
  if (!geo_probe_point(a, v) || !a.number(k) || !a.end()) return false;
  a.result_point(geo_pt_scale(v, k));
  return true;
}

// geo_pt_unit changes its argument in place, while of_point needs a function that returns a value,
// so this works on a copy and returns it.
GeoPoint unit_of(const GeoPoint& v) {
  GeoPoint u = v;
  geo_pt_unit(&u);
  return u;
}

// The third argument is a complete line a,b,c that the command must supply; it is handed to the
// kernel as given, even when the two points alone would determine a line.
bool line_through_points(GeoArgs& a) {
  GeoPoint p, q;
  GeoLine f;
  if (!geo_probe_point(a, p) || !geo_probe_point(a, q) || !geo_probe_line(a, f) || !a.end()) return false;
  a.result_line(geo_line_through_points(p, q, f));
  return true;
}

bool line_through_points_oriented(GeoArgs& a) {
  GeoPoint p, q;
  GeoLine f;
  int32_t o;
  if (!geo_probe_point(a, p) || !geo_probe_point(a, q) || !geo_probe_line(a, f) || !a.integer(o) || !a.end())
    return false;
  a.result_line(geo_line_through_points_oriented(p, q, f, o));
  return true;
}

bool line_through_point(GeoArgs& a) {
  GeoPoint x, n;
  if (!geo_probe_point(a, x) || !geo_probe_point(a, n) || !a.end()) return false;
  a.result_line(geo_line_through_point(x, n));
  return true;
}

bool line_intersect(GeoArgs& a) {
  GeoLine l1, l2;
  GeoPoint x;
  if (!geo_probe_line(a, l1) || !geo_probe_line(a, l2) || !geo_probe_point(a, x) || !a.end()) return false;
  // Starts at 0 so that flag= prints a definite value even if the kernel does not set it. The
  // point argument is required as well, whether or not the lines cross.
  int32_t flag = 0;
  a.result_point(geo_line_intersect(l1, l2, x, &flag));
  a.out_int("flag", flag);
  return true;
}

bool line_side(GeoArgs& a) {
  GeoPoint x, p, q;
  if (!geo_probe_point(a, x) || !geo_probe_point(a, p) || !geo_probe_point(a, q) || !a.end()) return false;
  a.result_int(geo_line_side(x, p, q));
  return true;
}

// ---- distances and angles ----

BcdWork dist_point_circle(const GeoPoint& x, const GeoLine& c) { return geo_dist_point_circle(x, c); }

// ---- rectangles ----

bool rect_from_points(GeoArgs& a) {
  GeoPoint p, q;
  if (!geo_probe_point(a, p) || !geo_probe_point(a, q) || !a.end()) return false;
  a.result_rect(geo_rect_from_points(p, q));
  return true;
}

// The arguments are ranges and not corners: `1,4 2,6` means x from 1 to 4 and y from 2 to 6,
// whereas rect_from_points would read 1,4 as one corner and 2,6 as the other.
bool rect_from_ranges(GeoArgs& a) {
  BcdWork x[2], y[2];
  if (!a.point(x) || !a.point(y) || !a.end()) return false;
  a.result_rect(geo_rect_from_ranges(x, y));
  return true;
}

// The rectangle is read with its optional valid flag, and the kernel changes it in place; the copy
// printed is the changed one, flag included.
bool rect_add_point(GeoArgs& a) {
  NumRect r;
  GeoPoint p;
  if (!a.world_rect_valid(r) || !geo_probe_point(a, p) || !a.end()) return false;
  geo_rect_add_point(&r, p);
  a.result_rect(r);
  return true;
}

// The first rectangle is both an operand and the result; the second one is not changed.
bool rect_union(GeoArgs& a) {
  NumRect r, s;
  if (!a.world_rect_valid(r) || !a.world_rect_valid(s) || !a.end()) return false;
  geo_rect_union(&r, s);
  a.result_rect(r);
  return true;
}

// Serves geo_rect_contains and geo_rect_contains2, which share a signature, so the same arguments
// can be given to both and the answers compared.
template <int32_t (*fn)(const NumRect&, const GeoPoint&)>
bool rect_point_test(GeoArgs& a) {
  NumRect r;
  GeoPoint p;
  if (!a.world_rect_valid(r) || !geo_probe_point(a, p) || !a.end()) return false;
  a.result_int(fn(r, p));
  return true;
}

bool rects_meet(GeoArgs& a) {
  NumRect r, s;
  if (!a.world_rect_valid(r) || !a.world_rect_valid(s) || !a.end()) return false;
  a.result_int(geo_rects_meet(r, s));
  return true;
}

bool rect_ensure_extent(GeoArgs& a) {
  NumRect r;
  if (!a.world_rect_valid(r) || !a.end()) return false;
  geo_rect_ensure_extent(&r);
  a.result_rect(r);
  return true;
}

bool line_clip_to_rect(GeoArgs& a) {
  NumRect r;
  GeoLine l;
  int32_t clip;
  // CLIP is limited to 0..255 because it is passed on as a uint8_t, where 256 would silently
  // become 0.
  if (!a.world_rect_valid(r) || !geo_probe_line(a, l) || !a.integer(clip) || clip < 0 || clip > 255 || !a.end())
    return false;
  // Both end points start at 0,0, so a clip that finds nothing still prints definite numbers. The
  // integer result has to be looked at before p= and q= are used.
  GeoPoint p = {geo_num_zero(), geo_num_zero()}, q = p;
  a.result_int(geo_line_clip_to_rect(r, l.a, l.b, l.c, static_cast<uint8_t>(clip), &p, &q));
  const BcdWork pv[2] = {p.x, p.y}, qv[2] = {q.x, q.y};
  a.out_vector("p", pv, 2);
  a.out_vector("q", qv, 2);
  return true;
}

// ---- transforms ----

bool keep(GeoArgs& a, const GeoTransform& xf) {
  if (!a.end()) return false;
  a.result_transform(xf);
  return true;
}

bool xf_identity(GeoArgs& a) { return keep(a, geo_xf_identity()); }
bool xf_mirror_x(GeoArgs& a) { return keep(a, geo_xf_mirror_x()); }
bool xf_mirror_y(GeoArgs& a) { return keep(a, geo_xf_mirror_y()); }

bool xf_translation(GeoArgs& a) {
  GeoPoint t;
  // The && chain builds the transform after the arguments have been read successfully; the other
  // makers below rely on the same order.
  return geo_probe_point(a, t) && keep(a, geo_xf_translation(t));
}

bool xf_rotation_cs(GeoArgs& a) {
  BcdWork c, s;
  return a.number(c) && a.number(s) && keep(a, geo_xf_rotation_cs(c, s));
}

bool xf_rotation_onto(GeoArgs& a) {
  GeoPoint u, v;
  return geo_probe_point(a, u) && geo_probe_point(a, v) && keep(a, geo_xf_rotation_onto(u, v));
}

bool xf_scaling(GeoArgs& a) {
  BcdWork sx, sy;
  return a.number(sx) && a.number(sy) && keep(a, geo_xf_scaling(sx, sy));
}

// The angle comes before the centre, as in the kernel's parameter list. xf_dilation_about is laid
// out in the same way, with a factor in place of the angle.
bool xf_rotation_about(GeoArgs& a) {
  BcdWork theta;
  GeoPoint c;
  return a.number(theta) && geo_probe_point(a, c) && keep(a, geo_xf_rotation_about(theta, c));
}

bool xf_dilation_about(GeoArgs& a) {
  BcdWork k;
  GeoPoint c;
  return a.number(k) && geo_probe_point(a, c) && keep(a, geo_xf_dilation_about(k, c));
}

bool xf_line_to_y_axis(GeoArgs& a) {
  GeoLine l;
  return geo_probe_line(a, l) && keep(a, geo_xf_line_to_y_axis(l));
}

bool xf_reflection_line(GeoArgs& a) {
  GeoLine l;
  return geo_probe_line(a, l) && keep(a, geo_xf_reflection_line(l));
}

// Takes a point besides the two lines, because mapping one line onto another still leaves a shift
// along the line open.
bool xf_line_to_line(GeoArgs& a) {
  GeoLine l1, l2;
  GeoPoint x;
  return geo_probe_line(a, l1) && geo_probe_line(a, l2) && geo_probe_point(a, x) &&
         keep(a, geo_xf_line_to_line(l1, l2, x));
}

bool xf_compose(GeoArgs& a) {
  GeoTransform *p, *q;
  // The second transform acts first. With P a shift by 1,0 and Q a scaling by 2, the point 3,0
  // goes to 6,0 and then to 7,0; composed the other way round it would end at 8,0.
  return a.transform(p) && a.transform(q) && keep(a, geo_xf_compose(*p, *q));
}

bool xf_invert(GeoArgs& a) {
  GeoTransform* p;
  if (!a.transform(p)) return false;
  // The pointer leads to the kept transform, so the inversion changes what `@T` means for later
  // commands. The printed result is the new state, and keeping it under a second name does not
  // bring the former one back.
  geo_xf_invert(p);
  return keep(a, *p);
}

bool xf_show(GeoArgs& a) {
  GeoTransform* p;
  if (!a.transform(p) || !a.end()) return false;
  a.result_transform(*p);
  // Prints the stored fields and recomputes nothing, so a difference between the matrix and its
  // stored inverse, determinant or scale becomes visible. Both matrices are nine numbers long.
  a.out_vector("matrix", p->m, 9);
  a.out_vector("inverse", p->inv, 9);
  a.out_number("det", p->det);
  a.out_number("scale", p->scale);
  return true;
}

bool xf_apply(GeoArgs& a) {
  GeoTransform* xf;
  GeoPoint p;
  if (!a.transform(xf) || !geo_probe_point(a, p) || !a.end()) return false;
  a.result_point(geo_xf_apply(*xf, p));
  return true;
}

bool xf_apply_linear(GeoArgs& a) {
  GeoTransform* xf;
  GeoPoint v;
  if (!a.transform(xf) || !geo_probe_point(a, v) || !a.end()) return false;
  a.result_point(geo_xf_apply_linear(*xf, v));
  return true;
}

bool xf_apply_line(GeoArgs& a) {
  GeoTransform* xf;
  GeoLine l;
  if (!a.transform(xf) || !geo_probe_line(a, l) || !a.end()) return false;
  a.result_line(geo_xf_apply_line(*xf, l));
  return true;
}

// The triple is read as a line but means centre x, centre y, radius. Using geo_xf_apply_line on
// the same numbers would treat them as coefficients and give an unrelated result.
bool xf_apply_circle(GeoArgs& a) {
  GeoTransform* xf;
  GeoLine c;
  if (!a.transform(xf) || !geo_probe_line(a, c) || !a.end()) return false;
  a.result_line(geo_xf_apply_circle(*xf, c));
  return true;
}

bool xf_apply_rect(GeoArgs& a) {
  GeoTransform* xf;
  NumRect r;
  if (!a.transform(xf) || !a.world_rect_valid(r) || !a.end()) return false;
  a.result_rect(geo_xf_apply_rect(*xf, r));
  return true;
}

// ---- constructions ----

bool line_at_angle(GeoArgs& a) {
  GeoPoint x, v;
  BcdWork theta;
  if (!geo_probe_point(a, x) || !a.number(theta) || !geo_probe_point(a, v) || !a.end()) return false;
  a.result_line(geo_line_at_angle(x, theta, v));
  return true;
}

// As line_at_angle with a distance added. The distance is read last, after the vector, so the
// first three arguments can be reused unchanged between the two commands.
bool line_at_angle_offset(GeoArgs& a) {
  GeoPoint x, v;
  BcdWork theta, d;
  if (!geo_probe_point(a, x) || !a.number(theta) || !geo_probe_point(a, v) || !a.number(d) || !a.end()) return false;
  a.result_line(geo_line_at_angle_offset(x, theta, v, d));
  return true;
}

bool line_by_direction(GeoArgs& a) {
  GeoPoint x, dir;
  BcdWork d;
  if (!geo_probe_point(a, x) || !geo_probe_point(a, dir) || !a.number(d) || !a.end()) return false;
  a.result_line(geo_line_by_direction(x, dir, d));
  return true;
}

// The normal comes first and the point second, the reverse of line_by_direction, where the point
// leads. Both are written as x,y, so a mix-up is not refused and shows just in the result.
bool line_by_normal_offset(GeoArgs& a) {
  GeoPoint n, x;
  BcdWork d;
  if (!geo_probe_point(a, n) || !geo_probe_point(a, x) || !a.number(d) || !a.end()) return false;
  a.result_line(geo_line_by_normal_offset(n, x, d));
  return true;
}

bool line_offset(GeoArgs& a) {
  GeoLine l;
  BcdWork k;
  if (!geo_probe_line(a, l) || !a.number(k) || !a.end()) return false;
  a.result_line(geo_line_offset(l, k));
  return true;
}

bool point_towards(GeoArgs& a) {
  GeoPoint p, q;
  BcdWork r;
  if (!geo_probe_point(a, p) || !geo_probe_point(a, q) || !a.number(r) || !a.end()) return false;
  a.result_point(geo_point_towards(p, q, r));
  return true;
}

bool foot_on_offset_line(GeoArgs& a) {
  GeoPoint x;
  GeoLine l;
  BcdWork k;
  if (!geo_probe_point(a, x) || !geo_probe_line(a, l) || !a.number(k) || !a.end()) return false;
  a.result_point(geo_foot_on_offset_line(x, l, k));
  return true;
}

bool perpendicular_bisector(GeoArgs& a) {
  GeoPoint p, q, f;
  if (!geo_probe_point(a, p) || !geo_probe_point(a, q) || !geo_probe_point(a, f) || !a.end()) return false;
  a.result_line(geo_perpendicular_bisector(p, q, f));
  return true;
}

bool bisector_normal(GeoArgs& a) {
  GeoPoint n1, n2;
  if (!geo_probe_point(a, n1) || !geo_probe_point(a, n2) || !a.end()) return false;
  // This flag is a uint8_t, unlike the int32_t flags of the intersection calls, because the kernel
  // function takes a pointer to that type. It starts at 0 so that a definite value is printed.
  uint8_t flag = 0;
  a.result_point(geo_bisector_normal(n1, n2, &flag));
  a.out_int("flag", flag);
  return true;
}

bool angle_bisector(GeoArgs& a) {
  GeoLine l1, l2;
  int32_t s1, s2;
  // An integer follows its own line, so the order is line, integer, line, integer, the same as in
  // the kernel call.
  if (!geo_probe_line(a, l1) || !a.integer(s1) || !geo_probe_line(a, l2) || !a.integer(s2) || !a.end()) return false;
  uint8_t flag = 0;
  a.result_line(geo_angle_bisector(l1, s1, l2, s2, &flag));
  a.out_int("flag", flag);
  return true;
}

// Works on a copy for the same reason as unit_of: the kernel normalises in place and of_line needs
// a returned value.
GeoLine normalized(const GeoLine& l) {
  GeoLine r = l;
  geo_line_normalize(&r);
  return r;
}

bool solve_2x2(GeoArgs& a) {
  std::vector<BcdWork> m, b;
  if (!a.numbers(m, 4) || !a.numbers(b, 2) || !a.end()) return false;
  // The solution starts undefined, so a system the solver leaves unsolved does not print a number
  // that looks like an answer; flag= carries the solver's own verdict. The matrix goes row by row:
  // `1,2,3,4 5,11` stands for x + 2y = 5 and 3x + 4y = 11, with the solution 1,2.
  GeoPoint x = {geo_num_undefined(), geo_num_undefined()};
  const int32_t ok = geo_solve_2x2(m.data(), b.data(), &x);
  a.result_point(x);
  a.out_int("flag", ok);
  return true;
}

// ---- circles ----

bool circle_circle_point(GeoArgs& a) {
  GeoPoint c1, c2, r;
  BcdWork r1, r2;
  int32_t s = 0, flag = 0;
  // Each radius follows its centre, then come the integer and a last point. The kernel call takes
  // them in the same order, with the flag's address at the end.
  if (!geo_probe_point(a, c1) || !a.number(r1) || !geo_probe_point(a, c2) || !a.number(r2) || !a.integer(s) ||
      !geo_probe_point(a, r) || !a.end())
    return false;
  a.result_point(geo_circle_circle_point(c1, r1, c2, r2, s, r, &flag));
  a.out_int("flag", flag);
  return true;
}

// With Offset, the line's offset K follows it.
template <bool Offset>
bool circle_line_point(GeoArgs& a) {
  GeoPoint c;
  BcdWork r, k;
  GeoLine l;
  int32_t s = 0, flag = 0;
  // K is read just when Offset is true. In the plain form k stays unset, which is harmless because
  // the conditional below does not evaluate the branch that uses it.
  if (!geo_probe_point(a, c) || !a.number(r) || !geo_probe_line(a, l) || (Offset && !a.number(k)) || !a.integer(s) ||
      !a.end())
    return false;
  a.result_point(Offset ? geo_circle_offset_line_point(c, r, l, k, s, &flag)
                        : geo_circle_line_point(c, r, l, s, &flag));
  a.out_int("flag", flag);
  return true;
}

bool offset_lines_point(GeoArgs& a) {
  GeoLine l1, l2;
  BcdWork d1, d2;
  GeoPoint r;
  int32_t flag = 0;
  // An offset follows its own line, and the point comes last, as in the kernel call.
  if (!geo_probe_line(a, l1) || !a.number(d1) || !geo_probe_line(a, l2) || !a.number(d2) || !geo_probe_point(a, r) ||
      !a.end())
    return false;
  a.result_point(geo_offset_lines_point(l1, d1, l2, d2, r, &flag));
  a.out_int("flag", flag);
  return true;
}

bool common_tangent(GeoArgs& a) {
  GeoPoint c1, c2;
  BcdWork rho, sigma;
  GeoLine f;
  int32_t o = 0, flag = 0;
  if (!geo_probe_point(a, c1) || !a.number(rho) || !geo_probe_point(a, c2) || !a.number(sigma) || !a.integer(o) ||
      !geo_probe_line(a, f) || !a.end())
    return false;
  // The flag's address comes before the line f in the parameter list, although f is the last
  // argument of the command. The two radii are read as plain numbers, and no sign is refused here.
  a.result_line(geo_common_tangent(c1, rho, c2, sigma, o, &flag, f));
  a.out_int("flag", flag);
  return true;
}

// ---- equation texts (an optional capacity, at most kGeoEquationTextSize) ----

bool capacity_arg(GeoArgs& a, int32_t* capacity) {
  *capacity = static_cast<int32_t>(kGeoEquationTextSize);
  // Without an argument the default set above stays, the full buffer size. A given capacity must
  // lie between 1, room for the terminating zero alone, and that size. Both ways the arguments are
  // used up on success, so callers need no end test of their own.
  if (a.end()) return true;
  return a.integer(*capacity) && *capacity >= 1 && *capacity <= static_cast<int32_t>(kGeoEquationTextSize) && a.end();
}

template <char* (*fn)(const GeoLine&, char*, size_t)>
bool equation_text(GeoArgs& a) {
  GeoLine l;
  int32_t capacity = 0;
  if (!geo_probe_line(a, l) || !capacity_arg(a, &capacity)) return false;
  // The buffer has the full size whatever capacity is passed, so a small capacity tries the
  // kernel's handling of a short buffer while the memory behind it still belongs to this function.
  char buffer[kGeoEquationTextSize];
  a.result_text(fn(l, buffer, static_cast<size_t>(capacity)));
  return true;
}

bool append_term(GeoArgs& a) {
  BcdWork v;
  char* variable = nullptr;
  int32_t first = 0, capacity = 0;
  char buffer[kGeoEquationTextSize] = {};
  if (!a.number(v) || !a.text(variable, 16) || !a.integer(first)) return false;
  // The starting text is optional and has to come before the capacity, so a capacity can be given
  // just together with a text, which may be an empty one.
  if (!a.end()) {
    char* start = nullptr;
    // The length is tested before the copy: the longest text taken is one less than the buffer
    // size, which leaves room for the terminating zero that strcpy writes.
    if (!a.text(start, 1) || std::strlen(start) >= kGeoEquationTextSize) return false;
    std::strcpy(buffer, start);
  }
  // The starting text must also fit the chosen capacity with its zero: a capacity of 4 accepts
  // `x+1`, three characters, and refuses a text of four.
  if (!capacity_arg(a, &capacity) || std::strlen(buffer) >= static_cast<size_t>(capacity)) return false;
  // Comparing with 0 before the cast maps a nonzero FIRST to 1; casting 256 directly would give 0.
  // The kernel gets the address, so first= prints the flag as the call left it.
  uint8_t flag = static_cast<uint8_t>(first != 0);
  a.result_text(geo_text_append_term(v, buffer, static_cast<size_t>(capacity), variable, &flag));
  a.out_int("first", flag);
  return true;
}

// ---- visibility tests ----

bool dist_point_segment(GeoArgs& a) {
  GeoPoint p, q, x;
  if (!geo_probe_point(a, p) || !geo_probe_point(a, q) || !geo_probe_point(a, x) || !a.end()) return false;
  a.result_number(geo_dist_point_segment(p, q, x));
  return true;
}

// The parameter names here are just positions. For geo_pt_on_segment the help gives `X P B`, so
// the tested point is the first argument, while dist_point_segment above takes its point last.
template <int32_t (*fn)(const GeoPoint&, const GeoPoint&, const GeoPoint&)>
bool three_points_int(GeoArgs& a) {
  GeoPoint p, q, x;
  if (!geo_probe_point(a, p) || !geo_probe_point(a, q) || !geo_probe_point(a, x) || !a.end()) return false;
  a.result_int(fn(p, q, x));
  return true;
}

bool segment_intersect(GeoArgs& a) {
  GeoPoint p, q, s, e;
  if (!geo_probe_point(a, p) || !geo_probe_point(a, q) || !geo_probe_point(a, s) || !geo_probe_point(a, e) || !a.end())
    return false;
  a.result_int(geo_segment_intersect(p, q, s, e));
  return true;
}

// Reads the rectangle with world_rect, as the other tests against a rectangle in this group do,
// while the rectangle operations above use world_rect_valid and so can also be given the valid
// flag.
bool segment_meets_rect(GeoArgs& a) {
  GeoPoint p, q;
  NumRect r;
  if (!geo_probe_point(a, p) || !geo_probe_point(a, q) || !a.world_rect(r) || !a.end()) return false;
  a.result_int(geo_segment_meets_rect(p, q, r));
  return true;
}

bool line_meets_rect(GeoArgs& a) {
  GeoLine l;
  NumRect r;
  if (!geo_probe_line(a, l) || !a.world_rect(r) || !a.end()) return false;
  a.result_int(geo_line_meets_rect(l, r));
  return true;
}

// The rectangle comes before the circle, unlike in the segment and line tests, because the kernel
// function has its parameters in that order.
bool circle_meets_rect(GeoArgs& a) {
  GeoLine c;
  NumRect r;
  if (!a.world_rect(r) || !geo_probe_line(a, c) || !a.end()) return false;
  a.result_int(geo_circle_meets_rect(r, c));
  return true;
}

// The line is the last argument, after both points. The order of the points matters, since the
// first is the one being judged against the second and the line.
bool nearer_than_line(GeoArgs& a) {
  GeoPoint p, q;
  GeoLine l;
  if (!geo_probe_point(a, p) || !geo_probe_point(a, q) || !geo_probe_line(a, l) || !a.end()) return false;
  a.result_int(geo_pt_nearer_than_line(p, q, l));
  return true;
}

// The adapters are instantiated here. The type given before the function must be its exact return
// type, or the template argument does not match and the line fails to compile.
GeoCallRegister k1("geo_num_sign_tol", num_to_int<geo_num_sign_tol>, "X");
GeoCallRegister k2("geo_pt_add", of_points<GeoPoint, geo_pt_add>, "X,Y X,Y");
GeoCallRegister k3("geo_pt_add2", of_points<GeoPoint, geo_pt_add2>, "X,Y X,Y");
GeoCallRegister k4("geo_pt_sub", of_points<GeoPoint, geo_pt_sub>, "X,Y X,Y");
GeoCallRegister k5("geo_pt_sub2", of_points<GeoPoint, geo_pt_sub2>, "X,Y X,Y");
GeoCallRegister k6("geo_pt_neg", of_point<GeoPoint, geo_pt_neg>, "X,Y");
GeoCallRegister k7("geo_pt_scale", pt_scale, "X,Y K");
GeoCallRegister k8("geo_pt_dot", of_points<BcdWork, geo_pt_dot>, "X,Y X,Y");
GeoCallRegister k9("geo_pt_dot2", of_points<BcdWork, geo_pt_dot2>, "X,Y X,Y");
GeoCallRegister k10("geo_pt_cross", of_points<BcdWork, geo_pt_cross>, "X,Y X,Y");
GeoCallRegister k11("geo_pt_length", of_point<BcdWork, geo_pt_length>, "X,Y");
// Registered under the kernel's name although unit_of is what runs; geo_dist_point_circle and
// geo_line_normalize below also go through a small wrapper.
GeoCallRegister k12("geo_pt_unit", of_point<GeoPoint, unit_of>, "X,Y");
GeoCallRegister k13("geo_pt_unit_normal", of_point<GeoPoint, geo_pt_unit_normal>, "X,Y");
GeoCallRegister k14("geo_pt_max_abs", of_point<BcdWork, geo_pt_max_abs>, "X,Y");
GeoCallRegister k15("geo_pt_equal", of_points<int, geo_pt_equal>, "X,Y X,Y");
GeoCallRegister k16("geo_midpoint", of_points<GeoPoint, geo_midpoint>, "X,Y X,Y");
GeoCallRegister k17("geo_line_through_point", line_through_point, "X,Y NX,NY");
GeoCallRegister k18("geo_line_through_points", line_through_points, "X,Y X,Y FA,FB,FC");
GeoCallRegister k19("geo_line_through_points_oriented", line_through_points_oriented, "X,Y X,Y FA,FB,FC O");
GeoCallRegister k20("geo_line_foot", of_point_line<GeoPoint, geo_line_foot>, "X,Y A,B,C");
GeoCallRegister k21("geo_line_intersect", line_intersect, "A,B,C A,B,C X,Y (prints flag=)");
GeoCallRegister k22("geo_line_side", line_side, "X,Y P P");
GeoCallRegister k23("geo_line_origin_foot", of_line<GeoPoint, geo_line_origin_foot>, "A,B,C");
GeoCallRegister k24("geo_line_eval", of_point_line<BcdWork, geo_line_eval>, "X,Y A,B,C");
GeoCallRegister k25("geo_pt_distance", of_points<BcdWork, geo_pt_distance>, "X,Y X,Y");
GeoCallRegister k26("geo_dist_point_circle", of_point_line<BcdWork, dist_point_circle>, "X,Y CX,CY,R");
GeoCallRegister k27("geo_dist_circle_line", of_lines<geo_dist_circle_line>, "CX,CY,R A,B,C");
GeoCallRegister k28("geo_dist_line_line", of_lines<geo_dist_line_line>, "A,B,C A,B,C");
GeoCallRegister k29("geo_dist_circle_circle", of_lines<geo_dist_circle_circle>, "CX,CY,R CX,CY,R");
GeoCallRegister k30("geo_vec_angle", of_point<BcdWork, geo_vec_angle>, "X,Y");
GeoCallRegister k31("geo_angle_between", of_points<BcdWork, geo_angle_between>, "X,Y X,Y");
GeoCallRegister k32("geo_angle_at", of_points<BcdWork, geo_angle_at>, "X,Y X,Y");
GeoCallRegister k33("geo_rect_from_points", rect_from_points, "X,Y X,Y");
GeoCallRegister k34("geo_rect_from_ranges", rect_from_ranges, "XLOW,XHIGH YLOW,YHIGH");
GeoCallRegister k35("geo_rect_add_point", rect_add_point, "RECT X,Y");
GeoCallRegister k36("geo_rect_union", rect_union, "RECT RECT");
GeoCallRegister k37("geo_rect_contains", rect_point_test<geo_rect_contains>, "RECT X,Y");
GeoCallRegister k38("geo_rect_contains2", rect_point_test<geo_rect_contains2>, "RECT X,Y");
GeoCallRegister k39("geo_rects_meet", rects_meet, "RECT RECT");
GeoCallRegister k40("geo_rect_ensure_extent", rect_ensure_extent, "RECT");
GeoCallRegister k41("geo_line_clip_to_rect", line_clip_to_rect, "RECT A,B,C CLIP (prints p= q=)");
GeoCallRegister k42("geo_xf_identity", xf_identity, "");
GeoCallRegister k43("geo_xf_translation", xf_translation, "X,Y");
GeoCallRegister k44("geo_xf_rotation_cs", xf_rotation_cs, "C S");
GeoCallRegister k45("geo_xf_rotation_onto", xf_rotation_onto, "UX,UY VX,VY");
GeoCallRegister k46("geo_xf_scaling", xf_scaling, "SX SY");
GeoCallRegister k47("geo_xf_mirror_x", xf_mirror_x, "");
GeoCallRegister k48("geo_xf_mirror_y", xf_mirror_y, "");
GeoCallRegister k49("geo_xf_rotation_about", xf_rotation_about, "ANGLE CX,CY");
GeoCallRegister k50("geo_xf_dilation_about", xf_dilation_about, "K CX,CY");
GeoCallRegister k51("geo_xf_line_to_y_axis", xf_line_to_y_axis, "A,B,C");
GeoCallRegister k52("geo_xf_reflection_line", xf_reflection_line, "A,B,C");
GeoCallRegister k53("geo_xf_line_to_line", xf_line_to_line, "A,B,C A,B,C X,Y");
GeoCallRegister k54("geo_xf_compose", xf_compose, "@A @B (B first)");
GeoCallRegister k55("geo_xf_invert", xf_invert, "@T (in place)");
GeoCallRegister k56("geo_xf_show", xf_show, "@T (prints matrix= inverse= det= scale=)");
GeoCallRegister k57("geo_xf_apply", xf_apply, "@T X,Y");
GeoCallRegister k58("geo_xf_apply_linear", xf_apply_linear, "@T X,Y");
GeoCallRegister k59("geo_xf_apply_line", xf_apply_line, "@T A,B,C");
GeoCallRegister k60("geo_xf_apply_circle", xf_apply_circle, "@T CX,CY,R");
GeoCallRegister k61("geo_xf_apply_rect", xf_apply_rect, "@T RECT");
GeoCallRegister k62("geo_line_at_angle", line_at_angle, "X,Y ANGLE VX,VY");
GeoCallRegister k63("geo_line_at_angle_offset", line_at_angle_offset, "X,Y ANGLE VX,VY D");
GeoCallRegister k64("geo_line_by_direction", line_by_direction, "X,Y DX,DY D");
GeoCallRegister k65("geo_line_by_normal_offset", line_by_normal_offset, "NX,NY X,Y D");
GeoCallRegister k66("geo_line_offset", line_offset, "A,B,C K");
GeoCallRegister k67("geo_point_towards", point_towards, "X,Y X,Y R");
GeoCallRegister k68("geo_foot_on_offset_line", foot_on_offset_line, "X,Y A,B,C K");
GeoCallRegister k69("geo_perpendicular_bisector", perpendicular_bisector, "X,Y X,Y FX,FY");
GeoCallRegister k70("geo_reflect_point", of_point_line<GeoPoint, geo_reflect_point>, "X,Y A,B,C");
GeoCallRegister k71("geo_bisector_normal", bisector_normal, "X,Y X,Y (prints flag=)");
GeoCallRegister k72("geo_angle_bisector", angle_bisector, "A,B,C S1 A,B,C S2 (prints flag=)");
GeoCallRegister k73("geo_line_negate", of_line<GeoLine, geo_line_negate>, "A,B,C");
GeoCallRegister k74("geo_line_normalize", of_line<GeoLine, normalized>, "A,B,C");
GeoCallRegister k75("geo_solve_2x2", solve_2x2, "A11,A12,A21,A22 B1,B2 (prints flag=)");
GeoCallRegister k76("geo_circle_circle_point", circle_circle_point, "X,Y R X,Y R S X,Y (prints flag=)");
// The two instances differ by the K argument alone, so an offset of 0 in the second form can be
// compared with the first form on the same circle and line.
GeoCallRegister k77("geo_circle_line_point", circle_line_point<false>, "X,Y R A,B,C S (prints flag=)");
GeoCallRegister k78("geo_circle_offset_line_point", circle_line_point<true>, "X,Y R A,B,C K S (prints flag=)");
GeoCallRegister k79("geo_offset_lines_point", offset_lines_point, "A,B,C D A,B,C D X,Y (prints flag=)");
GeoCallRegister k80("geo_common_tangent", common_tangent, "X,Y RHO X,Y SIGMA O A,B,C (prints flag=)");
GeoCallRegister k84("geo_dist_point_segment", dist_point_segment, "A B Q");
GeoCallRegister k85("geo_segment_intersect", segment_intersect, "A B S E");
GeoCallRegister k86("geo_segment_meets_rect", segment_meets_rect, "P Q L,R,T,B");
GeoCallRegister k87("geo_line_meets_rect", line_meets_rect, "A,B,C L,R,T,B");
GeoCallRegister k88("geo_circle_meets_rect", circle_meets_rect, "L,R,T,B X,Y,R");
GeoCallRegister k89("geo_pt_on_segment", three_points_int<geo_pt_on_segment>, "X P B");
GeoCallRegister k90("geo_pt_nearer_than_line", nearer_than_line, "P Q A,B,C");
// The numbers in the variable names carry no meaning, as k81 standing after k90 shows; they just
// have to differ. Within one source file, registration follows the order in which the objects are
// declared.
GeoCallRegister k81("geo_line_equation_text", equation_text<geo_line_equation_text>, "A,B,C [CAPACITY]");
GeoCallRegister k82("geo_circle_equation_text", equation_text<geo_circle_equation_text>, "X,Y,R [CAPACITY]");
GeoCallRegister k83("geo_text_append_term", append_term, "V \"VARIABLE\" FIRST [\"TEXT\" [CAPACITY]] (prints first=)");

}  // namespace
