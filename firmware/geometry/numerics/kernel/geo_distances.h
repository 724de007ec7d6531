#pragma once
// Distances and direction angles. Angles are radians in [0, 2 pi),
// counter-clockwise from +x. A circle is three numbers: centre x, centre y,
// radius (the layout of a line record, GeoLine's a, b, c).
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_point.h"

// c + (a x.x + b x.y): the signed distance for a unit normal.
BcdWork geo_line_eval(const GeoPoint& x, const GeoLine& l);
// The plane's distance: differences under about 1E-12 of the coordinates
// are cancelled to 0.
BcdWork geo_pt_distance(const GeoPoint& p, const GeoPoint& q);
// The distance to the last digit of the coordinates' difference: a length
// of a figure far smaller than its coordinates (7E-7 near 1E6).
BcdWork geo_pt_distance_exact(const GeoPoint& p, const GeoPoint& q);
// c + (a x.x + b x.y) in plain sums: a measured distance of a point from a
// line, to the last digit of its terms however small against them (3E-7
// from a line near 1E6).
BcdWork geo_line_value(const GeoPoint& x, const GeoLine& l);
// The measured distances below take the points' exact differences and the
// lines' plain values.
// | |x - C| - r |.
BcdWork geo_dist_point_circle(const GeoPoint& x, const GeoLine& circle);
// |value of l at C| - r: negative when the line cuts the circle.
BcdWork geo_dist_circle_line(const GeoLine& circle, const GeoLine& l);
// 0 when the lines meet or coincide, else l2's value at l1's point nearest
// the origin.
BcdWork geo_dist_line_line(const GeoLine& l1, const GeoLine& l2);
// The gap between the curves: apart, one inside the other, or crossing
// (zero or negative).
BcdWork geo_dist_circle_circle(const GeoLine& c1, const GeoLine& c2);
// The direction of v; the zero vector's error 3 passes through.
BcdWork geo_vec_angle(const GeoPoint& v);
// From u to v, counter-clockwise.
BcdWork geo_angle_between(const GeoPoint& u, const GeoPoint& v);
BcdWork geo_angle_at(const GeoPoint& u, const GeoPoint& v);
// 0 when the lines cross or coincide; for distinct parallels l1's value at
// the foot of the origin on l2 (the signed gap between them).
BcdWork geo_line_intersect_point(const GeoLine& l1, const GeoLine& l2);
// The centres are at least each radius apart.
bool geo_circles_apart(const GeoCircle& c1, const GeoCircle& c2);
