/*
 * Moves a block of three numbers between its current, previous and undo copies. Apart from
 * init_point, an edit saves current to previous, changes current and raises the moved bit; only
 * some edits also touch the defined state. Undo is an exchange, so running it twice brings the
 * first block back. Transforms, comparison and copying between objects go through the geo_params3
 * functions.
 */
#include "firmware/geometry/model/objects/gbasic_geomobj.h"

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/numerics/kernel/geo_constructions.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
GeoParams3 zero_block() {
  GeoParams3 b;
  b.kind = 0;
  b.x = b.y = b.r = geo_num_zero();
  return b;
}
}  // namespace

gbasic_geomobj::gbasic_geomobj() : current(zero_block()), previous(zero_block()), undo(zero_block()) {}

void gbasic_geomobj::write(CPWriteFile& file) {
  gobject::write(file);
  geo_params3_write(file, current);
}

void gbasic_geomobj::read(CPReadFile& file) {
  gobject::read(file);
  geo_params3_read(file, current);
  previous = current;
}

void gbasic_geomobj::save_for_undo() {
  save_params_for_undo();
  save_state();
}

// Needs an earlier save_for_undo: before one, undo still holds the constructor's zero block, and
// that would become current.
int32_t gbasic_geomobj::swap_saved_state() {
  swap_params_with_undo();
  tangent_side = {};  // read again from the line undo gives back
  swap_state();
  change |= gchange::kMoved;
  return 0;
}

void gbasic_geomobj::swap_params_with_undo() {
  const GeoParams3 t = current;
  current = undo;
  undo = t;
}

void gbasic_geomobj::transform_params(const GeoTransform& xf) {
  previous = current;
  geo_params3_transform(xf, current);
  change |= gchange::kMoved;
}

void gbasic_geomobj::transform_in_place(gobject* target, const GeoTransform& xf, int32_t invert, int32_t side) {
  // Only objects with a parameter block can take one (the constructions
  // hand a target of a compatible class).
  gbasic_geomobj* t = dynamic_cast<gbasic_geomobj*>(target);
  if (!t) return;
  // The work is done on a local block, so this object keeps its geometry unless it is itself the
  // target.
  GeoParams3 block = current;
  GeoTransform inverse;
  const GeoTransform* use = &xf;
  if (invert) {
    geo_xf_copy(&inverse, xf);
    geo_xf_invert(&inverse);
    use = &inverse;
  }
  geo_params3_transform(*use, block);
  if (side != -1) {
    t->set_params(block);
    t->set_defined(true);
  } else {
    // The three numbers are taken as (a, b, c) without a test of the kind. Negating all three
    // turns the normal round on the same line: (1, 0, -2) becomes (-1, 0, 2).
    t->set_line(geo_line_negate({block.x, block.y, block.r}));
  }
}

bool gbasic_geomobj::same_geometry(gobject* other) {
  const gbasic_geomobj* o = dynamic_cast<const gbasic_geomobj*>(other);
  return o && geo_params3_same(current, o->current);
}

void gbasic_geomobj::copy_geometry(gobject* other) {
  const gbasic_geomobj* o = dynamic_cast<const gbasic_geomobj*>(other);
  if (!o) return;
  const GeoParams3 copy = o->current;
  set_params(copy);
}

// Kind and third number stay as they were, so a curve parameter kept there survives; init_point
// sets both afresh.
void gbasic_geomobj::set_point(const GeoPoint& p) {
  previous = current;
  current.x = p.x;
  current.y = p.y;
  change |= gchange::kMoved;
  set_defined(true);
}

void gbasic_geomobj::set_line(const GeoLine& l) {
  previous = current;
  geo_params3_line(current, l);
  change |= gchange::kMoved;
  set_defined(true);
}

void gbasic_geomobj::set_circle(const GeoPoint& centre, const BcdWork& radius) {
  previous = current;
  current.kind = kGeoParamsCircle;
  current.x = centre.x;
  current.y = centre.y;
  current.r = radius;
  change |= gchange::kMoved;
  set_defined(!geo_num_is_negative(radius));
}

void gbasic_geomobj::set_parameter(const BcdWork& radius) {
  previous = current;
  current.r = radius;
  change |= gchange::kMoved;
  if (geo_num_is_negative(radius)) set_defined(false);
}

// Unlike set_parameter, a negative value here leaves the defined bits alone.
void gbasic_geomobj::set_third_param(const BcdWork& value) {
  previous = current;
  current.r = value;
  change |= gchange::kMoved;
}

GeoParams3& gbasic_geomobj::set_params(const GeoParams3& block) {
  // geo_params3_copy zeroes its destination first, so copying current onto itself would wipe it.
  // Passing current only raises the moved bit and leaves previous as it was.
  if (&block != &current) {
    previous = current;
    geo_params3_copy(current, block);
  }
  change |= gchange::kMoved;
  return current;
}

void gbasic_geomobj::init_point(const GeoPoint& p) {
  geo_params3_point(current, p);
  change |= gchange::kMoved;
  set_defined(true);
}

GeoLine geo_line_from_saved_params(const gbasic_geomobj& object) {
  return {object.previous.x, object.previous.y, object.previous.r};
}
