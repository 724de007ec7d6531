// The module factory of the reading archive makes the document (tag 206).
#include <new>

#include "firmware/geometry/model/archive/cp_object_factory.h"
#include "firmware/geometry/model/document/geometry_document.h"

CPSequenceableObject* GeometryModuleFactory::create(int32_t tag) {
  return tag == kGeoDocumentTag ? new (std::nothrow) GeometryDocument : nullptr;
}
