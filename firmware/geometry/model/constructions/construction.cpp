#include "firmware/geometry/model/constructions/construction.h"

#include "firmware/geometry/model/objects/gobject.h"

void null_construction::compute() {
  if (result) result->set_defined(true);
}
