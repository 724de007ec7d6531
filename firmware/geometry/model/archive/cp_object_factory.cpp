/*
 * Turns a class tag read from an archive into an empty object by asking the factories in the order
 * they were added until one makes it.
 */
#include "firmware/geometry/model/archive/cp_object_factory.h"

#include "firmware/geometry/model/archive/cp_file.h"

CPSequenceableObject* CPObjectFactory::read_object(CPReadFile& file) { return create(file.read_u16()); }

CompoundObjectFactory::~CompoundObjectFactory() {
  delete first_;
  delete second_;
}

CPSequenceableObject* CompoundObjectFactory::create(int32_t tag) {
  CPSequenceableObject* object = first_ ? first_->create(tag) : nullptr;
  if (!object && second_) object = second_->create(tag);
  return object;
}

bool CompoundObjectFactory::handles(int32_t id) {
  return (first_ && first_->handles(id)) || (second_ && second_->handles(id));
}

void CompoundObjectFactory::add(CPObjectFactory* f) {
  if (!f) return;
  if (handles(f->factory_id())) {
    delete f;
    return;
  }
  if (!first_) {
    first_ = f;
  } else if (!second_) {
    second_ = f;
  } else {
    CompoundObjectFactory* chain = new (std::nothrow) CompoundObjectFactory;
    if (!chain) {
      delete f;
      return;
    }
    // The full second slot becomes a link holding its old factory and the new one: A, B plus C
    // gives A, (B, C), and D then gives A, ((B, C), D).
    chain->first_ = second_;
    chain->second_ = f;
    second_ = chain;
  }
}
