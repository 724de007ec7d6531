#pragma once
// Reading a typed coordinate pair "x,y" (a point's coordinates, a vector's
// components): two numbers joined by the first one-byte ",". A refused
// text shows its box and leaves geo_selection_error_pos at the place it
// went wrong.
#include "firmware/geometry/numerics/kernel/geo_point.h"

// Room for the part before the comma; a longer one is refused as a
// syntax error.
constexpr int kGeoPointTextPartMax = 255;

// True with the pair in *out; false after the box: error 2 without a comma,
// else the evaluation's own error code.
bool geo_parse_point_text(const char* text, GeoPoint* out);
