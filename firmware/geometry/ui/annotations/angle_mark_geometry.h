#pragma once
// Where an angle mark sits: the crossing of the two measured lines, one of
// the four angles there (the side: bit 0 picks the ray d1 of the first line
// with n2 . d1 > 0 when set, < 0 when clear; bit 1 the ray d2 of the second
// line with n1 . d2 > 0), its rays ordered counter-clockwise, and the rim
// points at the mark's radius (24 pixels, or 1 without a view).
#include <cstdint>

#include "firmware/geometry/numerics/draw/geo_draw_context.h"

class gmeasurement;

struct AngleMarkGeometry {
  GeoPoint vertex;
  GeoPoint start_rim, bisector_rim, end_rim;
  GeoPoint start_dir, end_dir;  // unit directions of the two rays
  BcdWork radius;
  BcdWork start_angle, bisector_angle, end_angle;
};

// False when the measurement has no two lines or they are parallel.
bool angle_mark_geometry(gmeasurement& m, uint32_t side, const GeoDrawContext* view, AngleMarkGeometry* out);
// The side of the angle that holds p: [L2(p) > 0] + 2 [L1(p) > 0]; 4 when
// the lines cannot be had.
uint32_t angle_side_at(gmeasurement& m, const GeoPoint& p);
// The side whose rays point from the common end of two segments towards
// their other ends; 0 for anything else.
uint32_t angle_initial_side(gmeasurement& m);
// Whether the two measured objects are segments that share an end point.
bool angle_pair_is_vertex(gmeasurement& m);
// The angle from the start ray to the end ray in the document's unit.
BcdWork angle_value(const AngleMarkGeometry& g);
// Its text, rounded to 10 digits (capacity bytes).
void angle_value_text(const AngleMarkGeometry& g, char* out, size_t capacity);
