#pragma once
// Whether a curve passes through a world rectangle (the visible window, or
// a box around the cursor), and the segment tests they rest on. Answers
// are plain integers; 1E-10 is "on", 1E-20 a squared length or cross
// product that counts as zero.
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_conic.h"
#include "firmware/geometry/numerics/kernel/geo_point.h"

// The distance from q to the segment a-b.
BcdWork geo_dist_point_segment(const GeoPoint& a, const GeoPoint& b, const GeoPoint& q);
// 0 no common point, 1 the segments cross (or overlap) inside a-b, 2 they
// meet at an end of a-b.
int32_t geo_segment_intersect(const GeoPoint& a, const GeoPoint& b, const GeoPoint& s, const GeoPoint& e);
// 1 when some point of the segment p-q lies in r.
int32_t geo_segment_meets_rect(const GeoPoint& p, const GeoPoint& q, const NumRect& r);
// 1 when the line touches r or separates its corners.
int32_t geo_line_meets_rect(const GeoLine& l, const NumRect& r);
// 1 when the circle's curve (centre x, y, radius) passes through r.
int32_t geo_circle_meets_rect(const NumRect& r, const GeoLine& circle);
// 1 when | |x - p| + |x - b| - |p - b| | <= 1E-10.
int32_t geo_pt_on_segment(const GeoPoint& x, const GeoPoint& p, const GeoPoint& b);
// 1 when |q - p| is strictly below the line's value at p in magnitude.
int32_t geo_pt_nearer_than_line(const GeoPoint& p, const GeoPoint& q, const GeoLine& l);
// 1 when the corners of r do not all lie on one side of the parabola
// (nearer the focus than the directrix, or not); only corners are tested.
int32_t geo_parabola_meets_rect(const GeoConicShape& shape, const NumRect& r);
// 1 when the conic's curve passes through r: corners on both sides, or an
// axis diameter or an edge that reaches the curve.
int32_t geo_conic_meets_rect(const GeoConicShape& shape, const NumRect& r);
// The points of the conic on the segment p1-p2 (0, 1 or 2), a single one
// always in *x1; the others may be written too.
int32_t geo_segment_conic_points(const GeoPoint& p1, const GeoPoint& p2, const GeoConicMatrix& m, GeoPoint* x1,
                                 GeoPoint* x2);
