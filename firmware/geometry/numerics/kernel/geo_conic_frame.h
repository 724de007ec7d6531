#pragma once
// A conic's own frame: its centre (a parabola's vertex) at the origin, its
// axes along the frame's axes and its semi-axes (four times a parabola's
// focal distance) as the frame's units. There the conic is the standard
// one of its kind, x^2 + y^2 = 1, x^2 - y^2 = 1 or y = x^2, whatever its
// size and place: a tangent or a test of a point on it works with numbers
// of the size of 1, where the plane's matrix of a 400 x 300 ellipse has a
// determinant of 7E-11 and that of a conic near 1E6 keeps four digits of a
// direction. The frame turns without reflecting, so a side seen in it is
// the side in the plane.
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_conic.h"
#include "firmware/geometry/numerics/kernel/geo_point.h"

struct GeoConicFrame {
  uint32_t kind;    // the standard conic: ellipse, hyperbola or parabola
  GeoPoint origin;  // p0
  GeoPoint e1, e2;  // unit vectors of the frame's axes in the plane, e2 = e1 turned by +90 degrees
  BcdWork s1, s2;   // the plane's lengths of the frame's units along them
};

// The frame of a shape; false for a pair of lines or an axis of no length
// at the size of its points. Any kind but 1-3 is an ellipse, as the
// shape's matrix takes it.
bool geo_conic_frame_of(const GeoConicShape& shape, GeoConicFrame* frame);
// A point of the plane in the frame.
GeoPoint geo_conic_frame_point_in(const GeoConicFrame& frame, const GeoPoint& p);
// A line of the plane in the frame (the same equation, not normalised).
GeoLine geo_conic_frame_line_in(const GeoConicFrame& frame, const GeoLine& l);
// A line of the frame in the plane, with a unit normal; false when the
// line has no normal.
bool geo_conic_frame_line_out(const GeoConicFrame& frame, const GeoLine& l, GeoLine* out);
// The standard conic's matrix and its line form (the inverse up to a
// positive factor): a line (a, b, c) of the frame touches the conic when
// the line form's value at it vanishes.
GeoConicMatrix geo_conic_frame_matrix(const GeoConicFrame& frame);
GeoConicMatrix geo_conic_frame_dual(const GeoConicFrame& frame);
// The standard conic's value at a point of the frame, and whether it
// vanishes at the size of its terms (the point lies on the conic).
BcdWork geo_conic_frame_value(const GeoConicFrame& frame, const GeoPoint& q);
bool geo_conic_frame_on_curve(const GeoConicFrame& frame, const GeoPoint& q);
// The point the side of a tangent is seen from, in the frame: the centre,
// or a parabola's focus (0, 1/4).
GeoPoint geo_conic_frame_reference(const GeoConicFrame& frame);
