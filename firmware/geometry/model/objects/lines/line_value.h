#pragma once
// A line object's signed distance of a point, as the measures and the
// circle constructions take it.
#include "firmware/geometry/numerics/kernel/geo_point.h"

class gobject;

// The value of the object's line at x: along its unit normal from its
// first end when it has ends (a segment, ray or vector), from the exact
// differences of the coordinates, so that a point 3E-7 from a segment near
// 1E6 is 3E-7 from it to the last digits; a line without ends takes its
// stored equation in plain sums.
BcdWork geo_object_line_value(const gobject* line, const GeoPoint& x);
