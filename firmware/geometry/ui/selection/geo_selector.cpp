/*
 * Walks the document's display list and turns class tags into decisions: which object a tap takes,
 * where a new point lands, and which selection class is built. Both picking methods skip hidden
 * objects and filter through accepts, and pick then lets prefers compare each candidate with the
 * best so far. make_selection counts the visible selected objects and branches on that count to
 * one_object, two_objects or closed_polygon, with the multiple-entity selection as the fallback.
 * geo_selection_make runs this with a selector that lives only for the one call.
 */
#include "firmware/geometry/ui/selection/geo_selector.h"

#include <new>

#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/model/objects/polygons/gpolygon.h"
#include "firmware/geometry/model/objects/polygons/gpolygon_build.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/ui/annotations/gmeasurement.h"
#include "firmware/geometry/ui/selection/geo_group_selections.h"
#include "firmware/geometry/ui/selection/geo_pair_selections.h"
#include "firmware/geometry/ui/selection/geo_selection_common.h"
#include "firmware/geometry/ui/selection/geo_single_selections.h"

namespace {
constexpr int32_t kTagArc = 1, kTagPoint = 7, kTagPolygon = 8, kTagSegment = 10;

// The same four tags that filter_bit groups under kCurves.
bool is_conic_tag(int32_t t) { return t == 2 || t == 3 || t == 17 || t == 18; }

uint32_t filter_bit(int32_t tag) {
  switch (tag) {
    case 7:
      return geo_filter::kPoints;
    case 6:
    case 11:
      return geo_filter::kLines;
    case 10:
      return geo_filter::kSegments;
    case 1:
    case 4:
    case 5:
      return geo_filter::kCircles;
    case 2:
    case 3:
    case 17:
    case 18:
      return geo_filter::kCurves;
    case 13:
      return geo_filter::kVectors;
    case 57:
    case 58:
      return geo_filter::kAnnotations;
    case 15:
      return geo_filter::kExpressions;
    default:
      // A class without a bit is turned down by accepts whatever the mask holds. Polygons (tag 8)
      // end here, so a tap passes over them.
      return 0;
  }
}

bool shown(const gobject* o) { return o->visible(); }

// A segment whose midpoint lies in the pick area.
bool segment_centred(gobject* o, const NumRect& pick) {
  if (o->class_tag() != kTagSegment || !o->segment_start() || !o->segment_end()) return false;
  // Ends at (0, 0) and (4, 2) give the midpoint (2, 1), and that point alone is tested against the
  // pick area.
  const GeoPoint mid = geo_pt_scale(geo_pt_add(o->segment_start()->point(), o->segment_end()->point()), kGeoHalf);
  return geo_rect_contains2(pick, mid) != 0;
}

// Whether a point can be placed where the two objects cross.
bool can_cross(int32_t a, int32_t b) {
  // The accepted pairs are circle with circle, circle with line, line with line and line with
  // conic, in either order. A conic with a circle or another conic is refused.
  if (sel_is_circle_tag(a)) return sel_is_circle_tag(b) || sel_is_line_tag(b);
  if (is_conic_tag(a)) return sel_is_line_tag(b);
  if (sel_is_line_tag(a)) return sel_is_circle_tag(b) || sel_is_line_tag(b) || is_conic_tag(b);
  return false;
}

// ---- the class of a selection --------------------------------------------------------------

template <class S, class... Args>
GeometrySelection* make(Args... args) {
  // Gives null instead of throwing when memory runs out, so each caller must be ready for a null
  // selection.
  return new (std::nothrow) S(args...);
}

GeometrySelection* one_object(gobject* a, gob_list* list) {
  switch (a->class_tag()) {
    case 1:
    case 4:
    case 5:
      return make<CircleGeometrySelection>(a);
    case 2:
    case 3:
      return make<EllipseGeometrySelection>(a);
    case 6:
    case 11:
      return make<LineGeometrySelection>(a);
    case 7:
      return make<PointGeometrySelection>(a);
    case 8:
      return make<PolygonGeometrySelection>(a, uint8_t{0}, false);
    case 10:
      return make<SegmentGeometrySelection>(a);
    case 13:
      return make<VectorGeometrySelection>(a);
    case 15:
      return make<ExpressionGeometrySelection>(a);
    case 17:
      return make<FunctionGeometrySelection>(a);
    case 18:
      return make<PointPlotGeometrySelection>(a);
    case 57:
      return make<MeasurementGeometrySelection>(a);
    case 58:
      return make<AnnotationGeometrySelection>(a);
    default:
      return make<MultipleEntityGeometrySelection>(list);
  }
}

GeometrySelection* line_pair(gobject* l, gobject* h, bool segments) {
  LineAndLineGeometrySelection* s = segments ? new (std::nothrow) SegmentAndSegmentGeometrySelection(l, h)
                                             : new (std::nothrow) LineAndLineGeometrySelection(l, h);
  // Set here for both classes, so a pair of segments and a pair of lines start with the same
  // setting.
  if (s) s->acute_only = 1;
  return s;
}

// A polygon closed from the selected sides (or_points: else from the
// selected points): the selection owns it. Null when none closes.
GeometrySelection* closed_polygon(GeometryDocument* doc, gob_list* list, bool or_points) {
  gpolygon* p = or_points ? geo_polygon_from_selection(doc, *list) : geo_polygon_from_edges(doc, *list);
  if (!p) return nullptr;
  GeometrySelection* s = make<PolygonGeometrySelection>(static_cast<gobject*>(p), uint8_t{0}, true);
  // The selection would have owned the polygon; without one, nothing else holds it, so it is freed
  // here.
  if (!s) delete p;
  return s;
}

// Two objects: l has the smaller class tag.
GeometrySelection* two_objects(GeometryDocument* doc, gobject* l, gobject* h, gob_list* list) {
  const int32_t lt = l->class_tag(), ht = h->class_tag();
  // Two straight sides cannot enclose an area, but an arc with another arc, a segment or a vector
  // can. This is tried first; when no polygon closes, the pair is classed by the tests below.
  if (lt == kTagArc && (ht == 1 || ht == 10 || ht == 13)) {
    if (GeometrySelection* s = closed_polygon(doc, list, false)) return s;
  }
  if (sel_is_circle_tag(lt)) {
    if (sel_is_circle_tag(ht)) return make<CircleAndCircleGeometrySelection>(l, h);
    // The linear object goes first in the constructor although its tag is the larger one, hence h
    // before l here and in the similar calls below.
    if (sel_is_line_tag(ht)) return make<LineAndCircleGeometrySelection>(h, l);
    if (ht == kTagPoint) return make<PointAndLinearGeometrySelection>(h, l);
  } else if (lt == 2 || lt == 3) {
    if (sel_is_line_tag(ht)) return make<LineAndConicGeometrySelection>(h, l);
    if (ht == kTagPoint) return make<PointAndCurveGeometrySelection>(h, l);
  } else if (lt == 6) {
    if (sel_is_line_tag(ht)) return line_pair(l, h, false);
    if (ht == kTagPoint) return make<PointAndLinearGeometrySelection>(h, l);
  } else if (lt == kTagPoint) {
    if (ht == kTagPoint) return make<PointAndPointGeometrySelection>(l, h);
    if (ht == 10 || ht == 11 || ht == 13) return make<PointAndLinearGeometrySelection>(l, h);
    if (ht == 17 || ht == 18) return make<PointAndCurveGeometrySelection>(l, h);
  } else if (lt == 10 || lt == 11 || lt == 13) {
    // Since l has the smaller tag, ht == 10 in this branch means that both are segments. A segment
    // with a tag 11 or 13 object takes the plain line pair.
    if (ht == 10) return line_pair(l, h, true);
    if (ht == 11 || ht == 13) return line_pair(l, h, false);
  }
  return make<MultipleEntityGeometrySelection>(list);
}
}  // namespace

