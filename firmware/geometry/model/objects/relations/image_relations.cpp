#include "firmware/geometry/model/objects/relations/image_relations.h"

#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/gobject_factory.h"

void gimage::write(CPWriteFile& file) {
  edge::write(file);
  file.write_object(twin);
  file.write_u32(direction);
}

bool geo_is_transform_tag(int32_t tag) { return tag >= 21 && tag <= 25; }

namespace {
// The first end of a transformation's relation must be a transformation.
void check_transform_end(CPReadFile& file, edge* r) {
  if (!file.error() && (!r->first_end || !geo_is_transform_tag(r->first_end->class_tag())))
    file.set_error(kCPErrorReadPastEnd);
}
}  // namespace

void gtransform_definition::read(CPReadFile& file) {
  edge::read(file);
  check_transform_end(file, this);
}

void gimage::read(CPReadFile& file) {
  edge::read(file);
  check_transform_end(file, this);
  gobject* t = static_cast<gobject*>(file.read_object(geo_accepts_object));
  // The twin is the other image relation of the same transformation; while
  // the pair is being read its own twin may still be unset.
  const gimage* g = t && t->class_tag() == kTraits_gimage.tag ? static_cast<const gimage*>(t) : nullptr;
  if (t && (!g || t == this || g->first_end != first_end || (g->twin && g->twin != this))) {
    file.set_error(kCPErrorReadPastEnd);
    t = nullptr;
  }
  twin = static_cast<gimage*>(t);
  direction = file.read_u32();
  if (!twin || file.error()) return;
  if (!relations) relations = new (std::nothrow) sorted_by_ce_type_gob_list;
  if (relations) relations->insert_sorted(twin);
}

void gimage::mark_inputs() {
  if ((flags0 & gflag0::kMoveMark) && twin) twin->flags0 |= gflag0::kMoveMark;
}

void gimage::detach() {
  if (twin) {
    if (twin->relations) twin->relations->remove(this);
    if (twin->twin == this) {
      if (relations) relations->remove(twin);
      twin->twin = nullptr;
    }
    twin = nullptr;
  }
  edge::detach();
}
