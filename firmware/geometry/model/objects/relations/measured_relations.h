#pragma once
// Relations that hold a number or a vector besides their ends: a fixed
// distance, angle, radius, direction or vector between points, a point
// held on a curve and an animated point running along a curve. The
// recipes keep the figure equal to the stored value; adding a distance or
// vector difference fixes the drawing's scale.
#include "firmware/geometry/model/objects/relations/plain_relations.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"

class GeometryDocument;

// A fixed distance between two points, lines or segments; weight 2 between
// two line-like ends (kind 9), else 1.
class gdistance : public edge {
 public:
  gdistance();
  gdistance(gobject* first, gobject* second, const BcdWork& v);
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return kTraits_gdistance.tag; }
  int32_t ce_type() const override { return kTraits_gdistance.kind; }
  int32_t is_measure_relation() const override { return 1; }
  int32_t is_defined() const override;
  void set_value(const BcdWork& v) override;
  edge* clone_with_ends(gobject* first, gobject* second) const override;
  int32_t is_distance() const override { return 1; }
  BcdWork relation_value() const override { return value_; }
  // The distance measured on the present geometry (0 for end kinds it does
  // not know).
  BcdWork measure() const;

  BcdWork value_;
  NumRect cached_rect;
};

// A fixed angle between two line-like objects, with its orientation flags
// (which of the angles the lines form is meant), the parallel-mark number
// and anchor of the marking pass, and the variant of the command that made
// it (2 "Parallel", 1 other, 0 duplicated or read from version 1).
class gangle : public edge {
 public:
  gangle();
  gangle(gobject* first, gobject* second, const BcdWork& v);
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return kTraits_gangle.tag; }
  int32_t ce_type() const override { return kTraits_gangle.kind; }
  int32_t is_measure_relation() const override { return 1; }
  int32_t is_defined() const override;
  void set_value(const BcdWork& v) override;
  edge* clone_with_ends(gobject* first, gobject* second) const override;
  BcdWork relation_value() const override { return value_; }
  // Both ends visible.
  bool ends_visible() const;

  BcdWork value_;
  bool flag_a = false;
  bool flag_b = false;
  uint32_t mark_number = 0;
  GeoPoint mark_anchor;
  uint32_t variant = 0;
};

// A fixed radius of a circle (no second end).
class gradius : public edge {
 public:
  gradius();
  gradius(gobject* circle, const BcdWork& v);
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return kTraits_gradius.tag; }
  int32_t ce_type() const override { return kTraits_gradius.kind; }
  int32_t is_measure_relation() const override { return 1; }
  int32_t is_defined() const override;
  void set_value(const BcdWork& v) override { value_ = v; }
  BcdWork value() const override { return value_; }
  BcdWork relation_value() const override { return value_; }

  BcdWork value_;
};

// A fixed direction of a line-like object (no second end).
class gdirection : public edge {
 public:
  gdirection();
  gdirection(gobject* line, const GeoPoint& v);
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return kTraits_gdirection.tag; }
  int32_t ce_type() const override { return kTraits_gdirection.kind; }
  int32_t is_measure_relation() const override { return 1; }
  int32_t is_defined() const override;
  GeoPoint vector() const override { return vector_; }
  edge* clone_with_ends(gobject* first, gobject* second) const override;

  GeoPoint vector_;
};

// A fixed vector from the first point to the second.
class gvector_difference : public edge {
 public:
  gvector_difference();
  gvector_difference(gobject* first, gobject* second, const GeoPoint& v);
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return kTraits_gvector_difference.tag; }
  int32_t ce_type() const override { return kTraits_gvector_difference.kind; }
  GeoPoint vector() const override { return vector_; }
  edge* clone_with_ends(gobject* first, gobject* second) const override;

  GeoPoint vector_;
};

// The mode every point-on-curve relation is made with: the recipe projects
// the point onto the curve only in this mode.
constexpr uint32_t kGeoOnCurveProject = 66;

// A point held on a curve.
class gon_curve : public edge {
 public:
  gon_curve();
  gon_curve(gobject* point, gobject* curve);
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return kTraits_gon_curve.tag; }
  int32_t ce_type() const override { return kTraits_gon_curve.kind; }
  int32_t is_defined() const override;
  edge* clone_with_ends(gobject* first, gobject* second) const override;
  // The first end must be a point.
  bool ends_acceptable() const override;

  uint32_t mode = kGeoOnCurveProject;
};

// A point that runs along a curve: the current parameter moves from start
// to end by the step the animation set gives; home is where the point was
// when the relation was made.
class ganimation : public gon_curve {
 public:
  ganimation();
  // The point is projected onto the curve: its curve parameter becomes the
  // home and current parameter (the current argument does not last).
  ganimation(gobject* point, gobject* curve, const BcdWork& current, const BcdWork& start, const BcdWork& end);
  // Home, start, end and step; the current parameter is set to home on
  // reading.
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return kTraits_ganimation.tag; }
  int32_t ce_type() const override { return kTraits_ganimation.kind; }
  edge* clone_with_ends(gobject* first, gobject* second) const override;
  // Animations are left out of duplicated documents.
  gobject* duplicate(gob_list*) override { return nullptr; }

  BcdWork current;
  BcdWork home;
  BcdWork start;
  BcdWork end;
  BcdWork step;
};

// A finite value other than exactly 0 and neither end a congruence object:
// the value can rescale the figure.
bool edge_value_applicable(const edge* relation);
// Where t lies in the animation's start-end range (0 for an empty range).
BcdWork ganimation_fraction(const ganimation* animation, const BcdWork& t);
// When the point (first end) lies on the curve (second end), a new
// incidence between them is added to the document.
void edge_promote_to_incidence(edge* relation, GeometryDocument* doc);
