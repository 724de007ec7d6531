/*
 * Ties a circle to two point objects, its centre and a point it passes through, and carries marks,
 * selection and copies between the circle and those points. The constructor takes the centre and
 * radius from the points' positions. Copies and images are not made from the circle's own numbers:
 * the two points are copied or mapped first and a new circle is built on the results. The
 * incidence and concentric relations are created by add_implied_relations, and until then both
 * references are null.
 */
#include <initializer_list>
#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/archive/cp_file_system.h"
#include "firmware/geometry/model/document/geo_doc_relations.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/circles/gbasic_circle.h"
#include "firmware/geometry/model/objects/relations/plain_relations.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int32_t kTagPoint = 7;
constexpr int32_t kTagIncidence = 27;
constexpr int32_t kTagConcentric = 37;

// These predicates are handed to read_object, one for each class tag a reference may have.
bool accepts_point(int32_t tag) { return tag == kTagPoint; }
bool accepts_incidence(int32_t tag) { return tag == kTagIncidence; }
bool accepts_concentric(int32_t tag) { return tag == kTagConcentric; }

// Null passes, which suits the optional relations; a required reference needs its own null test as
// well.
bool is(const gobject* o, int32_t tag) { return !o || o->class_tag() == tag; }
}  // namespace

gcircle::gcircle(gobject* centre, gobject* on) : centre_object(centre), on_object(on) {
  // Centre (0, 0) and point (3, 4) give radius 5. If either object is missing, the circle keeps
  // the unit circle set up by the base constructor.
  if (centre && on) {
    const GeoPoint c = centre->point();
    set_circle(c, geo_pt_distance_exact(c, on->point()));
  }
  flags1 = static_cast<uint16_t>(flags1 & ~gflag1::kFixedSize);
}

void gcircle::write(CPWriteFile& file) {
  gbasic_geomobj::write(file);
  // The order of the four references is the file format: read takes them back in the same order,
  // so a change here needs the same change there.
  file.write_object(centre_object);
  file.write_object(on_object);
  file.write_object(concentric_relation);
  file.write_object(incidence_relation);
}

void gcircle::read(CPReadFile& file) {
  gbasic_geomobj::read(file);
  centre_object = static_cast<gobject*>(file.read_object(accepts_point));
  on_object = static_cast<gobject*>(file.read_object(accepts_point));
  concentric_relation = static_cast<gobject*>(file.read_object(accepts_concentric));
  incidence_relation = static_cast<gobject*>(file.read_object(accepts_incidence));
  // An error already noted by the file is kept; the checks below would otherwise replace it with
  // their own code.
  if (file.error()) return;
  // Both defining objects must be points; the implied relations, when
  // present, of their classes.
  const bool ok = centre_object && on_object && is(centre_object, kTagPoint) && is(on_object, kTagPoint) &&
                  is(concentric_relation, kTagConcentric) && is(incidence_relation, kTagIncidence);
  if (!ok) file.set_error(kCPErrorReadPastEnd);
}

void gcircle::mark_from_inputs() {
  // One moving input is enough to make the circle move.
  if (geo_has_move_mark(centre_object) || geo_has_move_mark(on_object)) flags0 |= gflag0::kMoveMark;
}

void gcircle::mark_inputs() {
  // The inputs are marked only on behalf of a circle that is itself moving, so its own mark has to
  // be settled first, for instance by mark_from_inputs.
  if (!(flags0 & gflag0::kMoveMark)) return;
  for (gobject* p : {centre_object, on_object})
    if (p) p->flags0 |= gflag0::kInputMark;
}

void gcircle::unmark_inputs() {
  // The reverse case: a circle that is not moving takes the mark off its points, even when another
  // object had put it there.
  if (flags0 & gflag0::kMoveMark) return;
  for (gobject* p : {centre_object, on_object})
    if (p) p->flags0 = static_cast<uint16_t>(p->flags0 & ~gflag0::kInputMark);
}

void gcircle::detach() {
  // Only the references are dropped. The relations are not freed here, and the two defining points
  // stay attached.
  concentric_relation = nullptr;
  incidence_relation = nullptr;
}

