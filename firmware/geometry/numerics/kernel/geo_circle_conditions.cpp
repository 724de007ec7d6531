/*
 * Finds circles that meet three conditions, each set by a circle or a line, as triples of centre
 * and radius (X, Y, R). Subtracting two circle conditions leaves a linear equation, and a line
 * condition is linear already, so two rows and one circle kept in quadratic form determine at most
 * two candidates. The tangent functions build those rows, solve them, and let a side test on the
 * first candidate's centre settle which is returned. Three lines need only a linear solve.
 */
#include "firmware/geometry/numerics/kernel/geo_circle_conditions.h"

#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/linalg/geo_linalg.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
BcdWork mul(const BcdWork& a, const BcdWork& b) { return geo_num_mul(a, b); }
BcdWork add(const BcdWork& a, const BcdWork& b) { return geo_num_add(a, b); }
BcdWork sub(const BcdWork& a, const BcdWork& b) { return geo_num_sub(a, b); }
BcdWork square(const BcdWork& a) { return geo_num_mul(a, a); }
BcdWork twice(const BcdWork& a) { return geo_num_mul(kGeoTwo, a); }
BcdWork of_int(int32_t i) { return geo_num_from_int(i); }

// One linear equation in (X, Y, R).
struct Row {
  BcdWork a[3];
  BcdWork h;
};

// The difference of the conditions of circles i and k:
// 2 (Ck - Ci) . (X, Y) + 2 (sk rk - si ri) R = (ri + rk)(ri - rk) + (Ck - Ci) . (Ck + Ci).
Row circle_pair_row(const GeoCircleCondition& ci, const GeoCircleCondition& ck) {
  // With signs of +1 or -1 the squares of X, Y and R cancel. For radius 1 and sign +1 at (0, 0)
  // and (4, 0), d is (4, 0), sr is 0 and h is 16, so the row reads 8 X = 16: the centre lies on X
  // = 2.
  const GeoPoint d = geo_pt_sub(ck.centre, ci.centre);
  const BcdWork sr = sub(mul(of_int(ck.sign), ck.radius), mul(of_int(ci.sign), ci.radius));
  const BcdWork h =
      add(mul(add(ci.radius, ck.radius), sub(ci.radius, ck.radius)), geo_pt_dot(d, geo_pt_add(ck.centre, ci.centre)));
  return {{twice(d.x), twice(d.y), twice(sr)}, h};
}

// a X + b Y - s R = d s - c when tangent, else a X + b Y = d s - c.
Row line_row(const GeoLineCondition& l) {
  // For the line Y = 0 at distance 0, side +1 gives Y - R = 0 and side -1 gives Y + R = 0, so the
  // side fixes where the centre lies.
  const BcdWork s = of_int(l.side);
  const BcdWork r = l.tangent ? geo_num_neg(s) : geo_num_zero();
  return {{l.line.a, l.line.b, r}, sub(mul(l.distance, s), l.line.c)};
}

GeoLine unit_circle_result() { return geo_line_make(geo_num_zero(), geo_num_zero(), kGeoOne); }

// Two rows and the circle of the given condition: the count and solutions.
int32_t solve_with_circle(const Row& r1, const Row& r2, const GeoCircleCondition& c, GeoLine* s1, GeoLine* s2,
                          int32_t* flag) {
  // For a sign s of +1 or -1, (r + s R)^2 equals (R + s r)^2, a cone with its apex at R = -s r.
  // The radius is therefore negated here, and the solver multiplies it by s. It does so in this
  // local record, so the condition stays unchanged.
  GeoLine record = geo_line_make(c.centre.x, c.centre.y, geo_num_neg(c.radius));
  return geo_solve_lin2_circle(r1.a, r1.h, r2.a, r2.h, &record, c.sign, geo_num_zero(), s1, s2, flag);
}

