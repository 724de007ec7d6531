#pragma once
// Factories that make an empty object from the class tag a record starts
// with. The reading archive holds a chain of them (CompoundObjectFactory).
#include <cstdint>

#include "firmware/geometry/model/archive/cp_sequenceable.h"

class CPReadFile;

class CPObjectFactory : public GeoHeapObject {
 public:
  virtual ~CPObjectFactory() = default;
  // Reads the u16 class tag and answers create(tag).
  virtual CPSequenceableObject* read_object(CPReadFile& file);
  virtual CPSequenceableObject* create(int32_t) { return nullptr; }
  virtual bool handles(int32_t id) { return factory_id() == id; }
  virtual int32_t factory_id() { return 0; }
};

// Tag 206: the Geometry document (made in model/document/).
class GeometryModuleFactory : public CPObjectFactory {
 public:
  CPSequenceableObject* create(int32_t tag) override;
  int32_t factory_id() override { return 1; }
};

// Asks its first factory, then its second; owns both.
class CompoundObjectFactory : public CPObjectFactory {
 public:
  CompoundObjectFactory() = default;
  CompoundObjectFactory(const CompoundObjectFactory&) = delete;
  CompoundObjectFactory& operator=(const CompoundObjectFactory&) = delete;
  ~CompoundObjectFactory() override;
  CPSequenceableObject* create(int32_t tag) override;
  bool handles(int32_t id) override;
  // Takes f into the chain, or deletes it when the chain already handles
  // its id. A null f is ignored.
  void add(CPObjectFactory* f);

 private:
  CPObjectFactory* first_ = nullptr;
  CPObjectFactory* second_ = nullptr;
};
