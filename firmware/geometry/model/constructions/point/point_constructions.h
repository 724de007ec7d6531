#pragma once
// The recipes of points and lines defined by derived objects (midpoints,
// bisectors, mirror images, tangents), of images under a transformation,
// of the transformations' own parameters, of vector differences, points on
// curves and animated points, and of the congruence objects. A point
// result is stored as {kind 7, x, y, 0}, defined; a line result with
// set_line.
#include <cstdint>

#include "firmware/geometry/model/constructions/construction.h"

class edge;
class gobject;
class gtransform;

// The base of these recipes: one result whose defined bits are what
// invalidate_result clears, and the inputs that must be defined.
class point_recipe : public construction {
 public:
  explicit point_recipe(gobject* result) : result_(result) {}
  void invalidate_result() override;
  gobject* result() const override { return result_; }

 protected:
  gobject* result_;
};

// Mode 1: the midpoint of first and second; mode 0: the far end of the
// segment whose midpoint is first and whose other end is second.
class construct_mid_point : public point_recipe {
 public:
  construct_mid_point(gobject* first, gobject* second, gobject* result, int32_t mode);
  bool inputs_defined() const override;
  void compute() override;
  gobject* first;
  gobject* second;
  int32_t mode;
};

class construct_perpendicular_bisector : public point_recipe {
 public:
  construct_perpendicular_bisector(gobject* a, gobject* b, gobject* line);
  bool inputs_defined() const override;
  void compute() override;
  gobject* a;
  gobject* b;
};

// The image of a point or a line in a mirror line; a line keeps the
// orientation it had when attached (side).
class construct_reflection : public point_recipe {
 public:
  construct_reflection(gobject* mirror, gobject* source, gobject* image);
  bool inputs_defined() const override;
  void compute() override;
  void attach_to_relation_end() override;
  gobject* mirror;
  gobject* source;
  int32_t side = 0;
};

// The bisector of two lines on the branch the two sides give; parallel
// lines leave it undefined.
class construct_angle_bisector_mid_line : public point_recipe {
 public:
  construct_angle_bisector_mid_line(gobject* first, gobject* second, gobject* line, int32_t side1, int32_t side2);
  bool inputs_defined() const override;
  void compute() override;
  gobject* first;
  gobject* second;
  int32_t side1;
  int32_t side2;
};

// The image of the source under the transformation (its inverse when
// invert is set), through the source's transform_in_place.
class construct_transformation_image : public point_recipe {
 public:
  construct_transformation_image(gobject* transform, gobject* source, gobject* image, int32_t invert);
  bool inputs_defined() const override;
  void compute() override;
  void attach_to_relation_end() override;
  gobject* transform;
  gobject* source;
  int32_t invert;
  int32_t side = 1;
};

// The centre of a rotation or dilatation from a point.
class construct_central_transform_p : public point_recipe {
 public:
  construct_central_transform_p(gobject* centre, gobject* transform);
  bool inputs_defined() const override;
  void compute() override;
  gobject* centre;
};

// A point at the centre of a rotation or dilatation.
class construct_p_central_transform : public point_recipe {
 public:
  construct_p_central_transform(gobject* transform, gobject* point);
  bool inputs_defined() const override;
  void compute() override;
  gobject* transform;
};

// The mirror of a reflection that carries first onto second.
class construct_reflection_p_p : public point_recipe {
 public:
  construct_reflection_p_p(gobject* first, gobject* second, gobject* reflection);
  bool inputs_defined() const override;
  void compute() override;
  gobject* first;
  gobject* second;
};

// The mirror of a reflection from a line.
class construct_reflection_l : public point_recipe {
 public:
  construct_reflection_l(gobject* line, gobject* reflection);
  bool inputs_defined() const override;
  void compute() override;
  gobject* line;
};

// The vector of a translation from a vector object.
class construct_translation_v : public point_recipe {
 public:
  construct_translation_v(gobject* vector, gobject* translation);
  bool inputs_defined() const override;
  void compute() override;
  gobject* vector;
};

// The other point plus (or, with negate, minus) the relation's vector.
class construct_p_vector_difference : public point_recipe {
 public:
  construct_p_vector_difference(edge* relation, gobject* other, gobject* point, int32_t negate);
  bool inputs_defined() const override;
  void compute() override;
  edge* relation;
  gobject* other;
  int32_t negate;
};

// A point on a curve: projected onto it (the parameter updated) when the
// relation's mode asks, else kept with its parameter.
class construct_p_on_curve : public point_recipe {
 public:
  construct_p_on_curve(edge* relation, gobject* point);
  bool inputs_defined() const override;
  void compute() override;
  void set_result_style() override;
  void attach_to_relation_end() override;
  edge* relation;
  gobject* curve = nullptr;
};

// An animated point: the curve's point at the animation's parameter;
// undefined where the curve has none.
class construct_p_animation : public construct_p_on_curve {
 public:
  using construct_p_on_curve::construct_p_on_curve;
  void compute() override;
};

// The tangent of a conic at the point; other curves have none.
class construct_curve_tangent : public point_recipe {
 public:
  construct_curve_tangent(gobject* curve, gobject* point, gobject* line);
  bool inputs_defined() const override;
  void compute() override;
  gobject* curve;
  gobject* point;
};

// The moving end's distance relation takes |AB| and the congruence object
// sits at C; computed already when attached.
class construct_congruence_endpoint : public point_recipe {
 public:
  construct_congruence_endpoint(gobject* a, gobject* b, gobject* c, edge* distance, gobject* congruence);
  bool inputs_defined() const override;
  void invalidate_result() override;
  void compute() override;
  void attach_to_relation_end() override { compute(); }
  gobject* a;
  gobject* b;
  gobject* c;
  edge* distance;
};

// The congruence object becomes the perpendicular bisector of AB;
// computed already when attached.
class construct_congruence_midpoint : public construct_perpendicular_bisector {
 public:
  using construct_perpendicular_bisector::construct_perpendicular_bisector;
  void attach_to_relation_end() override { compute(); }
};

// The image recipe an image relation (kind 25) offers its second end: the
// source is the far end of the relation's twin, inverted when the second
// end is the source side. False without a twin.
bool geo_offer_image_recipe(construction** out, bool create, gobject* relation);

struct GeoRecipeMakers;
// The makers of these recipes that the relation classes call.
GeoRecipeMakers geo_point_recipe_makers();