bool GeometryObjectSelector::accepts(const gobject* o) const { return o && (filter & filter_bit(o->class_tag())); }

bool GeometryObjectSelector::prefers(gobject* candidate, gobject* current, const NumRect& pick) {
  if (!current) return true;
  // A point already found is never displaced, so of two points under the tap the first in the list
  // wins. The order of these tests matters: a point candidate must be checked before the weaker
  // reasons to replace.
  if (current->class_tag() == kTagPoint) return false;
  if (candidate->class_tag() == kTagPoint) return true;
  if (segment_centred(candidate, pick)) return true;
  // An angle mark keeps its label: the measurement wins over the sides it
  // is drawn between.
  gmeasurement* m = dynamic_cast<gmeasurement*>(candidate);
  return m && m->keeps_label();
}

int32_t GeometryObjectSelector::pick_for_point(const NumRect& pick, gobject** hit_a, gobject** hit_b) {
  *hit_a = *hit_b = nullptr;
  int32_t held = 0;
  for (gobject* o : objects->members()) {
    const int32_t tag = o->class_tag();
    // Tags 15, 57 and 58 are expressions, measurements and annotations: they can be picked by a
    // tap but cannot carry a new point, even if the filter allows them.
    if (!shown(o) || !o->hit_test(pick) || !accepts(o) || tag == 15 || tag == 57 || tag == 58) continue;
    if (tag == kTagPoint) {
      *hit_a = o;
      *hit_b = nullptr;
      // An existing point ends the search at once and discards whatever objects were held before
      // it.
      return kGeoPickPoint;
    }
    if (held == 0) {
      *hit_a = o;
      // held counts the objects kept so far: 0, 1 or 2. The first hit stays in hit_a while a
      // partner is sought.
      held = 1;
    } else if (held == 1 && !(filter & geo_filter::kIntersections)) {
      // With crossings switched off there is no second object, so a segment hit near its middle
      // may take the place of the first hit.
      if (segment_centred(o, pick)) *hit_a = o;
    } else if (held == 1 && can_cross((*hit_a)->class_tag(), tag)) {
      *hit_b = o;
      // The loop still goes on, because a point further down the list outranks a crossing.
      held = 2;
    }
  }
  return held == 0 ? kGeoPickNothing : held == 1 ? kGeoPickOnObject : kGeoPickCrossing;
}