// Of the solutions, the one with a positive radius, or for two of them the
// one the side of the first's centre (times the choice) picks.
template <typename Side>
GeoLine select(int32_t count, const GeoLine& s1, const GeoLine& s2, int32_t choice, Side side, int32_t* flag) {
  // The flag is only ever raised here, so callers clear it first. Every failure returns the unit
  // circle at the origin.
  GeoLine result = unit_circle_result();
  const BcdWork zero = geo_num_zero();
  if (count <= 0) {
    *flag = 1;
  } else if (count == 1) {
    // A single solution may have radius 0, whereas two solutions are compared by strictly positive
    // radii.
    if (geo_num_is_negative(s1.c))
      *flag = 1;
    else
      result = geo_line_assign(s1);
  } else {
    const bool first = geo_num_less(zero, s1.c), second = geo_num_less(zero, s2.c);
    // Only the first centre is tested: a side of -1 with choice +1 gives -1 and takes s2. A
    // product of 0 or more keeps s1.
    if (first && second)
      result = geo_line_assign(side({s1.a, s1.b}) * choice < 0 ? s2 : s1);
    else if (first)
      result = geo_line_assign(s1);
    else if (second)
      result = geo_line_assign(s2);
    else
      *flag = 1;
  }
  return result;
}
}  // namespace

GeoLine geo_solve3(const BcdWork r1[3], const BcdWork r2[3], const BcdWork r3[3], const BcdWork& h1, const BcdWork& h2,
                   const BcdWork& h3, int32_t* flag) {
  BcdWork a[9] = {r1[0], r1[1], r1[2], r2[0], r2[1], r2[2], r3[0], r3[1], r3[2]};
  BcdWork b[3] = {h1, h2, h3};
  BcdWork x[3] = {geo_num_zero(), geo_num_zero(), geo_num_zero()};
  geo_lin3_solve(x, a, b, flag);
  return geo_line_make(x[0], x[1], x[2]);
}

GeoLine geo_circle_power_triple(const GeoLine& circle) {
  // The third value is the power of the origin: (3, 4) with radius 2 gives 25 - 4 = 21.
  return geo_line_make(circle.a, circle.b, sub(add(square(circle.a), square(circle.b)), square(circle.c)));
}

int32_t geo_solve_lin2_circle(const BcdWork a1[3], const BcdWork& h1, const BcdWork a2[3], const BcdWork& h2,
                              GeoLine* circle, int32_t s, const BcdWork& w, GeoLine* s1, GeoLine* s2, int32_t* flag) {
  GeoLqMatrix a;
  GeoLqVector b, x1, x2, c;
  for (auto& row : a)
    for (auto& v : row) v = geo_num_zero();
  for (int k = 0; k < 5; ++k) b[k] = x1[k] = x2[k] = c[k] = geo_num_zero();
  for (int j = 0; j < 3; ++j) {
    // The solver's arrays count from 1, so index 0 stays zero.
    a[1][j + 1] = a1[j];
    a[2][j + 1] = a2[j];
  }
  b[1] = h1;
  b[2] = h2;
  c[1] = circle->a;
  c[2] = circle->b;
  int count;
  if (s != 0) {
    // This changes the caller's record, so a record used again would get the sign twice. w plays
    // no part in this branch.
    circle->c = mul(circle->c, of_int(s));
    c[3] = circle->c;
    count = geo_linquad_cone(b, x1, a, x2, flag, c, geo_num_zero());
  } else {
    // The radius sqrt(c^2 + w^2) as a length: a square below 1E-10 is no
    // radius of 0 for a circle 1E-6 across.
    count = geo_linquad_circle(b, x1, a, x2, flag, c, geo_pt_length({circle->c, w}));
  }
  *s1 = geo_line_make(x1[1], x1[2], x1[3]);
  *s2 = geo_line_make(x2[1], x2[2], x2[3]);
  return count;
}

int32_t geo_circle3_side(const GeoPoint& x, const GeoCircleCondition& c1, const GeoCircleCondition& c2,
                         const GeoCircleCondition& c3) {
  const GeoPoint u = geo_pt_sub(c2.centre, c1.centre), v = geo_pt_sub(c3.centre, c1.centre);
  // The cross product is twice the area of the centres' triangle. Near zero, the centres count as
  // collinear and no single orthogonal circle exists, so the side of their line decides instead; a
  // point on that line gives -1.
  if (geo_num_less(geo_num_abs(geo_pt_cross(u, v)), kGeoZeroTolerance)) {
    const GeoPoint d = geo_num_less(geo_pt_max_abs(u), kGeoZeroTolerance) ? v : u;
    return geo_num_less(geo_num_zero(), geo_pt_cross(d, geo_pt_sub(x, c1.centre))) ? 1 : -1;
  }
  // The circle orthogonal to all three: 2 Pi . O - Z = |Pi|^2 - ri^2.
  Row rows[3];
  const GeoCircleCondition* circles[3] = {&c1, &c2, &c3};
  for (int k = 0; k < 3; ++k) {
    const GeoLine power =
        geo_circle_power_triple(geo_line_make(circles[k]->centre.x, circles[k]->centre.y, circles[k]->radius));
    // Z stands for |O|^2 - rho^2, which makes the condition linear in the centre O.
    rows[k] = {{twice(power.a), twice(power.b), kGeoMinusOne}, power.c};
  }
  int32_t singular = 0;
  const GeoLine o = geo_solve3(rows[0].a, rows[1].a, rows[2].a, rows[0].h, rows[1].h, rows[2].h, &singular);
  if (singular) return 1;
  // Points (0, 0), (2, 0) and (0, 2) with radius 0 give O = (1, 1), Z = 0 and rho2 = 2. Then x =
  // (3, 3) has squared gap 8 and yields +1, while (1, 1) yields -1. rho2 can be negative when no
  // real orthogonal circle exists, hence the absolute value.
  const BcdWork rho2 = sub(add(square(o.a), square(o.b)), o.c);
  const GeoPoint gap = geo_pt_sub(x, {o.a, o.b});
  return geo_num_less(geo_num_abs(rho2), geo_pt_dot(gap, gap)) ? 1 : -1;
}

