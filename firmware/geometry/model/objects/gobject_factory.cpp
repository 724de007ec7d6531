/*
 * Makes objects from class tags by searching one table of tags, names and maker functions.
 * Creation and naming share the lookup in entry, which treats a tag without a maker as unknown.
 */
#include "firmware/geometry/model/objects/gobject_factory.h"

#include <new>

#include "firmware/geometry/model/objects/gobject.h"

namespace geo_factory {
using GeoMaker = gobject* (*)();
struct GeoClassEntry {
  int32_t tag;
  const char* name;
  GeoMaker make;  // null while the class does not exist
};
template <class T>
gobject* geo_make() {
  return new (std::nothrow) T;
}
}  // namespace geo_factory
using geo_factory::geo_make;
using geo_factory::GeoClassEntry;

#include "firmware/geometry/model/objects/gobject_classes.inc"

namespace {
const GeoClassEntry* entry(int32_t tag) {
  for (const GeoClassEntry& e : kGeoClasses)
    if (e.tag == tag) return e.make ? &e : nullptr;
  return nullptr;
}
}  // namespace

gobject* geo_object_create(int32_t tag) {
  const GeoClassEntry* e = entry(tag);
  return e ? e->make() : nullptr;
}

const char* geo_object_class_name(int32_t tag) {
  const GeoClassEntry* e = entry(tag);
  return e ? e->name : nullptr;
}

// Reads the table directly instead of through entry, so a listed tag is accepted even when its
// maker is null and geo_object_create would answer null.
bool geo_accepts_object(int32_t tag) {
  for (const GeoClassEntry& e : kGeoClasses)
    if (e.tag == tag) return true;
  return false;
}

CPSequenceableObject* gobject_factory::create(int32_t tag) { return geo_object_create(tag); }
