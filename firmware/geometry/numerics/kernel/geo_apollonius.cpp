#include "firmware/geometry/numerics/kernel/geo_apollonius.h"

#include "firmware/geometry/numerics/kernel/geo_circle_conditions.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
struct Row {
  BcdWork a[3];
  BcdWork h;
};

BcdWork sq(const BcdWork& x) { return geo_num_mul(x, x); }
BcdWork of(int32_t i) { return geo_num_from_int(i); }

GeoCircle failed(int32_t* fail) {
  *fail = 1;
  return {{geo_num_zero(), geo_num_zero()}, kGeoOne};
}

// a X + b Y - t s R = t o - c.
Row line_row(const GeoApolloniusLine& l) {
  const BcdWork ts = of(l.side * l.sign);
  return {{l.line.a, l.line.b, geo_num_neg(ts)}, geo_num_sub(geo_num_mul(of(l.side), l.offset), l.line.c)};
}

// The difference of two circular conditions; false when it is not linear
// (one sign 0, the other not).
bool round_row(const GeoApolloniusRound& i, const GeoApolloniusRound& j, Row* out) {
  if (i.sign * i.sign != j.sign * j.sign) return false;
  const GeoPoint d = geo_pt_sub(i.centre, j.centre);
  const BcdWork k = geo_num_sub(geo_num_mul(i.offset, of(i.sign)), geo_num_mul(j.offset, of(j.sign)));  // oi si - oj sj
  *out = {{geo_num_mul(kGeoMinusOne, geo_num_add(d.x, d.x)), geo_num_mul(kGeoMinusOne, geo_num_add(d.y, d.y)),
           geo_num_mul(kGeoMinusOne, geo_num_add(k, k))},
          geo_num_add(geo_num_sub(sq(i.offset), sq(j.offset)),
                      geo_num_sub(geo_pt_dot(j.centre, j.centre), geo_pt_dot(i.centre, i.centre)))};
  return true;
}

template <class Side>
GeoCircle choose(const Row& r1, const Row& r2, const GeoApolloniusRound& q, int32_t branch, Side side, int32_t* fail) {
  GeoLine record{q.centre.x, q.centre.y, q.offset};
  GeoLine s1, s2;
  int32_t flag = 0;
  const int32_t n = geo_solve_lin2_circle(r1.a, r1.h, r2.a, r2.h, &record, q.sign, geo_num_zero(), &s1, &s2, &flag);
  auto circle = [](const GeoLine& s) { return GeoCircle{{s.a, s.b}, s.c}; };
  auto positive = [](const GeoLine& s) { return geo_num_less(geo_num_zero(), s.c); };
  if (n <= 0) return failed(fail);
  if (n == 1) return geo_num_is_negative(s1.c) ? failed(fail) : circle(s1);
  const bool p1 = positive(s1), p2 = positive(s2);
  if (p1 && p2) return side(GeoPoint{s1.a, s1.b}) == branch ? circle(s1) : circle(s2);
  if (p1) return circle(s1);
  if (p2) return circle(s2);
  return failed(fail);
}
// The problem in its own frame: the first centre (or the first line's
// point nearest the origin) at the origin and the figure's largest
// distance from it as the unit. The solvers' equations then hold numbers
// of the size of 1 whether the circles are 3E-6 across or 13 units wide
// near 1E6, where squares of the coordinates would leave the radius a few
// digits. Moving and scaling keep every side, so the branch choosers read
// the same figure.
struct Frame {
  GeoPoint origin;
  BcdWork unit;

