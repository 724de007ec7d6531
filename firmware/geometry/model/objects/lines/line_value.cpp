/*
 * Measures a point against a line object's normal, choosing the formula by whether the object has
 * both ends.
 */
#include "firmware/geometry/model/objects/lines/line_value.h"

#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"

BcdWork geo_object_line_value(const gobject* line, const GeoPoint& x) {
  const GeoLine l = line->params();
  const gobject* start = line->segment_start();
  if (!start || !line->segment_end()) return geo_line_value(x, l);
  // With start (1000000, 5), normal (0, 1) and x (1000003, 7) this is 3 * 0 + 2 * 1 = 2.
  return geo_pt_dot(geo_pt_sub(x, start->point()), {l.a, l.b});
}
