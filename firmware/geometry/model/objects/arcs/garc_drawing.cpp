// How an arc looks on screen: its chords, label, handles and filled sector.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "firmware/geometry/model/objects/arcs/garc.h"
#include "firmware/geometry/numerics/clip/geo_clip.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/draw/geo_draw_fills.h"
#include "firmware/geometry/numerics/draw/geo_draw_lines.h"
#include "firmware/geometry/numerics/draw/geo_draw_marks.h"
#include "firmware/geometry/numerics/draw/geo_draw_text.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/kernel/geo_visibility.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
constexpr int kTextMode = 17;
constexpr int32_t kLabelGap = 2;

// The sector's outline: the centre, n arc points, the centre again.
// Null when the sweep is not a number or memory runs out.
GeoPoint* sector_points(const garc& arc, int32_t* n) {
  // The sweep is checked before point_count turns it into an integer and sizes the array from it.
  BcdWork sweep;
  garc::sweep_angle(arc, &sweep);
  if (geo_num_note_error(sweep)) return nullptr;
  *n = garc::point_count(arc, 1);
  if (*n < 2) return nullptr;
  // Two slots more than the arc points, for the centre at both ends. The caller owns the array and
  // releases it with std::free.
  GeoPoint* points = static_cast<GeoPoint*>(std::calloc(static_cast<size_t>(*n) + 2, sizeof(GeoPoint)));
  if (!points) return nullptr;
  points[0] = arc.point();
  points[*n + 1] = arc.point();
  garc::arc_points(arc, points + 1, *n, 0);
  return points;
}
}  // namespace

void garc::draw(GeoDrawContext& view, int32_t alternate) {
  if (!is_defined() || !visible()) return;
  int32_t n = 0;
  if (GeoPoint* points = sector_points(*this, &n)) {
    int32_t style = line_style();
    // Selection is shown by a style 2 higher, except in view mode 18.
    if (is_selected() && view.mode != 18) style += 2;
    const int32_t colour = alternate ? geo_alternate_colour(line_colour()) : line_colour();
    view.line_width = static_cast<uint8_t>(style);
    // The arc points sit in slots 1 to n, so the pairs run from (1, 2) to (n - 1, n). Starting at
    // 0 or going on to n would also draw the two radii that draw_extras needs for its sector.
    for (int32_t i = 1; i < n; ++i) {
      GeoSegment clipped;
      // Clipping comes before the change to pixels, so only the part of a chord inside the view is
      // converted; a chord wholly outside is skipped.
      if (!geo_clip_segment({points[i], points[i + 1]}, view.view, &clipped)) continue;
      int32_t px[4];
      geo_view_segment_to_pixels(view, clipped, px);
      geo_draw_line_px(view, px[0], px[1], px[2], px[3], colour);
    }
    std::free(points);
    // The view is shared with whatever is drawn next, so the width goes back to 1.
    view.line_width = 1;
  }
  // The alternate drawing covers the outline alone and leaves the label out.
  if (!(flags1 & gflag1::kLabelShown) || alternate) return;
  const GeoPoint p = point_at(kGeoHalf);
  // The direction from the centre out to the arc's middle, turned on by pi / 8 (22.5 degrees),
  // chooses the side on which the label sits.
  const BcdWork direction =
      geo_num_add(geo_vec_angle(geo_pt_sub(p, point())), geo_num_div(kGeoPi, geo_num_from_int(8)));
  const CPRect box = geo_draw_label(view, name, p, geo_label_code_for_direction(direction), kLabelGap);
  // The label is drawn when its box overlaps the window at least in part.
  if (box.left <= view.window_right && box.top <= view.window_bottom && box.bottom >= view.window_top &&
      box.right >= view.window_left)
    geo_draw_text(name, box, kTextMode, label_colour());
}

gobject* garc::hit_test(const NumRect& pick) {
  if (!is_defined() || !visible()) return nullptr;
  // This tests the full circle; the arc's ends come into play with t below.
  if (!geo_circle_meets_rect(pick, {current.x, current.y, current.r})) return nullptr;
  const GeoPoint middle = geo_pt_scale(geo_pt_add({pick.left, pick.bottom}, {pick.right, pick.top}), kGeoHalf);
  BcdWork t;
  // The parameter is taken for the middle of the pick rectangle, not for the place where the
  // outline crosses it. On an arc from 0 to 90 degrees a pick centred at 45 degrees gives t = 0.5
  // and hits, one at 180 degrees gives t = 2 and misses. The strict comparisons also leave out
  // both end points.
  nearest_point(middle, &t);
  return geo_num_less(geo_num_zero(), t) && geo_num_less(t, kGeoOne) ? this : nullptr;
}

void garc::draw_highlight(GeoDrawContext& view, int32_t erase) {
  if (!is_defined() || !visible()) return;
  const BcdWork third = geo_num_div(kGeoOne, kGeoThree);
  // On an arc from 0 to 90 degrees the handles fall at 30 and 60 degrees. Each is tested against
  // the view by itself, so one may show without the other.
  for (const BcdWork& t : {third, geo_num_sub(kGeoOne, third)}) {
    const GeoPoint h = point_at(t);
    if (!geo_rect_contains(view.view, h)) continue;
    const GeoPixel at = geo_view_to_pixel(view, h);
    if (erase)
      geo_clear_box6(at);
    else
      geo_clear_box9(at, is_selected());
  }
}

void garc::draw_extras(GeoDrawContext& view) {
  if (!is_defined() || !visible() || !(flags2 & gflag2::kFilled)) return;
  int32_t n = 0;
  GeoPoint* points = sector_points(*this, &n);
  if (!points) return;
  // The fill colour is a 3-bit field (0 to 7) and the pattern a 2-bit field (0 to 3) of the same
  // flag word.
  int32_t colour = (flags2 >> gflag2::kFillColourShift) & 7;
  if (view.mode == 16 && is_selected()) colour = geo_alternate_colour(colour);
  const int pattern = (flags2 >> gflag2::kFillPatternShift) & 3;
  // All n + 2 points are passed: the centre in the first and last slots closes the sector along
  // its two radii.
  geo_fill_polygon(view, points, n + 2, colour, pattern);
  std::free(points);
}

char* garc::name_text(char* buffer) const {
  // The two names, whole characters each (Xmin's second byte is 0).
  int n = 0;
  buffer[0] = '\0';
  if (on_object) n = str_copy_text(buffer, static_cast<int>(kGeoNameSize), on_object->name);
  // The end's name follows at offset n, which stays 0 when there is no start object. Each copy has
  // its own limit of kGeoNameSize, so the buffer must have room for that much after the first
  // name. With neither object the text is empty.
  if (end_object) str_copy_text(buffer + n, static_cast<int>(kGeoNameSize), end_object->name);
  return buffer;
}

char* garc::snap_text(char* buffer) const { return geo_prefixed_name(buffer, "snap to arc", name); }