void gcircle::unmark_implied_relations() {
  for (gobject* r : {concentric_relation, incidence_relation})
    if (r) r->flags0 = static_cast<uint16_t>(r->flags0 & ~gflag0::kInputMark);
}

gobject* gcircle::duplicate(gob_list* list) {
  // The link leads to a copy made earlier, so repeated calls give one copy until clear_link resets
  // it.
  if (link) return link;
  if (!centre_object || !on_object) return nullptr;
  // The points are copied before the circle because the new circle has to refer to the copies, not
  // to the originals. If either copy fails, no circle is made.
  gobject* c = centre_object->duplicate(list);
  gobject* p = on_object->duplicate(list);
  if (!c || !p) return nullptr;
  return adopt_duplicate(clone_on_points(c, p), list);
}

void gcircle::add_implied_relations(GeometryDocument* doc) {
  // A circle without its defining objects (read damaged, or made by a
  // recipe alone) has nothing to tie.
  if (!centre_object || !on_object) return;
  gincidence* on = new (std::nothrow) gincidence(on_object, this);
  gconcentric* about = new (std::nothrow) gconcentric(centre_object, this);
  // Weight 2: the centre fixes both coordinates of the circle's centre.
  if (about) about->set_weight(2);
  // Both references are kept so that write can store the relations and unmark_implied_relations
  // can reach them later.
  incidence_relation = on;
  concentric_relation = about;
  geo_doc_add_object(doc, on);
  geo_doc_add_object(doc, about);
}

void gcircle::make_image(GeometryDocument* doc, gobject* transform, gobject* excluded, int32_t label, int32_t line,
                         int32_t fill) {
  if (!centre_object || !on_object) return;
  gobject* c = geo_doc_image_of_input(doc, centre_object, transform, excluded);
  // The second point is not mapped when the first has no image, since a circle needs both.
  gobject* p = c ? geo_doc_image_of_input(doc, on_object, transform, excluded) : nullptr;
  if (!p) return;
  // The image's centre and radius come from the mapped points, so the transform is not applied to
  // the circle itself.
  gcircle* image = clone_on_points(c, p);
  if (!image) return;
  image->set_primed_name(*this);
  // Style first, then colours, so that the colours passed in replace the copied ones.
  image->copy_style(*this);
  geo_set_colours(image, label, line, fill);
  geo_doc_add_object(doc, image);
  doc->store.display_list.append(image);
}

void gcircle::select_parts() {
  if (!is_selected()) return;
  // The points get a flag of their own, saying they are selected through this circle.
  for (gobject* p : {centre_object, on_object})
    if (p) p->flags1 |= gflag1::kSelectedThroughParts;
}

void gcircle::clear_link() {
  // Forgets the copies of the circle and its points together. A link left on a point would tie the
  // next copy of the circle to an old copied point.
  link = nullptr;
  for (gobject* p : {centre_object, on_object})
    if (p) p->clear_link();
}

GeoPoint gcircle::nearest_point(const GeoPoint& q, BcdWork* t) const {
  const BcdWork theta = geo_vec_angle(geo_pt_sub(q, point()));
  if (t) {
    // The angle becomes a fraction of a turn, brought into 0 to 1: -90 degrees gives -0.25, then
    // 0.75. The arc's conversion to its own parameter counts on this range. The returned point
    // uses theta itself and is the same with or without t.
    BcdWork u = geo_num_div(theta, kGeoTwoPi);
    if (geo_num_is_negative(u)) u = geo_num_add(u, kGeoOne);
    if (geo_num_less(kGeoOne, u)) u = geo_num_sub(u, kGeoOne);
    *t = u;
  }
  return geo_pt_add(point(), {geo_num_mul(current.r, geo_num_cos(theta)), geo_num_mul(current.r, geo_num_sin(theta))});
}

// Both duplicate and make_image build through this virtual method, so a derived class can supply
// its own type by overriding it. Null when memory runs out.
gcircle* gcircle::clone_on_points(gobject* centre, gobject* on) const { return new (std::nothrow) gcircle(centre, on); }
