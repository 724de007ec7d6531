#pragma once
// The point object of a Geometry document (class tag 7): a parameter
// block of kind 7 (x, y, and 0 unless a construction keeps a curve
// parameter there). A new point is held, so it is free; drawn as a mark of
// its line style and its name as a label.
#include "firmware/geometry/model/objects/gcirc.h"

class gpoint : public gcirc {
 public:
  // At (0, 0): flag words 1 = 0x9064 and 2 = 0x0C06 (held, label shown).
  gpoint();
  explicit gpoint(const GeoPoint& p);

  int32_t class_tag() const override { return 7; }
  int32_t ce_type() const override { return 12; }
  int32_t pick_kind() const override { return 10; }
  // The linked copy, or a new clone with this point's flag words and name,
  // appended to the list and linked.
  gobject* duplicate(gob_list* list) override;
  // A new point at this point's image under the transformation object's
  // map; null for an object without a map.
  gobject* transformed_copy(gobject* transform) override;
  // The image under the transformation, linked to this point (nothing for
  // the excluded object).
  void make_image(GeometryDocument* doc, gobject* transform, gobject* excluded, int32_t label, int32_t line,
                  int32_t fill) override;
  BcdWork radius() const override;
  bool bounding_rect(NumRect* out, const GeoDrawContext& view) override;
  void draw(GeoDrawContext& view, int32_t alternate) override;
  // This point when it is defined, visible, finite and inside the world
  // rectangle (edges included); else null.
  gobject* hit_test(const NumRect& pick) override;
  // erase: the 6-pixel box away; else the 9-pixel selection box.
  void draw_highlight(GeoDrawContext& view, int32_t erase) override;
  // "point " and "snap to " followed by the name.
  char* name_text(char* buffer) const override;
  char* snap_text(char* buffer) const override;
  GeoPoint point_at(const BcdWork&) const override { return point(); }
  gcirc* clone() const override;

  // Whether an incidence relation attached to this point has the curve as
  // its second end.
  bool incident_to(const gobject* curve);
  // The curve carrying both this point and q, found through this point's
  // relations (an arc through both ends, a straight line q lies on by
  // incidence, or the curve of the points a midpoint is built from); null
  // when there is none.
  gobject* common_curve(gobject* q);
};

// Whether a curve tangent ties the curve at the point (a dependency of the
// curve leading to a tangent whose point of tangency is p).
bool geo_has_curve_tangent(gobject* curve, const gobject* p);
