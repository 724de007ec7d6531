/*
 * Gives a free object's recipe its effects, marking the object defined and setting its weight, and
 * clears definedness for recipes without a solution, with null ignored throughout.
 */
#include "firmware/geometry/model/constructions/construction.h"

#include "firmware/geometry/model/objects/gobject.h"

void null_construction::compute() {
  if (object_) object_->set_defined(true);
}

void null_construction::set_result_style() {
  if (object_)
    object_->flags0 = static_cast<uint16_t>((object_->flags0 & ~gflag0::kWeightMask) | (2u << gflag0::kWeightShift));
}

void null_construction::attach_to_relation_end() {
  if (object_) object_->set_defined(true);
}

void geo_cons_invalidate(gobject* result) {
  if (result) result->set_defined(false);
}
