#pragma once
// Circles at prescribed distances from three circles (a point is a circle
// of radius 0) or lines: a circular condition |c - P| = o + s r, a linear
// one L(c) = t (o + s r), r the unknown radius. Of two solutions the one on
// the wanted side (a branch chooser's +1 or -1) is taken; a candidate with
// a non-positive radius never wins over one with a positive radius.
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_point.h"

struct GeoApolloniusRound {
  GeoPoint centre;
  BcdWork offset;  // o
  int32_t sign;    // s: +1, -1 or 0
};

struct GeoApolloniusLine {
  GeoLine line;
  BcdWork offset;  // o
  int32_t sign;    // s
  int32_t side;    // t
};

// +1 when c lies outside the circle orthogonal to the three (Pi, ri), -1
// inside; centres on one line: +1 left of P1 -> P2 (P1 -> P3 when those
// coincide).
int32_t geo_apollonius_branch_ccc(const GeoPoint& c, const GeoPoint p[3], const BcdWork r[3]);
// +1 when c lies on the line P1 -> P2 or left of it.
int32_t geo_apollonius_branch_ccl(const GeoPoint& c, const GeoPoint& p1, const GeoPoint& p2);
// With X0 the crossing of l2 and l1: +1 when (c - p) . (X0 - p) >= 0;
// parallels: by (c - p) . (-b2, a2).
int32_t geo_apollonius_branch_cll(const GeoLine& l1, const GeoPoint& c, const GeoPoint& p, const GeoLine& l2);

// Each solver writes (centre, radius) and sets *fail to 1 when no
// acceptable solution exists (the circle (0, 0), radius 1 then).
GeoCircle geo_apollonius_ccc(const GeoApolloniusRound c[3], int32_t branch, int32_t* fail);
GeoCircle geo_apollonius_ccl(const GeoApolloniusRound c[2], const GeoApolloniusLine& l, int32_t branch, int32_t* fail);
GeoCircle geo_apollonius_cll(const GeoApolloniusRound& c, const GeoApolloniusLine l[2], int32_t branch, int32_t* fail);
// One 3 x 3 solve; *fail when it is singular. No test on the radius.
GeoCircle geo_apollonius_lll(const GeoApolloniusLine l[3], int32_t* fail);
