// How a polygon looks on screen: its boundary filled in the fill colour.
#include <new>

#include "firmware/geometry/model/objects/gobject_flags.h"
#include "firmware/geometry/model/objects/polygons/gpolygon.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/draw/geo_draw_fills.h"

void gpolygon::draw_extras(GeoDrawContext& view) {
  if (!is_defined() || !visible() || !all_vertices_shown()) return;
  const int32_t n = boundary_point_count();
  if (n <= 3) return;
  GeoPoint* points = new (std::nothrow) GeoPoint[n]();
  if (!points) return;  // without memory nothing is filled
  const int32_t written = boundary_points(points, n);
  int32_t colour = (flags2 >> gflag2::kFillColourShift) & 7;
  if (is_selected()) colour = geo_alternate_colour(colour);
  const int pattern = (flags2 >> gflag2::kFillPatternShift) & 3;
  geo_fill_polygon(view, points, written, colour, pattern);
  delete[] points;
}
