#pragma once
// The circles of a Geometry document: gbasic_circle (tag 4) is given by
// its centre and radius (the parameter block, kind 5); gcircle (tag 5)
// passes through a point object about a centre object and follows both.
#include "firmware/geometry/model/objects/gcirc.h"

class gbasic_circle : public gcirc {
 public:
  // The unit circle about the origin, label shown.
  gbasic_circle();
  explicit gbasic_circle(const GeoCircle& circle);

  // 10 when flag word 1 bit 1 is set, else 5.
  int32_t kind_code() const override { return (flags1 & 0x2) ? 10 : 5; }
  int32_t class_tag() const override { return 4; }
  int32_t ce_type() const override { return 10; }
  int32_t pick_kind() const override { return 10; }
  // The linked copy, or a clone with the three flag words, appended and
  // linked.
  gobject* duplicate(gob_list* list) override;
  void make_image(GeometryDocument* doc, gobject* transform, gobject* excluded, int32_t label, int32_t line,
                  int32_t fill) override;
  // The target takes this circle mapped (radius times the map's scale,
  // never negative); with invert the inverse map is used.
  void transform_in_place(gobject* target, const GeoTransform& xf, int32_t invert, int32_t side) override;
  bool bounding_rect(NumRect* out, const GeoDrawContext& view) override;
  void draw(GeoDrawContext& view, int32_t alternate) override;
  // Only the outline counts.
  gobject* hit_test(const NumRect& pick) override;
  // Handles at 45, 225, 315 and 135 degrees.
  void draw_highlight(GeoDrawContext& view, int32_t erase) override;
  // The filled interior.
  void draw_extras(GeoDrawContext& view) override;
  char* name_text(char* buffer) const override;
  char* snap_text(char* buffer) const override;
  // centre + r (cos 2 pi t, sin 2 pi t).
  GeoPoint point_at(const BcdWork& t) const override;
  gcirc* clone() const override;

 protected:
};

class gcircle : public gbasic_circle {
 public:
  // For the reader: every reference null.
  gcircle() = default;
  // About the centre object's point, through the point object's point.
  gcircle(gobject* centre, gobject* on);

  // The parameter record, then the four references.
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return 5; }
  void mark_from_inputs() override;
  void mark_inputs() override;
  void unmark_inputs() override;
  void detach() override;
  void unmark_implied_relations() override;
  gobject* duplicate(gob_list* list) override;
  // The incidence (point object, this), then the concentric relation
  // (centre object, this) of weight 2.
  void add_implied_relations(GeometryDocument* doc) override;
  void make_image(GeometryDocument* doc, gobject* transform, gobject* excluded, int32_t label, int32_t line,
                  int32_t fill) override;
  void select_parts() override;
  // Only the point object (not the centre).
  bool is_defining_point(gobject* object) override { return object && object == on_object; }
  // The point of the circle in the direction of q, *t its parameter.
  GeoPoint nearest_point(const GeoPoint& q, BcdWork* t) const override;
  void clear_link() override;
  virtual gcircle* clone_on_points(gobject* centre, gobject* on) const;

  gobject* centre_object = nullptr;
  gobject* on_object = nullptr;
  gobject* concentric_relation = nullptr;
  gobject* incidence_relation = nullptr;
};
