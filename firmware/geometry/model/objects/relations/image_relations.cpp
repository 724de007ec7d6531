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

void gimage::read(CPReadFile& file) {
  edge::read(file);
  gobject* t = static_cast<gobject*>(file.read_object(geo_accepts_object));
  if (t && (t->class_tag() != kTraits_gimage.tag || t == this)) {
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