  GeoPoint in(const GeoPoint& p) const {
    const GeoPoint d = geo_pt_sub(p, origin);
    return {geo_num_div_plain(d.x, unit), geo_num_div_plain(d.y, unit)};
  }
  BcdWork in(const BcdWork& length) const { return geo_num_div_plain(length, unit); }
  // The same line, its value at a point of the frame in the frame's unit.
  GeoLine in(const GeoLine& l) const { return {l.a, l.b, in(geo_line_eval(origin, l))}; }
  GeoApolloniusRound in(const GeoApolloniusRound& c) const { return {in(c.centre), in(c.offset), c.sign}; }
  GeoApolloniusLine in(const GeoApolloniusLine& l) const { return {in(l.line), in(l.offset), l.sign, l.side}; }
  GeoCircle out(const GeoCircle& c) const {
    return {geo_pt_add(origin, geo_pt_scale(c.centre, unit)), geo_num_mul(c.radius, unit)};
  }
  // The unit grows to cover a distance from the origin.
  void cover(const BcdWork& distance) { unit = geo_num_max(unit, geo_num_abs(distance)); }
  void cover(const GeoPoint& p) { cover(geo_pt_max_abs(geo_pt_sub(p, origin))); }
  void cover(const GeoLine& l) { cover(geo_line_eval(origin, l)); }
  // No length at all (every input the same point): the plane's own unit.
  void finish() {
    if (geo_num_kind(unit) != kGeoFinite || num_is_zero(unit)) unit = kGeoOne;
  }
};

Frame frame_at(const GeoPoint& origin) { return {origin, geo_num_zero()}; }

Frame frame_of(const GeoApolloniusRound* c, int nc, const GeoApolloniusLine* l, int nl) {
  Frame f = frame_at(nc > 0 ? c[0].centre : geo_line_origin_foot(l[0].line));
  for (int i = 0; i < nc; ++i) {
    f.cover(c[i].centre);
    f.cover(c[i].offset);
  }
  for (int i = 0; i < nl; ++i) {
    f.cover(l[i].line);
    f.cover(l[i].offset);
  }
  f.finish();
  return f;
}

// A solver's answer carried back to the plane; a failure stays the unit
// circle at the origin.
GeoCircle back(const Frame& f, const GeoCircle& c, const int32_t* fail) { return *fail ? c : f.out(c); }

int32_t branch_ccc(const GeoPoint& c, const GeoPoint p[3], const BcdWork r[3]) {
  const GeoCircleCondition k[3] = {{p[0], r[0], 1}, {p[1], r[1], 1}, {p[2], r[2], 1}};
  return geo_circle3_side(c, k[0], k[1], k[2]);
}

int32_t branch_ccl(const GeoPoint& c, const GeoPoint& p1, const GeoPoint& p2) {
  const GeoLine fallback{kGeoOne, geo_num_zero(), geo_num_zero()};
  return geo_num_is_negative(geo_line_eval(c, geo_line_through_points(p1, p2, fallback))) ? -1 : 1;
}

int32_t branch_cll(const GeoLine& l1, const GeoPoint& c, const GeoPoint& p, const GeoLine& l2) {
  int32_t parallel = 0;
  const GeoPoint x0 = geo_line_intersect(l2, l1, p, &parallel);
  const GeoPoint cp = geo_pt_sub(c, p);
  const BcdWork v = parallel == 0 ? geo_pt_dot(cp, geo_pt_sub(x0, p)) : geo_pt_dot(cp, {geo_num_neg(l2.b), l2.a});
  return geo_num_is_negative(v) ? -1 : 1;
}

GeoCircle solve_ccc(const GeoApolloniusRound c[3], int32_t branch, int32_t* fail) {
  Row r1, r2;
  if (!round_row(c[1], c[0], &r1) || !round_row(c[2], c[0], &r2)) return failed(fail);
  const GeoPoint p[3] = {c[0].centre, c[1].centre, c[2].centre};
  const BcdWork o[3] = {c[0].offset, c[1].offset, c[2].offset};
  return choose(
      r1, r2, c[0], branch, [&](const GeoPoint& x) { return branch_ccc(x, p, o); }, fail);
}

GeoCircle solve_ccl(const GeoApolloniusRound c[2], const GeoApolloniusLine& l, int32_t branch, int32_t* fail) {
  Row r1;
  if (!round_row(c[1], c[0], &r1)) return failed(fail);
  const Row r2 = line_row(l);
  return choose(
      r1, r2, c[0], branch, [&](const GeoPoint& x) { return branch_ccl(x, c[0].centre, c[1].centre); }, fail);
}

