#pragma once
// Circles fixed by three conditions: tangent to given circles (a point is
// a circle of radius 0) and lines, or with the centre at a given distance
// from a line. A result is the triple (X, Y, R) in a line record's layout.
// Pairs of circle conditions subtract into linear rows, so each case is a
// 3 x 3 solve or two rows plus one circle's quadric; of two solutions the
// choice c and a side test pick one. *flag is 1 when no acceptable
// solution exists (the result then stays (0, 0, 1)).
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_point.h"

// |(X, Y) - centre| = R + sign radius: sign +1 outer contact, -1 inner.
struct GeoCircleCondition {
  GeoPoint centre;
  BcdWork radius;
  int32_t sign;
};

// The line (unit normal), a distance d, a tangency flag t and a side s:
// t != 0 asks a X + b Y + c = s (d + R) (touching the parallel at d on side
// s), t == 0 asks a X + b Y + c = s d (the centre on that parallel).
struct GeoLineCondition {
  GeoLine line;
  BcdWork distance;
  int32_t tangent;
  int32_t side;
};

// Rows R1..R3 (three numbers each) and right-hand sides into geo_lin3_solve;
// the solution whatever its singular flag (zeros when it gave none).
GeoLine geo_solve3(const BcdWork r1[3], const BcdWork r2[3], const BcdWork r3[3], const BcdWork& h1, const BcdWork& h2,
                   const BcdWork& h3, int32_t* flag);
// (x, y, x^2 + y^2 - r^2).
GeoLine geo_circle_power_triple(const GeoLine& circle);
// Two rows in (X, Y, R) and the circle record (P.x, P.y, -r): with s != 0
// the record's third number is multiplied by s in place and the quadric is
// (X - P.x)^2 + (Y - P.y)^2 = (R + s r)^2; with s == 0 the centre lies at
// sqrt(r^2 + w^2) from P (R free). The count 0-2 and the solutions.
int32_t geo_solve_lin2_circle(const BcdWork a1[3], const BcdWork& h1, const BcdWork a2[3], const BcdWork& h2,
                              GeoLine* circle, int32_t s, const BcdWork& w, GeoLine* s1, GeoLine* s2, int32_t* flag);
// +1 when x lies outside the circle orthogonal to the three given ones (for
// radii 0 the circumcircle), else -1; collinear centres: +1 on the left of
// P1 -> P2 (P1 -> P3 when those coincide); a singular system +1.
int32_t geo_circle3_side(const GeoPoint& x, const GeoCircleCondition& c1, const GeoCircleCondition& c2,
                         const GeoCircleCondition& c3);
// +1 when (x - c) . (P - c) >= 0 with P the crossing of l1 and l2; for
// distinct parallels by the side of the normal of l1 instead.
int32_t geo_corner_side(const GeoPoint& x, const GeoPoint& c, const GeoLine& l1, const GeoLine& l2);

GeoLine geo_circle_tangent_3_circles(const GeoCircleCondition& c1, const GeoCircleCondition& c2,
                                     const GeoCircleCondition& c3, int32_t choice, int32_t* flag);
GeoLine geo_circle_tangent_2_circles_line(const GeoCircleCondition& c1, const GeoCircleCondition& c2,
                                          const GeoLineCondition& l, int32_t choice, int32_t* flag);
GeoLine geo_circle_tangent_circle_2_lines(const GeoCircleCondition& c, const GeoLineCondition& l1,
                                          const GeoLineCondition& l2, int32_t choice, int32_t* flag);
// One 3 x 3 solve, taken as it comes; *flag the solver's singular flag.
GeoLine geo_circle_tangent_3_lines(const GeoLineCondition& l1, const GeoLineCondition& l2, const GeoLineCondition& l3,
                                   int32_t* flag);
