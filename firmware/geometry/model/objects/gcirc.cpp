#include "firmware/geometry/model/objects/gcirc.h"

#include <new>

#include "firmware/geometry/model/constructions/construction.h"

bool gcirc::free_construction(construction** out, bool create) {
  const bool fixed = flags2 & (gflag2::kPinned | gflag2::kHeld);
  const bool free = constraint_count == 0 || (constraint_count == 2 && fixed);
  if (!free) return false;
  if (create && out) *out = new (std::nothrow) null_construction(this);
  return true;
}
