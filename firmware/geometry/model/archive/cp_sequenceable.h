#pragma once
// Base of everything an archive stores (Geometry objects, the document):
// an object writes its record after its first reference and reads it back
// after the factory made it from its class tag.
#include <cstdint>

#include "firmware/geometry/numerics/memory/geo_heap.h"

class CPWriteFile;
class CPReadFile;

class CPSequenceableObject : public GeoHeapObject {
 public:
  virtual ~CPSequenceableObject() = default;
  virtual void write(CPWriteFile&) {}
  virtual void read(CPReadFile&) {}
  // The class tag its record starts with (the reader checks references
  // against what a field accepts); 0 for none.
  virtual int32_t archive_tag() const { return 0; }
};
