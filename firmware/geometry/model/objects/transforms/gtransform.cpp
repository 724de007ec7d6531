/*
 * Keeps plane maps together with the parameters they are built from, and carries both through
 * storage, undo and recalculation. The base class handles the matrix, the saved copy and the
 * choice of a recipe, and calls save_params, swap_params and definition_recipe for what differs
 * between the subclasses. When parameters change, rebuild turns them into the map and sets the
 * defined bits. In a record the matrix and its inverse come before the parameters, so each
 * subclass calls its base first when writing and reading.
 */
#include "firmware/geometry/model/objects/transforms/gtransform.h"

#include <utility>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/constructions/construction.h"
#include "firmware/geometry/model/constructions/point/point_constructions.h"
#include "firmware/geometry/model/constructions/recipe_inputs.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/model/objects/gobject_record.h"
#include "firmware/geometry/model/objects/relations/edge.h"
#include "firmware/geometry/model/objects/relations/image_relations.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int32_t kTagTransformDefinition = 41;
constexpr int32_t kKindTransformDefinition = 26;
constexpr int32_t kKindImage = 25;

// The cast is unchecked, so callers must already know that the object is a relation.
gobject* second_end(gobject* relation) { return static_cast<edge*>(relation)->second_end; }

void write_numbers(CPWriteFile& file, const BcdWork* v, int n) {
  for (int i = 0; i < n; ++i) file.write_number(v[i]);
}

GeoPoint zero_point() { return GeoPoint{geo_num_zero(), geo_num_zero()}; }

// The first coefficient is 1 because a line with both leading coefficients zero would have no
// direction to reflect in.
GeoLine default_line() { return GeoLine{geo_num_from_int(1), geo_num_zero(), geo_num_zero()}; }
}  // namespace

gtransform::gtransform(uint8_t parametric_flag)
    : current(geo_xf_identity()), saved(geo_xf_identity()), parametric(parametric_flag) {}

void gtransform::write(CPWriteFile& file) {
  gobject::write(file);
  BcdWork m[9];
  geo_xf_get_matrix(current, m);
  write_numbers(file, m, 9);
  // The same buffer is used again, so the matrix has to be written out before the inverse is
  // fetched.
  geo_xf_get_inverse(current, m);
  write_numbers(file, m, 9);
}

void gtransform::read(CPReadFile& file) {
  gobject::read(file);
  BcdWork m[9], inv[9];
  // All 18 numbers are taken from the file, even the unused third rows, because the fields of the
  // subclasses follow directly after them.
  for (BcdWork& x : m) x = file.read_number();
  for (BcdWork& x : inv) x = file.read_number();
  // Only the first two rows count: geo_xf_make fixes the third at (0, 0, 1)
  // and works out determinant and scale again.
  current = geo_xf_make(GeoPoint{m[0], m[1]}, GeoPoint{m[3], m[4]}, GeoPoint{m[2], m[5]}, GeoPoint{inv[0], inv[1]},
                        GeoPoint{inv[3], inv[4]}, GeoPoint{inv[2], inv[5]});
  // The record holds no such flag, so a value given to the constructor does not outlast reading.
  // The subclasses with parameters answer is_parametric themselves.
  parametric = 0;
}

// Only definition relations count, and the first one whose second end is moving settles it. Other
// relations are passed over, so a moving object tied to the transform in another way does not mark
// it here.
void gtransform::mark_from_inputs() {
  if (!relations) return;
  gob_list& list = *relations;
  for (gobject* r = list.first(); r; r = list.next()) {
    if (r->class_tag() != kTagTransformDefinition) continue;
    if (geo_has_move_mark(static_cast<edge*>(r)->second_end)) {
      flags0 |= gflag0::kMoveMark;
      return;
    }
  }
}

// There is one level of undo: a second save overwrites the first. The map and its parameters are
// saved together so that they still agree after a swap.
void gtransform::save_for_undo() {
  save_params();
  saved = current;
  save_state();
}

// Because the states are exchanged and not copied, a second call brings the map and parameters
// back, which serves undo and redo alike. Swapping only the map would let the next rebuild bring
// the undone one back.
int32_t gtransform::swap_saved_state() {
  std::swap(current, saved);
  swap_params();
  swap_state();
  return 0;
}

void gtransform::mark_self_input() { flags0 |= gflag0::kInputMark; }

bool gtransform::free_construction(construction** out, bool create) {
  if (constraint_count == 0) return geo_cons_offer<null_construction>(out, create, static_cast<gobject*>(this));
  if (constraint_count != 2) return false;
  gobject* r1 = first_unplaced_relation();
  // The kind is tested before definition_recipe runs, since the recipes read the second end
  // through an unchecked cast.
  if (!r1 || r1->pick_kind() != kKindTransformDefinition) return false;
  return definition_recipe(out, create, r1);
}

void gtransform::set_defined() {
  flags1 |= gflag1::kDefined;
  flags0 |= gflag0::kDefinedCopy;
}

// ---- rotations and dilatations ---------------------------------------------------

