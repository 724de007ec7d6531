#pragma once
// Selecting objects of a document as a tap would: the selected bit set for
// these objects of the display list and cleared for the others, then the
// document's selection rebuilt.
#include <vector>

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/objects/gobject.h"

inline GeometrySelection* geo_test_select(GeometryDocument* doc, const std::vector<gobject*>& objects) {
  for (gobject* o : doc->store.display_list.members()) {
    bool on = false;
    for (gobject* c : objects) on = on || c == o;
    o->flags1 = static_cast<uint16_t>(on ? o->flags1 | gflag1::kSelected : o->flags1 & ~gflag1::kSelected);
  }
  doc->after_load();
  return doc->selection;
}
