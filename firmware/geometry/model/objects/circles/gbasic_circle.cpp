/*
 * Draws, picks, fills, maps and copies a circle held as a centre and a radius in the parameter
 * block. The drawing and picking methods read that block afresh on each call, so a change to it
 * shows at the next draw. Mapping goes through one kernel call on a three-number form of the
 * circle: make_image puts the result in a new object, transform_in_place writes it into an
 * existing one. Drawing works in document coordinates until the view turns them into pixels, and
 * changes the view's line width for the length of the outline only.
 */
#include "firmware/geometry/model/objects/circles/gbasic_circle.h"

#include <cstring>
#include <new>

#include "firmware/geometry/model/document/geo_doc_relations.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/draw/geo_draw_fills.h"
#include "firmware/geometry/numerics/draw/geo_draw_lines.h"
#include "firmware/geometry/numerics/draw/geo_draw_marks.h"
#include "firmware/geometry/numerics/draw/geo_draw_text.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/kernel/geo_transform.h"
#include "firmware/geometry/numerics/kernel/geo_visibility.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int kTextMode = 17;
constexpr int32_t kLabelHeight = 14;

// The kernel's circle calls take a circle in a GeoLine: a and b carry the centre, c the radius. It
// is a container here and describes no line.
GeoLine as_triple(const GeoCircle& c) { return {c.centre.x, c.centre.y, c.radius}; }
GeoCircle from_triple(const GeoLine& t) { return {{t.a, t.b}, t.c}; }

// Strictly inside: the squared distance below rp squared, exactly (the
// pixel centre and radius may be saturated at 2^31 - 1).
bool corner_inside(int64_t x, int64_t y, int64_t cx, int64_t cy, int64_t rp) {
  // Pixel differences can come near 2^32, whose square no longer fits in 64 bits, hence the
  // 128-bit arithmetic.
  const __int128 dx = x - cx, dy = y - cy, r = rp;
  return dx * dx + dy * dy < r * r;
}
}  // namespace

// Delegates first, because the other constructor works on the same flag word; the label bit is
// then added for the default circle alone.
gbasic_circle::gbasic_circle() : gbasic_circle(GeoCircle{{geo_num_zero(), geo_num_zero()}, kGeoOne}) {
  flags1 |= gflag1::kLabelShown;
}

gbasic_circle::gbasic_circle(const GeoCircle& circle) {
  current.kind = kGeoParamsCircle;
  current.x = circle.centre.x;
  current.y = circle.centre.y;
  current.r = circle.radius;
  // The previous state starts equal to the current one, while undo receives only its kind here.
  previous = current;
  undo.kind = current.kind;
  flags1 = static_cast<uint16_t>(flags1 & ~gflag1::kFixedSize);
}

gobject* gbasic_circle::duplicate(gob_list* list) {
  // A circle already copied answers with that copy, so reaching it twice while copying does not
  // make two.
  if (link) return link;
  return adopt_duplicate(clone(), list);
}

void gbasic_circle::make_image(GeometryDocument* doc, gobject* transform, gobject*, int32_t label, int32_t line,
                               int32_t fill) {
  const GeoTransform* map = transform ? transform->transformation() : nullptr;
  // Without a transform object, or with one that supplies no map, no image is made and the
  // document stays as it was.
  if (!map) return;
  gbasic_circle* image = new (std::nothrow) gbasic_circle(from_triple(geo_xf_apply_circle(*map, as_triple(circle()))));
  if (!image) return;
  // The style is copied before the colours are set, so the colours passed in win over those of the
  // original.
  image->copy_style(*this);
  geo_set_colours(image, label, line, fill);
  geo_doc_add_object(doc, image);
  doc->store.display_list.append(image);
  geo_doc_link_image(doc, transform, this, image);
}

void gbasic_circle::transform_in_place(gobject* target, const GeoTransform& xf, int32_t invert, int32_t) {
  // A target that is not a gbasic_geomobj is left unchanged.
  gbasic_geomobj* t = dynamic_cast<gbasic_geomobj*>(target);
  if (!t) return;
  GeoTransform use;
  // The inversion works in place, so it is done on a copy and the caller's transform stays as it
  // was.
  geo_xf_copy(&use, xf);
  if (invert) geo_xf_invert(&use);
  const GeoCircle c = from_triple(geo_xf_apply_circle(use, as_triple(circle())));
  t->set_circle(c.centre, c.radius);
}

bool gbasic_circle::bounding_rect(NumRect* out, const GeoDrawContext&) {
  const GeoPoint c = point();
  // The radius serves as both half-width and half-height: centre (3, 1) with radius 2 gives the
  // corners (1, -1) and (5, 3).
  const GeoPoint d{current.r, current.r};
  *out = geo_rect_from_points(geo_pt_sub(c, d), geo_pt_add(c, d));
  return true;
}