gobject* GeometryObjectSelector::pick(const NumRect& pick_area) {
  gobject* best = nullptr;
  for (gobject* o : objects->members())
    if (shown(o) && o->is_defined() && o->hit_test(pick_area) && accepts(o) && prefers(o, best, pick_area)) best = o;
  return best;
}

GeometrySelection* GeometryObjectSelector::make_selection(GeometryDocument* doc) {
  gobject *a = nullptr, *b = nullptr;
  int32_t n = 0;
  bool polygon_shown = false;
  for (gobject* o : objects->members()) {
    if (!shown(o)) continue;
    // Noted before the selected test, so that an unselected polygon counts too; it matters only
    // when nothing is selected.
    if (o->class_tag() == kTagPolygon && o->is_defined()) polygon_shown = true;
    if (!o->is_selected()) continue;
    ++n;
    if (n == 1) {
      a = o;
    } else if (n == 2) {
      // a and b hold the first two selected objects in list order. From the third on, only
      // polygons can change them: point, segment, polygon leaves a as the polygon and b as the
      // segment, while a further polygon would replace b.
      b = o;
    } else if (o->class_tag() == kTagPolygon) {
      // A polygon among many stands for the selection.
      if (a->class_tag() == kTagPolygon)
        b = o;
      else
        a = o;
    }
  }
  GeometrySelection* s = nullptr;
  if (n == 0) {
    if (!polygon_shown) return nullptr;
    s = make<MultiPolygonGeometrySelection>(objects);
  } else if (n == 1) {
    s = one_object(a, objects);
  } else if (n == 2) {
    // two_objects expects the smaller tag first. A segment (10) listed before a point (7) is
    // swapped; equal tags keep their list order.
    const bool swap = b->class_tag() < a->class_tag();
    s = two_objects(doc, swap ? b : a, swap ? a : b, objects);
  } else if (a->class_tag() == kTagPolygon && b->class_tag() != kTagPolygon) {
    // The 1 tells this selection apart from a lone polygon's, which one_object builds with 0.
    s = make<PolygonGeometrySelection>(a, uint8_t{1}, false);
  } else {
    // Here the selected points may define the polygon when the sides do not, which the two-object
    // case does not allow.
    s = closed_polygon(doc, objects, true);
    if (!s) s = make<MultipleEntityGeometrySelection>(objects);
  }
  // Reached with null when an allocation above failed; one more attempt is made with the general
  // class.
  return s ? s : make<MultipleEntityGeometrySelection>(objects);
}

void geo_selector_release(GeometryObjectSelector* selector) {
  if (!selector) return;
  // A new selector starts with a count of 1, so its first release deletes it.
  if (selector->ref_count < 2)
    delete selector;
  else
    --selector->ref_count;
}

GeometrySelection* geo_selection_make(GeometryDocument* doc) {
  if (!doc) return nullptr;
  GeometryObjectSelector* selector =
      new (std::nothrow) GeometryObjectSelector(&doc->store.display_list, doc->selector_mask);
  if (!selector) return nullptr;
  GeometrySelection* s = selector->make_selection(doc);
  // The selection was given the objects and the list, not the selector, so the selector can go
  // before the selection is used.
  geo_selector_release(selector);
  if (!s) return nullptr;
  // The kind is set before the reference is taken and the selection is handed out, so the caller
  // receives it already open on that kind.
  s->set_kind(s->remembered_kind());
  return geo_selection_take(s);
}

void geo_selection_install() { geo_selection_maker = geo_selection_make; }
