#pragma once
// Line and point constructions: lines at an angle or offset, parallels,
// perpendicular and angle bisectors, mirror images and normalisation. Pure
// functions on the records of geo_point.h; angles in radians. Offsetting a
// line by d moves its constant term as each operation says.
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_point.h"

// Through x with the normal v turned counter-clockwise by theta.
GeoLine geo_line_at_angle(const GeoPoint& x, const BcdWork& theta, const GeoPoint& v);
// The same with c + d (computed as c - (-d)).
GeoLine geo_line_at_angle_offset(const GeoPoint& x, const BcdWork& theta, const GeoPoint& v, const BcdWork& d);
// Through x along the direction, c + d.
GeoLine geo_line_by_direction(const GeoPoint& x, const GeoPoint& direction, const BcdWork& d);
// (n.x, n.y, (-n) . x + d); n as given.
GeoLine geo_line_by_normal_offset(const GeoPoint& n, const GeoPoint& x, const BcdWork& d);
// (a, b, c - k).
GeoLine geo_line_offset(const GeoLine& l, const BcdWork& k);
// p + r u, u the unit vector from p toward q ((1, 0) when they coincide).
GeoPoint geo_point_towards(const GeoPoint& p, const GeoPoint& q, const BcdWork& r);
// The foot of x on the line (a, b, c - k).
GeoPoint geo_foot_on_offset_line(const GeoPoint& x, const GeoLine& l, const BcdWork& k);
// The normal toward q through the midpoint; coinciding points give the
// line through p with the fallback normal f unchanged.
GeoLine geo_perpendicular_bisector(const GeoPoint& p, const GeoPoint& q, const GeoPoint& f);
// p mirrored in the line.
GeoPoint geo_reflect_point(const GeoPoint& p, const GeoLine& l);
// unit(n1 + n2); for opposite normals n2 turned left with *flag 1.
GeoPoint geo_bisector_normal(const GeoPoint& n1, const GeoPoint& n2, uint8_t* flag);
// The bisector of l1 and l2 chosen by the signs (-1 turns a normal round),
// through their crossing (the foot of the origin on l1 for parallels).
GeoLine geo_angle_bisector(const GeoLine& l1, int32_t s1, const GeoLine& l2, int32_t s2, uint8_t* flag);
// (-a, -b, -c).
GeoLine geo_line_negate(const GeoLine& l);
// In place to a unit normal; a normal below 1E-10 in length is left alone.
void geo_line_normalize(GeoLine* l);