int32_t geo_corner_side(const GeoPoint& x, const GeoPoint& c, const GeoLine& l1, const GeoLine& l2) {
  int32_t parallel = 0;
  GeoPoint origin;
  geo_pt_zero(&origin);
  const GeoPoint p = geo_line_intersect(l1, l2, origin, &parallel);
  const GeoPoint xc = geo_pt_sub(x, c);
  // Positive when x lies from c towards the corner p. Parallel lines have no corner, so the
  // direction along l1 separates the two candidates. A value of 0 counts as +1.
  const BcdWork value = parallel == 1 ? geo_pt_cross({l1.a, l1.b}, xc) : geo_pt_dot(xc, geo_pt_sub(p, c));
  return geo_num_is_negative(value) ? -1 : 1;
}

GeoLine geo_circle_tangent_3_circles(const GeoCircleCondition& c1, const GeoCircleCondition& c2,
                                     const GeoCircleCondition& c3, int32_t choice, int32_t* flag) {
  *flag = 0;
  GeoLine s1, s2;
  // The solver's flag is kept apart, so *flag reports only what select decides from the count and
  // radii.
  int32_t solver_flag = 0;
  const int32_t n = solve_with_circle(circle_pair_row(c1, c2), circle_pair_row(c2, c3), c2, &s1, &s2, &solver_flag);
  const auto side = [&](const GeoPoint& centre) { return geo_circle3_side(centre, c1, c2, c3); };
  return select(n, s1, s2, choice, side, flag);
}

GeoLine geo_circle_tangent_2_circles_line(const GeoCircleCondition& c1, const GeoCircleCondition& c2,
                                          const GeoLineCondition& l, int32_t choice, int32_t* flag) {
  *flag = 0;
  GeoLine s1, s2;
  int32_t solver_flag = 0;
  const int32_t n = solve_with_circle(circle_pair_row(c1, c2), line_row(l), c2, &s1, &s2, &solver_flag);
  // Both candidates can lie at equal distance from the line of centres, so its two sides tell them
  // apart.
  const auto side = [&](const GeoPoint& centre) { return geo_line_side(centre, c1.centre, c2.centre); };
  return select(n, s1, s2, choice, side, flag);
}

GeoLine geo_circle_tangent_circle_2_lines(const GeoCircleCondition& c, const GeoLineCondition& l1,
                                          const GeoLineCondition& l2, int32_t choice, int32_t* flag) {
  *flag = 0;
  GeoLine s1, s2;
  int32_t solver_flag = 0;
  const int32_t n = solve_with_circle(line_row(l1), line_row(l2), c, &s1, &s2, &solver_flag);
  const auto side = [&](const GeoPoint& centre) { return geo_corner_side(centre, c.centre, l1.line, l2.line); };
  return select(n, s1, s2, choice, side, flag);
}

GeoLine geo_circle_tangent_3_lines(const GeoLineCondition& l1, const GeoLineCondition& l2, const GeoLineCondition& l3,
                                   int32_t* flag) {
  // At most one solution comes out, so there is no choice to make, and the radius is returned
  // without a test of its sign.
  const Row r1 = line_row(l1), r2 = line_row(l2), r3 = line_row(l3);
  return geo_solve3(r1.a, r2.a, r3.a, r1.h, r2.h, r3.h, flag);
}
