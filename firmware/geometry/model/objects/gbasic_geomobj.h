#pragma once
// Objects whose whole geometry is one parameter block: points, lines (and
// segments, vectors, rays), circles and arcs, congruence objects and
// annotations. The block is kept three times: current, previous (before
// the latest change) and undo. Setters copy the current block to previous
// first and set the moved change bit.
#include "firmware/geometry/model/objects/geo_params3.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/model/objects/vertex.h"

class gbasic_geomobj : public vertex {
 public:
  // Flag words 0x0009, 0x9044, 0x0C04; nine zero numbers; kinds left to
  // the class (0 until then).
  gbasic_geomobj();

  void write(CPWriteFile& file) override;
  // Also sets previous equal to the block read.
  void read(CPReadFile& file) override;
  int32_t kind_code() const override { return static_cast<int32_t>(current.kind); }
  void save_for_undo() override;
  int32_t swap_saved_state() override;
  BcdWork radius() const override { return current.r; }
  GeoPoint vector() const override { return {current.x, current.y}; }
  GeoPoint point() const override { return {current.x, current.y}; }
  GeoLine params() const override { return {current.x, current.y, current.r}; }
  GeoCircle circle() const override { return {{current.x, current.y}, current.r}; }
  void transform_params(const GeoTransform& xf) override;
  // The target takes the image of this object's block (side -1: as a line
  // with the opposite normal); with invert the transform's inverse is used.
  void transform_in_place(gobject* target, const GeoTransform& xf, int32_t invert, int32_t side) override;
  bool same_geometry(gobject* other) override;
  void copy_geometry(gobject* other) override;
  virtual void save_params_for_undo() { undo = current; }
  virtual void swap_params_with_undo();

  // ---- setters (previous := params first, moved bit set) ----------------------
  void set_point(const GeoPoint& p);
  void set_line(const GeoLine& l);
  // Defined unless the radius is negative.
  void set_circle(const GeoPoint& centre, const BcdWork& radius);
  // A negative radius clears the defined bits; others leave them.
  void set_parameter(const BcdWork& radius);
  void set_third_param(const BcdWork& value);
  GeoParams3& set_params(const GeoParams3& block);
  // Kind 7 at p, third number 0; previous is not touched.
  void init_point(const GeoPoint& p);

  GeoParams3 current;  // the geometry now
  GeoParams3 previous;
  GeoParams3 undo;

  // The side a tangent from a point last touched its conic on, for the
  // point and conic it was computed with: a rebuild after a drag takes the
  // same tangent again. Kept in memory only; 0 until first computed.
  struct TangentSide {
    const gobject* point = nullptr;
    const gobject* conic = nullptr;
    int32_t branch = 0;
  } tangent_side;
};

// The line of a basic object's previous block: its three numbers as
// (a, b, c), the kind skipped.
GeoLine geo_line_from_saved_params(const gbasic_geomobj& object);
