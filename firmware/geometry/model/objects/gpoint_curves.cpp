// Which curves a point lies on, read from its relations.
#include <vector>

#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/arcs/garc.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/relations/derived.h"
#include "firmware/geometry/model/objects/relations/edge.h"

namespace {
// The members come back as a separate vector because the searches nest: while one walk is under
// way, incident_to or a recursive step may walk the same list again.
std::vector<gobject*> relations_of(gobject* o) {
  return o && o->relations ? static_cast<gob_list*>(o->relations)->members() : std::vector<gobject*>{};
}

bool is_straight(int32_t tag) {
  return tag == kGeoTagLine || tag == kGeoTagSegment || tag == kGeoTagRay || tag == kGeoTagVector;
}

// Midpoints of midpoints recurse; a document read from outside may tie
// them in a loop, which ends the search after this many steps.
constexpr int kMaxMidpointDepth = 256;

gobject* curve_through(gpoint* p, gobject* q, int depth);
}  // namespace

bool gpoint::incident_to(const gobject* curve) {
  for (gobject* r : relations_of(this))
    if (r->class_tag() == kGeoTagIncidence && static_cast<edge*>(r)->second_end == curve) return true;
  return false;
}

gobject* gpoint::common_curve(gobject* q) { return curve_through(this, q, 0); }

namespace {
// The first relation that settles the question ends the search, so list order decides between
// several common curves.
gobject* curve_through(gpoint* p, gobject* q, int depth) {
  for (gobject* r : relations_of(p)) {
    const edge* e = static_cast<const edge*>(r);
    if (r->class_tag() == kGeoTagIncidence) {
      gobject* c = e->second_end;
      if (!c) continue;
      // For an arc, q must be one of the two objects the arc itself names; for a straight object,
      // q must be a point with its own incidence to it.
      if (c->class_tag() == kGeoTagArc) {
        const garc* arc = static_cast<const garc*>(c);
        if (q == arc->on_object || q == arc->end_object) return c;
      } else if (is_straight(c->class_tag()) && q && q->class_tag() == kGeoTagPoint &&
                 static_cast<gpoint*>(q)->incident_to(c)) {
        return c;
      }
    } else if (r->class_tag() == kGeoTagDependency) {
      gobject* o = e->other_end(p);
      if (!o || o->class_tag() != kGeoTagMidpoint) continue;
      const gmidpoint* m = static_cast<const gmidpoint*>(o);
      // Slot 2 holds the midpoint itself and slots 0 and 1 the points it is built from. With M
      // midway between A and B on line L, asking for M and A passes this test, then searches again
      // with A and B and finds L through their incidences.
      if (p != m->object[2] && q != m->object[2]) return nullptr;
      gobject* a = m->object[0];
      if (!a || a->class_tag() != kGeoTagPoint || depth >= kMaxMidpointDepth) return nullptr;
      return curve_through(static_cast<gpoint*>(a), m->object[1], depth + 1);
    }
  }
  return nullptr;
}
}  // namespace

// A null curve, or one without relations, gives false because relations_of then returns an empty
// vector. Slot 1 of the tangent is compared by identity, so another point at the same place does
// not count.
bool geo_has_curve_tangent(gobject* curve, const gobject* p) {
  for (gobject* r : relations_of(curve)) {
    if (r->class_tag() != kGeoTagDependency) continue;
    const gobject* t = static_cast<const edge*>(r)->second_end;
    if (t && t->class_tag() == kGeoTagCurveTangent && static_cast<const gderived*>(t)->object[1] == p) return true;
  }
  return false;
}