GeoCircle solve_cll(const GeoApolloniusRound& c, const GeoApolloniusLine l[2], int32_t branch, int32_t* fail) {
  const Row r1 = line_row(l[0]), r2 = line_row(l[1]);
  return choose(
      r1, r2, c, branch, [&](const GeoPoint& x) { return branch_cll(l[1].line, x, c.centre, l[0].line); }, fail);
}

GeoCircle solve_lll(const GeoApolloniusLine l[3], int32_t* fail) {
  Row r[3];
  for (int i = 0; i < 3; ++i) {
    // The radius enters only where the sign is not 0.
    const int32_t s = l[i].sign != 0 ? 1 : 0;
    r[i] = {{l[i].line.a, l[i].line.b, geo_num_neg(of(l[i].side * s))},
            geo_num_sub(geo_num_mul(of(l[i].side), l[i].offset), l[i].line.c)};
  }
  int32_t singular = 0;
  const GeoLine x = geo_solve3(r[0].a, r[1].a, r[2].a, r[0].h, r[1].h, r[2].h, &singular);
  if (singular) return failed(fail);
  return {{x.a, x.b}, x.c};
}
}  // namespace

int32_t geo_apollonius_branch_ccc(const GeoPoint& c, const GeoPoint p[3], const BcdWork r[3]) {
  const GeoApolloniusRound rounds[3] = {{p[0], r[0], 1}, {p[1], r[1], 1}, {p[2], r[2], 1}};
  const Frame f = frame_of(rounds, 3, nullptr, 0);
  const GeoPoint q[3] = {f.in(p[0]), f.in(p[1]), f.in(p[2])};
  const BcdWork s[3] = {f.in(r[0]), f.in(r[1]), f.in(r[2])};
  return branch_ccc(f.in(c), q, s);
}

int32_t geo_apollonius_branch_ccl(const GeoPoint& c, const GeoPoint& p1, const GeoPoint& p2) {
  Frame f = frame_at(p1);
  f.cover(p2);
  f.finish();
  return branch_ccl(f.in(c), f.in(p1), f.in(p2));
}

int32_t geo_apollonius_branch_cll(const GeoLine& l1, const GeoPoint& c, const GeoPoint& p, const GeoLine& l2) {
  Frame f = frame_at(p);
  f.cover(l1);
  f.cover(l2);
  f.finish();
  return branch_cll(f.in(l1), f.in(c), f.in(p), f.in(l2));
}

GeoCircle geo_apollonius_ccc(const GeoApolloniusRound c[3], int32_t branch, int32_t* fail) {
  *fail = 0;
  const Frame f = frame_of(c, 3, nullptr, 0);
  const GeoApolloniusRound in[3] = {f.in(c[0]), f.in(c[1]), f.in(c[2])};
  return back(f, solve_ccc(in, branch, fail), fail);
}

GeoCircle geo_apollonius_ccl(const GeoApolloniusRound c[2], const GeoApolloniusLine& l, int32_t branch, int32_t* fail) {
  *fail = 0;
  const Frame f = frame_of(c, 2, &l, 1);
  const GeoApolloniusRound in[2] = {f.in(c[0]), f.in(c[1])};
  return back(f, solve_ccl(in, f.in(l), branch, fail), fail);
}

GeoCircle geo_apollonius_cll(const GeoApolloniusRound& c, const GeoApolloniusLine l[2], int32_t branch, int32_t* fail) {
  *fail = 0;
  const Frame f = frame_of(&c, 1, l, 2);
  const GeoApolloniusLine in[2] = {f.in(l[0]), f.in(l[1])};
  return back(f, solve_cll(f.in(c), in, branch, fail), fail);
}

GeoCircle geo_apollonius_lll(const GeoApolloniusLine l[3], int32_t* fail) {
  *fail = 0;
  const Frame f = frame_of(nullptr, 0, l, 3);
  const GeoApolloniusLine in[3] = {f.in(l[0]), f.in(l[1]), f.in(l[2])};
  return back(f, solve_lll(in, fail), fail);
}
