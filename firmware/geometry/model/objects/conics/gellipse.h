#pragma once
// The conic of a Geometry document (class tag 2): an ellipse, hyperbola,
// parabola or pair of lines held as a GeoConicShape (centre or vertex, the
// ends of the two semi-axes, kind) with a second shape kept for undo.
#include "firmware/geometry/model/objects/gcurve.h"
#include "firmware/geometry/numerics/kernel/geo_conic.h"

class gellipse : public gcurve {
 public:
  // The unit circle, both shapes.
  gellipse();
  explicit gellipse(const GeoConicShape& s);

  // The common part, the six coordinates (stored numbers) and the kind.
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return 2; }
  int32_t ce_type() const override { return 11; }
  int32_t pick_kind() const override { return 11; }
  void save_for_undo() override;
  int32_t swap_saved_state() override;
  // The linked copy, or a clone with the three flag words, appended and
  // linked.
  gobject* duplicate(gob_list* list) override;
  GeoPoint centre() const override { return shape.p0; }
  GeoPoint point() const override { return shape.p0; }
  void transform_params(const GeoTransform& xf) override;
  void make_image(GeometryDocument* doc, gobject* transform, gobject* excluded, int32_t label, int32_t line,
                  int32_t fill) override;
  void transform_in_place(gobject* target, const GeoTransform& xf, int32_t invert, int32_t side) override;
  // An ellipse's box; false for the unbounded kinds.
  bool bounding_rect(NumRect* out, const GeoDrawContext& view) override;
  void draw(GeoDrawContext& view, int32_t alternate) override;
  gobject* hit_test(const NumRect& pick) override;
  void draw_highlight(GeoDrawContext& view, int32_t erase) override;
  void draw_extras(GeoDrawContext& view) override;
  char* name_text(char* buffer) const override;
  char* snap_text(char* buffer) const override;
  // Conics by their matrices, circles through their shapes.
  bool same_geometry(gobject* other) override;
  void copy_geometry(gobject* other) override;
  // Conics and circles (tags 2 to 5).
  bool compatible_with(gobject* other) override;
  GeoPoint point_at(const BcdWork& t) const override;
  GeoPoint nearest_point(const GeoPoint& q, BcdWork* t) const override;
  GeoPoint nearest_point(const GeoPoint& p) override;
  // Normal: the unit gradient of the quadratic form at the nearest point.
  GeoLine tangent_line(const GeoPoint& p, BcdWork* t) override;
  gcurve* new_instance() const override;
  bool conic_shape(GeoConicShape* out) const override;
  // By the constraint count (0-4) and the kinds of the unplaced relations;
  // false where no recipe exists (images as yet among them).
  bool free_construction(construction** out, bool create) override;
  // A new conic of this shape; null when memory is short.
  virtual gellipse* clone() const;

  // T(1, 0) and T(0, 1) of the shape's standard map.
  static void axis_ends(const gellipse& conic, GeoPoint* p1, GeoPoint* p2);
  // The two semi-axis lengths, the larger first.
  static void semi_axes(const gellipse& conic, BcdWork* a, BcdWork* b);
  // pi a b.
  static void area(const gellipse& conic, BcdWork* out);
  // 2 pi sqrt((a^2 + b^2) / 2), the calculator's root-mean-square estimate.
  static void perimeter(const gellipse& conic, BcdWork* out);

  GeoConicShape shape{};
  GeoConicShape saved_shape{};

 protected:
  // The curve in the given colour; label mode 0 at the minor semi-axis
  // midpoint, 1 at the centre.
  void draw_conic(GeoDrawContext& view, int32_t label_mode, int32_t colour);
  void fill(GeoDrawContext& view);
};

// The shape of a conic or circle object (tags 2 to 5); false for others.
bool geo_object_conic_shape(gobject* object, GeoConicShape* out);
