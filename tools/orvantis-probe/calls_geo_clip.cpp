// Segment clipping as `orvantis-probe geo` calls: segments `x1,y1,x2,y2`,
// rectangles `left,right,top,bottom` (a NumRect).
#include <vector>

#include "firmware/geometry/numerics/clip/geo_clip.h"
#include "tools/orvantis-probe/geo_calls.h"

namespace {

bool list_of(GeoArgs& a, size_t count, std::vector<BcdWork>& out) { return a.numbers(out) && out.size() == count; }

bool rect_arg(GeoArgs& a, NumRect& r) {
  std::vector<BcdWork> v;
  if (!list_of(a, 4, v)) return false;
  r = {v[0], v[1], v[2], v[3], 1};
  return true;
}

bool clip_segment(GeoArgs& a) {
  std::vector<BcdWork> s;
  NumRect r;
  if (!list_of(a, 4, s) || !rect_arg(a, r) || !a.end()) return false;
  GeoSegment out;
  const int32_t visible = geo_clip_segment(geo_segment_make(s[0], s[1], s[2], s[3]), r, &out);
  const BcdWork ends[4] = {out.start.x, out.start.y, out.end.x, out.end.y};
  a.result_segment(ends);
  a.out_int("visible", visible);
  return true;
}

bool clip_outcode(GeoArgs& a) {
  NumRect r;
  BcdWork p[2];
  if (!rect_arg(a, r) || !a.point(p) || !a.end()) return false;
  a.result_int(geo_clip_outcode(r, p[0], p[1]));
  return true;
}

GeoCallRegister r_segment("geo_clip_segment", clip_segment, "X1,Y1,X2,Y2 LEFT,RIGHT,TOP,BOTTOM (prints visible=)");
GeoCallRegister r_outcode("geo_clip_outcode", clip_outcode, "LEFT,RIGHT,TOP,BOTTOM X,Y");

}  // namespace
