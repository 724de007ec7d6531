/*
 * Gives a point its default flags and its answers to drawing, picking, copying and imaging. Both
 * constructors end by storing the coordinates in the current parameter block. Drawing, picking and
 * highlighting first require a defined, visible point, while bounding_rect does not. clone carries
 * the coordinates alone, so duplicate adds the name before adopt_duplicate enters the copy in the
 * list.
 */
#include "firmware/geometry/model/objects/gpoint.h"

#include <new>

#include "firmware/geometry/model/document/geo_doc_relations.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/draw/geo_draw_fills.h"
#include "firmware/geometry/numerics/draw/geo_draw_marks.h"
#include "firmware/geometry/numerics/draw/geo_draw_text.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/number/geo_number.h"

gpoint::gpoint() : gpoint(GeoPoint{geo_num_zero(), geo_num_zero()}) {}

// Bits 12 to 14 of flags1 end as 001 whatever the base class left there: 13 and 14 are cleared and
// 12 is set, which is the 1 inside the leading 9 of 0x9064. kPinned and kHeld are likewise forced
// to a known pair.
gpoint::gpoint(const GeoPoint& p) {
  flags2 = static_cast<uint16_t>((flags2 & ~gflag2::kPinned) | gflag2::kHeld);
  flags1 = static_cast<uint16_t>((flags1 & ~((1u << 13) | (1u << 14))) | gflag1::kLabelShown | (1u << 12));
  geo_params3_point(current, p);
  // Only the kind is set in these two blocks; the coordinates go into current alone.
  previous.kind = undo.kind = kGeoParamsPoint;
}

gobject* gpoint::duplicate(gob_list* list) {
  // An existing copy is returned again, so objects that share this point also share its copy.
  if (link) return link;
  gcirc* copy = clone();
  if (!copy) return nullptr;
  copy->set_name(name);
  return adopt_duplicate(copy, list);
}

gobject* gpoint::transformed_copy(gobject* transform) {
  const GeoTransform* map = transform ? transform->transformation() : nullptr;
  if (!map) return nullptr;
  GeoTransform xf;
  geo_xf_copy(&xf, *map);
  return new (std::nothrow) gpoint(geo_xf_apply(xf, point()));
}

void gpoint::make_image(GeometryDocument* doc, gobject* transform, gobject* excluded, int32_t label, int32_t line,
                        int32_t fill) {
  if (this == excluded) return;
  geo_doc_add_transformed_copy(doc, this, transform, label, line, fill);
}

BcdWork gpoint::radius() const { return geo_num_zero(); }

bool gpoint::bounding_rect(NumRect* out, const GeoDrawContext&) {
  // Both corners are the same point, so the rectangle has no width or height.
  const GeoPoint p = point();
  *out = geo_rect_from_points(p, p);
  return true;
}

void gpoint::draw(GeoDrawContext& view, int32_t alternate) {
  if (!is_defined() || !visible()) return;
  const GeoPoint p = point();
  // Style 0 draws as mark 1, or as mark 2 when selected; in mode 18 selection leaves the mark
  // unchanged.
  int32_t style = line_style() + 1;
  if (is_selected() && view.mode != 18) ++style;
  const int32_t colour = alternate ? geo_alternate_colour(line_colour()) : line_colour();
  geo_draw_point(view, style, p, colour);
  view.line_width = 1;
  if (flags1 & gflag1::kLabelShown) geo_draw_point_label(view, p, name, label_colour());
}

gobject* gpoint::hit_test(const NumRect& pick) {
  if (!is_defined() || !visible()) return nullptr;
  const GeoPoint p = point();
  // A defined point can still hold a coordinate that is not finite, and such a value must not
  // reach the rectangle comparison.
  if (geo_num_kind(p.x) != kGeoFinite || geo_num_kind(p.y) != kGeoFinite) return nullptr;
  return geo_rect_contains2(pick, p) ? this : nullptr;
}

void gpoint::draw_highlight(GeoDrawContext& view, int32_t erase) {
  if (!is_defined() || !visible()) return;
  const GeoPoint p = point();
  if (!geo_rect_contains(view.view, p)) return;
  const GeoPixel at = geo_view_to_pixel(view, p);
  if (erase)
    geo_clear_box6(at);
  else
    geo_clear_box9(at, is_selected());
}

char* gpoint::name_text(char* buffer) const { return geo_prefixed_name(buffer, "point ", name); }

char* gpoint::snap_text(char* buffer) const { return geo_prefixed_name(buffer, "snap to ", name); }

gcirc* gpoint::clone() const { return new (std::nothrow) gpoint(point()); }
