#pragma once
// The infinite line of a Geometry document (class tag 6) and the base of
// every straight object: the carrier line a x + b y + c = 0 (unit normal)
// is the parameter block, kind 6. Segments, vectors and rays derive from
// it and keep its transformed copy, recipe choice and clone.
#include "firmware/geometry/model/objects/gbasic_geomobj.h"

class gpoint;

class gline : public gbasic_geomobj {
 public:
  // The line y = 0.
  gline();
  explicit gline(const GeoLine& line);

  int32_t class_tag() const override { return 6; }
  int32_t ce_type() const override { return 9; }
  // A new line on the image of this carrier line (null when the object
  // holds no map).
  gobject* transformed_copy(gobject* transform) override;
  // The linked copy, or a clone with the flag words (not the name),
  // appended to the list and linked.
  gobject* duplicate(gob_list* list) override;
  // The line recipes by constraint count (0-2).
  bool free_construction(construction** out, bool create) override;
  // The unit direction (b, -a); (-1, 0) for a vanishing normal.
  GeoPoint vector() const override;
  void make_image(GeometryDocument* doc, gobject* transform, gobject* excluded, int32_t label, int32_t line,
                  int32_t fill) override;
  void draw(GeoDrawContext& view, int32_t alternate) override;
  gobject* hit_test(const NumRect& pick) override;
  // Points tied to the line by incidence are selected through parts.
  void select_parts() override;
  // The marks at the two trisection points of the visible part.
  void draw_highlight(GeoDrawContext& view, int32_t erase) override;
  char* name_text(char* buffer) const override;
  char* snap_text(char* buffer) const override;
  // The foot of the perpendicular from the origin.
  GeoPoint base_point() const override;
  virtual gline* clone() const;

  // The first point tied by incidence to b that also lies on a; null.
  static gpoint* common_point(gline* a, gline* b);

 protected:
  // Line style (1 for 0), 2 wider when selected outside mode 18.
  int32_t draw_width(const GeoDrawContext& view) const;
  int32_t draw_colour(int32_t alternate) const;
  // The name at the middle of p1-p2, above right or above left by the
  // slope, only when its box fits the window.
  void draw_label(const GeoDrawContext& view, const GeoPoint& p1, const GeoPoint& p2) const;
  // The point marks at the trisection points of p1-p2 that lie in the view.
  void draw_trisection_marks(const GeoDrawContext& view, const GeoPoint& p1, const GeoPoint& p2, int32_t erase) const;
  bool finite_line() const;
};
