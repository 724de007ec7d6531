// Segment clipping as `orvantis-probe geo` calls: segments `x1,y1,x2,y2`,
// rectangles `left,right,top,bottom` (a NumRect).
#include <vector>

#include "firmware/geometry/numerics/clip/geo_clip.h"
#include "tools/orvantis-probe/geo_calls.h"

namespace {

// Runs the segment clipper and its outcode test on typed numbers. Both handlers parse everything
// first and return false on a missing or extra argument. The argument order differs: the segment
// comes before its rectangle, but the rectangle comes before the point.
bool clip_segment(GeoArgs& a) {
  std::vector<BcdWork> s;
  NumRect r;
  if (!a.numbers(s, 4) || !a.world_rect(r) || !a.end()) return false;
  GeoSegment out;
  const int32_t visible = geo_clip_segment(geo_segment_make(s[0], s[1], s[2], s[3]), r, &out);
  // The two end points are flattened to x1,y1,x2,y2, the order in which the segment was typed.
  // They are printed whatever the value of visible.
  const BcdWork ends[4] = {out.start.x, out.start.y, out.end.x, out.end.y};
  a.result_segment(ends);
  a.out_int("visible", visible);
  return true;
}

bool clip_outcode(GeoArgs& a) {
  NumRect r;
  BcdWork p[2];
  if (!a.world_rect(r) || !a.point(p) || !a.end()) return false;
  a.result_int(geo_clip_outcode(r, p[0], p[1]));
  return true;
}

GeoCallRegister r_segment("geo_clip_segment", clip_segment, "X1,Y1,X2,Y2 LEFT,RIGHT,TOP,BOTTOM (prints visible=)");
GeoCallRegister r_outcode("geo_clip_outcode", clip_outcode, "LEFT,RIGHT,TOP,BOTTOM X,Y");

}  // namespace
