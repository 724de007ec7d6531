// The marks drawn under an object before the object itself.
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/model/objects/lines/gsegment.h"
#include "firmware/geometry/model/objects/relations/gangle_marks.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"

namespace {
// Must stay the tag of gangle, because the static_cast in draw_marks relies on this value alone.
constexpr int32_t kTagAngle = 33;
}  // namespace

void gobject::draw_marks(GeoDrawContext& view) {
  if (relations) {
    gob_list& list = *relations;
    for (gobject* r = list.first(); r; r = list.next())
      if (r->class_tag() == kTagAngle) gangle_draw_parallel_marks(static_cast<gangle*>(r), view, this);
  }
  if (class_tag() == kGeoTagSegment) {
    gsegment* s = static_cast<gsegment*>(this);
    // Group 0 means no congruence, so ticks start at group 1. A segment in group 2 with
    // congruence_mark off, or one that is undefined, gets none.
    if (s->group >= 1 && s->congruence_mark && s->is_defined()) s->draw_ticks(view);
  }
}
