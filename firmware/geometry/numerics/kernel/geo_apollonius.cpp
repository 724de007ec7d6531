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
}  // namespace

int32_t geo_apollonius_branch_ccc(const GeoPoint& c, const GeoPoint p[3], const BcdWork r[3]) {
  const GeoCircleCondition k[3] = {{p[0], r[0], 1}, {p[1], r[1], 1}, {p[2], r[2], 1}};
  return geo_circle3_side(c, k[0], k[1], k[2]);
}

int32_t geo_apollonius_branch_ccl(const GeoPoint& c, const GeoPoint& p1, const GeoPoint& p2) {
  const GeoLine fallback{kGeoOne, geo_num_zero(), geo_num_zero()};
  return geo_num_is_negative(geo_line_eval(c, geo_line_through_points(p1, p2, fallback))) ? -1 : 1;
}

int32_t geo_apollonius_branch_cll(const GeoLine& l1, const GeoPoint& c, const GeoPoint& p, const GeoLine& l2) {
  int32_t parallel = 0;
  const GeoPoint x0 = geo_line_intersect(l2, l1, p, &parallel);
  const GeoPoint cp = geo_pt_sub(c, p);
  const BcdWork v = parallel == 0 ? geo_pt_dot(cp, geo_pt_sub(x0, p)) : geo_pt_dot(cp, {geo_num_neg(l2.b), l2.a});
  return geo_num_is_negative(v) ? -1 : 1;
}

GeoCircle geo_apollonius_ccc(const GeoApolloniusRound c[3], int32_t branch, int32_t* fail) {
  *fail = 0;
  Row r1, r2;
  if (!round_row(c[1], c[0], &r1) || !round_row(c[2], c[0], &r2)) return failed(fail);
  const GeoPoint p[3] = {c[0].centre, c[1].centre, c[2].centre};
  const BcdWork o[3] = {c[0].offset, c[1].offset, c[2].offset};
  return choose(
      r1, r2, c[0], branch, [&](const GeoPoint& x) { return geo_apollonius_branch_ccc(x, p, o); }, fail);
}

GeoCircle geo_apollonius_ccl(const GeoApolloniusRound c[2], const GeoApolloniusLine& l, int32_t branch, int32_t* fail) {
  *fail = 0;
  Row r1;
  if (!round_row(c[1], c[0], &r1)) return failed(fail);
  const Row r2 = line_row(l);
  return choose(
      r1, r2, c[0], branch, [&](const GeoPoint& x) { return geo_apollonius_branch_ccl(x, c[0].centre, c[1].centre); },
      fail);
}

GeoCircle geo_apollonius_cll(const GeoApolloniusRound& c, const GeoApolloniusLine l[2], int32_t branch, int32_t* fail) {
  *fail = 0;
  const Row r1 = line_row(l[0]), r2 = line_row(l[1]);
  return choose(
      r1, r2, c, branch,
      [&](const GeoPoint& x) { return geo_apollonius_branch_cll(l[1].line, x, c.centre, l[0].line); }, fail);
}

GeoCircle geo_apollonius_lll(const GeoApolloniusLine l[3], int32_t* fail) {
  *fail = 0;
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