gcentral_transform::gcentral_transform()
    : gtransform(0),
      centre_point(zero_point()),
      saved_centre(zero_point()),
      amount(geo_num_zero()),
      saved_amount(geo_num_zero()) {}

void gcentral_transform::write(CPWriteFile& file) {
  gtransform::write(file);
  geo_record_write_point(file, centre_point);
  file.write_number(amount);
  // The word is written without a version test, which gives the record layout of version 2 and
  // later.
  file.write_u32(word);
}

void gcentral_transform::read(CPReadFile& file) {
  gtransform::read(file);
  read_params(file);
}

// Expects the file to stand just behind the inverse matrix. The map is not rebuilt here; after a
// full read it is the one from the stored matrix.
void gcentral_transform::read_params(CPReadFile& file) {
  centre_point = geo_record_read_point(file);
  amount = file.read_number();
  // Version 1 documents end the record before the word.
  word = file.document_version > 1 ? file.read_u32() : 0;
}

bool gcentral_transform::definition_recipe(construction** out, bool create, gobject* relation) {
  return geo_cons_offer<construct_central_transform_p>(out, create, second_end(relation), static_cast<gobject*>(this));
}

// Starts from the saved centre, not the present one, so repeated calls during one move do not add
// up. With a saved centre of (1, 0), a shift by 2 and then one by 3 give (3, 0) and (4, 0), not
// (6, 0). The parameters must have been saved beforehand; the angle or factor stays as it is.
void gcentral_transform::transform_params(const GeoTransform& xf) {
  centre_point = geo_xf_apply(xf, saved_centre);
  rebuild();
}

void gcentral_transform::save_params() {
  saved_centre = centre_point;
  saved_amount = amount;
}

void gcentral_transform::swap_params() {
  std::swap(centre_point, saved_centre);
  std::swap(amount, saved_amount);
}

void grotation::rebuild() {
  current = geo_xf_rotation_about(amount, centre_point);
  set_defined();
}

void gdilatation::rebuild() {
  current = geo_xf_dilation_about(amount, centre_point);
  set_defined();
}

// ---- reflections ---------------------------------------------------------------------

greflection::greflection() : gtransform(0), mirror(default_line()), saved_mirror(default_line()) {}

void greflection::write(CPWriteFile& file) {
  gtransform::write(file);
  file.write_number(mirror.a);
  file.write_number(mirror.b);
  file.write_number(mirror.c);
}

// The mirror line is read beside the map and not used to compute it, so the two agree only as far
// as the record does.
void greflection::read(CPReadFile& file) {
  gtransform::read(file);
  mirror.a = file.read_number();
  mirror.b = file.read_number();
  mirror.c = file.read_number();
}

bool greflection::definition_recipe(construction** out, bool create, gobject* relation) {
  return geo_cons_offer<construct_reflection_l>(out, create, second_end(relation), static_cast<gobject*>(this));
}

// Four constraints: the two image relations of a point and its mirror
// image fix the mirror.
bool greflection::free_construction(construction** out, bool create) {
  if (constraint_count != 4) return gtransform::free_construction(out, create);
  gobject* r1 = first_unplaced_relation();
  // The second call continues the walk begun by the first, so it is made only when a first
  // relation was found.
  gobject* r2 = r1 ? relations->next_unplaced() : nullptr;
  // Both kinds are checked before the casts to gimage below, which check nothing themselves.
  if (!r1 || !r2 || r1->pick_kind() != kKindImage || r2->pick_kind() != kKindImage) return false;
  gimage* g1 = static_cast<gimage*>(r1);
  gimage* g2 = static_cast<gimage*>(r2);
  gobject* p1 = g1->other_end(this);
  gobject* p2 = g2->other_end(this);
  if (!p1 || !p2 || p1->class_tag() != kGeoTagPoint || p2->class_tag() != kGeoTagPoint) return false;
  // If the second relation has direction 1, its point is the source and the first one's is the
  // image, so the two change places.
  if (g2->direction == 1) std::swap(p1, p2);  // the source side first
  return geo_cons_offer<construct_reflection_p_p>(out, create, p1, p2, static_cast<gobject*>(this));
}

void greflection::rebuild() {
  current = geo_xf_reflection_line(mirror);
  set_defined();
}

void greflection::save_params() { saved_mirror = mirror; }

void greflection::swap_params() { std::swap(mirror, saved_mirror); }

// ---- translations -------------------------------------------------------------------

gtranslation::gtranslation() : gtransform(0), shift(zero_point()), saved_shift(zero_point()) {}

void gtranslation::write(CPWriteFile& file) {
  gtransform::write(file);
  geo_record_write_point(file, shift);
}

void gtranslation::read(CPReadFile& file) {
  gtransform::read(file);
  shift = geo_record_read_point(file);
}

bool gtranslation::definition_recipe(construction** out, bool create, gobject* relation) {
  return geo_cons_offer<construct_translation_v>(out, create, second_end(relation), static_cast<gobject*>(this));
}

void gtranslation::rebuild() {
  current = geo_xf_translation(shift);
  set_defined();
}

void gtranslation::save_params() { saved_shift = shift; }

void gtranslation::swap_params() { std::swap(shift, saved_shift); }
