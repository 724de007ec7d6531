#pragma once
// The recipes whose result is a conic: each builds a new shape from its
// inputs (points at the other ends of its relations) and from the conic's
// present shape, which supplies what the inputs leave open, so that a
// dragged input changes the conic as little as the relations allow. Also
// the recipe that puts a point on a conic's centre or the end of an axis.
#include <cstdint>

#include "firmware/geometry/model/constructions/construction.h"
#include "firmware/geometry/numerics/kernel/geo_conic.h"

class edge;
class gellipse;

// The shared part: up to three relations, their other ends, the conic.
class conic_construction : public construction {
 public:
  conic_construction(edge* r1, edge* r2, edge* r3, gobject* result);
  bool inputs_defined() const override;
  void invalidate_result() override;
  // The unit circle, filled by make_shape, stored; never fails.
  void compute() override;
  bool is_solvable() const override { return true; }
  void set_result_style() override;
  void attach_to_relation_end() override;
  gobject* result() const override;

  edge* relation[3];
  gobject* input[3] = {};
  gellipse* target;

 protected:
  // The new shape from the inputs and s (the present shape).
  virtual void make_shape(const GeoConicShape& s, GeoConicShape* out) const = 0;
  GeoPoint at(int i) const;
};

// The conic moved so that the chosen axis end (first when axis is
// nonzero) lies on the point.
class construct_ellipse_ax : public conic_construction {
 public:
  construct_ellipse_ax(edge* r, gobject* result, int32_t axis)
      : conic_construction(r, nullptr, nullptr, result), axis(axis) {}
  int32_t axis;

 protected:
  void make_shape(const GeoConicShape& s, GeoConicShape* out) const override;
};

// The conic moved so that its centre lies on the point.
class construct_ellipse_c : public conic_construction {
 public:
  construct_ellipse_c(edge* r, gobject* result) : conic_construction(r, nullptr, nullptr, result) {}

 protected:
  void make_shape(const GeoConicShape& s, GeoConicShape* out) const override;
};

// Through the point: a parabola keeps its focus and shifts its directrix;
// an ellipse or hyperbola keeps its foci. Other kinds give the unit circle.
class construct_central_conic_oncurve : public conic_construction {
 public:
  construct_central_conic_oncurve(edge* r, gobject* result, uint32_t kind)
      : conic_construction(r, nullptr, nullptr, result), kind(kind) {}
  uint32_t kind;

 protected:
  void make_shape(const GeoConicShape& s, GeoConicShape* out) const override;
};

// Centre and one axis end given; the other semi-axis keeps the length of
// the present axis the point does not lie along.
class construct_ellipse_c_ax : public conic_construction {
 public:
  construct_ellipse_c_ax(edge* rc, edge* ra, gobject* result) : conic_construction(rc, ra, nullptr, result) {}

 protected:
  void make_shape(const GeoConicShape& s, GeoConicShape* out) const override;
};

// Both axis ends given; the centre on the circle over them, on the side
// of the present centre.
class construct_ellipse_ax_ax : public conic_construction {
 public:
  construct_ellipse_ax_ax(edge* r1, edge* r2, gobject* result) : conic_construction(r1, r2, nullptr, result) {}

 protected:
  void make_shape(const GeoConicShape& s, GeoConicShape* out) const override;
};

// Centre and both axis ends, taken as they are.
class construct_ellipse_c_ax_ax : public conic_construction {
 public:
  construct_ellipse_c_ax_ax(edge* rc, edge* r1, edge* r2, gobject* result) : conic_construction(rc, r1, r2, result) {}

 protected:
  void make_shape(const GeoConicShape& s, GeoConicShape* out) const override;
};

// A point on the conic's centre (axis 0) or on the end of axis 1 or 2, on
// the recorded side (+1, or -1 for the opposite end).
class construct_c_ellipse_special_point : public construction {
 public:
  construct_c_ellipse_special_point(edge* r, gobject* result, bool centre);
  bool inputs_defined() const override;
  void invalidate_result() override;
  void compute() override;
  bool is_solvable() const override { return true; }
  void set_result_style() override;
  void attach_to_relation_end() override;
  gobject* result() const override { return target; }
  // 1 when the point lies more along the first axis than the second
  // (ties to 2).
  int32_t pick_axis() const;
  // +1 when the point lies on the side of the axis end, else -1.
  int32_t pick_side(int32_t index) const;

  int32_t axis = 0;
  int32_t side = 1;
  edge* relation;
  gobject* conic = nullptr;
  gobject* target;

 private:
  GeoConicShape shape() const;
};

// The axis selector of construct_ellipse_ax for a point at p: nonzero
// when p is not farther from the first axis end than from the second.
int32_t geo_conic_pick_axis_end(const GeoConicShape& s, const GeoPoint& p);
