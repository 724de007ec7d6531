#pragma once
// An ellipse given by three point objects (class tag 3): its centre and
// the ends of its two semi-axes. It keeps itself consistent through the
// relations it adds: the centre and axis-point relations, two invisible
// axis segments and a right angle between them.
#include "firmware/geometry/model/objects/conics/gellipse.h"

class gellipse3points : public gellipse {
 public:
  // For the reader: every reference null.
  gellipse3points() = default;
  // The ellipse of the three objects' points.
  gellipse3points(gobject* centre, gobject* first_axis, gobject* second_axis);

  // The conic's record, then the nine references.
  void write(CPWriteFile& file) override;
  // Refuses (error 25) references of other classes or missing points.
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return 3; }
  void mark_from_inputs() override;
  void mark_inputs() override;
  void unmark_inputs() override;
  void detach() override;
  void unmark_implied_relations() override;
  gobject* duplicate(gob_list* list) override;
  // Centre and axis relations, the two invisible axis segments, then the
  // right angle between the segments.
  void add_implied_relations(GeometryDocument* doc) override;
  // On the images of the three points, without a right angle of its own.
  void make_image(GeometryDocument* doc, gobject* transform, gobject* excluded, int32_t label, int32_t line,
                  int32_t fill) override;
  // The diameter alone when an axis point lies on the centre.
  void draw(GeoDrawContext& view, int32_t alternate) override;
  void draw_extras(GeoDrawContext& view) override;
  void select_parts() override;
  void copy_geometry(gobject* other) override;
  bool is_defining_point(gobject* object) override {
    return object && (object == first_axis_object || object == second_axis_object);
  }
  void clear_link() override;
  virtual gellipse3points* clone_on_points(gobject* centre, gobject* first_axis, gobject* second_axis) const;

  gobject* centre_object = nullptr;
  gobject* first_axis_object = nullptr;
  gobject* second_axis_object = nullptr;
  gobject* first_axis_segment = nullptr;
  gobject* second_axis_segment = nullptr;
  gobject* centre_relation = nullptr;
  gobject* first_axis_relation = nullptr;
  gobject* second_axis_relation = nullptr;
  gobject* right_angle = nullptr;
};
