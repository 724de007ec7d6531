/*
 * Default handling of an attachment's two partner links, which are marked and archived as a pair,
 * plus the factory that turns a kind number into the matching behaviour object.
 */
#include "firmware/geometry/ui/annotations/attachment.h"

#include <initializer_list>
#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/ui/annotations/attached_angle.h"
#include "firmware/geometry/ui/annotations/gmeasurement.h"

namespace {
bool is_measurement(int32_t tag) { return tag == kGeoTagMeasurement; }
}  // namespace

void AttachmentBehavior::mark_partners() {
  for (gobject* p : {partner_a, partner_b})
    if (p) p->flags1 |= gflag1::kSelectedThroughParts;
}

void AttachmentBehavior::write(CPWriteFile& file) {
  file.write_object(partner_a);
  file.write_object(partner_b);
}

// Partners come back in the order write stores them, A then B; swapping the two would exchange
// mark and label.
void AttachmentBehavior::read(CPReadFile& file) {
  partner_a = static_cast<gobject*>(file.read_object(is_measurement));
  partner_b = static_cast<gobject*>(file.read_object(is_measurement));
}

// Null also results when memory runs out, so callers must test it even for a valid kind.
AttachmentBehavior* geo_attachment_make(int32_t kind) {
  if (kind == kGeoAttachAngleMark) return new (std::nothrow) AttachedAngleSymbol;
  if (kind == kGeoAttachAngleLabel) return new (std::nothrow) AttachedAngleLabel;
  return nullptr;
}