void gbasic_circle::draw(GeoDrawContext& view, int32_t alternate) {
  if (!is_defined() || !visible()) return;
  int32_t style = line_style();
  if (is_selected() && view.mode != 18) style += 2;
  const int32_t colour = alternate ? geo_alternate_colour(line_colour()) : line_colour();
  view.line_width = static_cast<uint8_t>(style);
  geo_draw_circle(view, point(), current.r, colour);
  view.line_width = 1;
  if (!(flags1 & gflag1::kLabelShown)) return;
  // The label's anchor lies half a radius from the centre in the direction of growing y, inside
  // the circle.
  const GeoPoint anchor = geo_pt_add(point(), {geo_num_zero(), geo_num_mul(current.r, kGeoHalf)});
  const GeoPixel at = geo_view_to_pixel(view, anchor);
  const int64_t w = geo_label_width(name);
  // The box is centred on the anchor and ends one pixel above it: width 20 at pixel (100, 50)
  // gives left 90, right 110, top 36, bottom 49. The sums are done in 64 bits because a far-off
  // anchor may sit at the edge of the 32-bit range.
  const int64_t left = at.x - w / 2, right = left + w;
  const int64_t bottom = static_cast<int64_t>(at.y) - 1, top = static_cast<int64_t>(at.y) - kLabelHeight;
  if (left <= view.window_right && top <= view.window_bottom && bottom >= view.window_top &&
      right >= view.window_left) {
    // The edges are narrowed to 32 bits only once the box is known to meet the window.
    const CPRect box{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                     static_cast<int32_t>(bottom)};
    geo_draw_text(name, box, kTextMode, label_colour());
  }
}

gobject* gbasic_circle::hit_test(const NumRect& pick) {
  if (!is_defined() || !visible()) return nullptr;
  return geo_circle_meets_rect(pick, as_triple(circle())) ? this : nullptr;
}

void gbasic_circle::draw_highlight(GeoDrawContext& view, int32_t erase) {
  if (!is_defined() || !visible()) return;
  // r / sqrt(2) is the x and y offset of a point at 45 degrees: about 1.414 for radius 2. The four
  // sign combinations put a handle on each diagonal.
  const BcdWork t = geo_num_mul(geo_num_div(kGeoOne, geo_num_sqrt(kGeoTwo)), current.r);
  const GeoPoint c = point();
  const GeoPoint handles[4] = {geo_pt_add(c, {t, t}), geo_pt_sub(c, {t, t}), geo_pt_add(c, {t, geo_num_neg(t)}),
                               geo_pt_sub(c, {t, geo_num_neg(t)})};
  for (const GeoPoint& h : handles) {
    if (!geo_rect_contains(view.view, h)) continue;
    const GeoPixel at = geo_view_to_pixel(view, h);
    if (erase)
      geo_clear_box6(at);
    else
      geo_clear_box9(at, is_selected());
  }
}

void gbasic_circle::draw_extras(GeoDrawContext& view) {
  if (!is_defined() || !visible() || !(flags2 & gflag2::kFilled)) return;
  const GeoPixel centre = geo_view_to_pixel(view, point());
  const int64_t cx = centre.x, cy = centre.y;
  // The pixel radius comes from the horizontal scale alone and is used in both directions.
  const int64_t rp = geo_num_to_int(geo_num_mul(current.r, view.scale_x));
  int32_t colour = (flags2 >> gflag2::kFillColourShift) & 7;
  if (view.mode == 16 && is_selected()) colour = geo_alternate_colour(colour);
  const int pattern = (flags2 >> gflag2::kFillPatternShift) & 3;
  const int64_t l = view.window_left, t = view.window_top, r = view.window_right, b = view.window_bottom;
  // A disc is convex, so with all four corners strictly inside it the whole window is covered and
  // can be filled as a rectangle, however large the circle. With centre (100, 100) and radius 500
  // the corner (0, 0) gives 20000 < 250000 and counts as inside.
  if (corner_inside(l, t, cx, cy, rp) && corner_inside(r, t, cx, cy, rp) && corner_inside(r, b, cx, cy, rp) &&
      corner_inside(l, b, cx, cy, rp)) {
    // The fifth point repeats the first to close the outline.
    const GeoPixelPoint window[5] = {{view.window_left, view.window_top},
                                     {view.window_right, view.window_top},
                                     {view.window_right, view.window_bottom},
                                     {view.window_left, view.window_bottom},
                                     {view.window_left, view.window_top}};
    geo_fill_polygon_px(view, window, 5, colour, pattern);
  } else if (cx - rp <= r && cy - rp <= b && cy + rp >= t && cx + rp >= l) {
    // Reached when the square around the circle overlaps the window. A circle wholly to one side
    // matches neither case and draws nothing.
    geo_draw_point_mark(view, centre.x, centre.y, static_cast<int32_t>(rp), colour, pattern, 1);
  }
}

char* gbasic_circle::name_text(char* buffer) const {
  std::strcpy(buffer, "circle");  // ascii
  return buffer;
}

char* gbasic_circle::snap_text(char* buffer) const {
  // The buffer must hold at least 15 bytes, the terminating zero included.
  std::strcpy(buffer, "snap to circle");  // ascii
  return buffer;
}

// t counts turns from the positive x direction: 0.25 gives the point one radius from the centre in
// y, and 0 and 1 give the same point. Nothing is clamped. An arc converts its own parameter before
// it calls this.
GeoPoint gbasic_circle::point_at(const BcdWork& t) const {
  const BcdWork theta = geo_num_mul(kGeoTwoPi, t);
  return geo_pt_add(point(), {geo_num_mul(current.r, geo_num_cos(theta)), geo_num_mul(current.r, geo_num_sin(theta))});
}

// Carries over the centre and radius only, so style and flags have to be added by the caller. The
// result is null when memory runs out.
gcirc* gbasic_circle::clone() const { return new (std::nothrow) gbasic_circle(circle()); }
