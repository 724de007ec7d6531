#pragma once
// The point and line forms the Geometry kernel calls of `orvantis-probe geo`
// share: a point `x,y`, a line or circle `a,b,c`, read into the kernel's
// records and printed as out-parameters ` label=(x,y)`, ` label=(a,b,c)`.
#include "firmware/geometry/numerics/kernel/geo_point.h"
#include "tools/orvantis-probe/geo_calls.h"

inline bool geo_probe_point(GeoArgs& a, GeoPoint& p) {
  BcdWork v[2];
  if (!a.point(v)) return false;
  p = {v[0], v[1]};
  return true;
}

inline bool geo_probe_line(GeoArgs& a, GeoLine& l) {
  BcdWork v[3];
  if (!a.triple(v)) return false;
  l = {v[0], v[1], v[2]};
  return true;
}

inline void geo_probe_out_point(GeoArgs& a, const char* label, const GeoPoint& p) {
  const BcdWork v[2] = {p.x, p.y};
  a.out_vector(label, v, 2);
}

inline void geo_probe_out_line(GeoArgs& a, const char* label, const GeoLine& l) {
  const BcdWork v[3] = {l.a, l.b, l.c};
  a.out_vector(label, v, 3);
}
