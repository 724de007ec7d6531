#pragma once
// Objects made from their class tag when a document is read: one table,
// written from tools/geometry/classes.tsv, names every tag; a tag whose
// class does not exist yet makes nothing.
#include <cstdint>

#include "firmware/geometry/model/archive/cp_object_factory.h"

class gobject;

// A new object of the tag's class, as its constructor without arguments
// makes it; null for a tag without a class (or when memory runs out).
gobject* geo_object_create(int32_t tag);
// The class name of a tag, or null when the factory makes nothing for it.
const char* geo_object_class_name(int32_t tag);
// Whether a reference to an object of this tag may stand in an object list.
bool geo_accepts_object(int32_t tag);

class gobject_factory : public CPObjectFactory {
 public:
  CPSequenceableObject* create(int32_t tag) override;
  int32_t factory_id() override { return 2; }
};
