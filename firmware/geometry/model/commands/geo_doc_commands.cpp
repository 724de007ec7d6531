#include "firmware/geometry/model/commands/geo_doc_commands.h"

#include <algorithm>
#include <new>
#include <vector>

#include "firmware/geometry/model/animation/geo_animation_edit.h"
#include "firmware/geometry/model/commands/geo_cmd_box.h"
#include "firmware/geometry/model/commands/geo_cmd_refresh.h"
#include "firmware/geometry/model/document/geo_doc_relations.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/arcs/garc.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/lines/gline.h"
#include "firmware/geometry/model/objects/polygons/gpolygon.h"
#include "firmware/geometry/model/objects/relations/derived.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/model/objects/relations/plain_relations.h"
#include "firmware/geometry/numerics/kernel/geo_circles.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/selection/geo_group_selections.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "registry/geometry_message_ids.h"

namespace {
// Selection codes.
constexpr int32_t kOneSegment = 1;
constexpr int32_t kPointAndLine = 13;
constexpr int32_t kLineAndCircle = 14;
constexpr int32_t kTwoCircles = 15;
constexpr int32_t kTwoLines = 16;
constexpr int32_t kTwoSegments = 17;
constexpr int32_t kTwoPoints = 18;

constexpr int32_t kTagAnnotation = 58;
constexpr int32_t kTagExpression = 15;
constexpr int32_t kTagMeasurement = 57;

// The four Geometry lines from `first` on, then the firmware's EXIT line.
void refuse(int32_t first) { geo_model::geo_cmd_box(first, 4); }

int32_t code_of(const GeometryDocument* doc) { return doc->selection ? doc->selection->menu_code() : 0; }

// The two points of one segment or of two points; false otherwise.
bool two_points(const GeometryDocument* doc, gobject** a, gobject** b) {
  const GeometrySelection* s = doc->selection;
  if (!s) return false;
  if (s->menu_code() == kOneSegment && s->entity(0)) {
    *a = s->entity(0)->segment_start();
    *b = s->entity(0)->segment_end();
  } else if (s->menu_code() == kTwoPoints) {
    *a = s->entity(0);
    *b = s->entity(1);
  } else {
    return false;
  }
  return *a && *b;
}

void update(GeometryDocument* doc) { geo_doc_update(&doc->store); }

template <class T>
T* added(GeometryDocument* doc, T* o) {
  if (o) geo_doc_add_object(doc, o);
  return o;
}

void incidence(GeometryDocument* doc, gobject* point, gobject* curve) {
  added(doc, new (std::nothrow) gincidence(point, curve));
}

// Two new points on both curves, kept on opposite sides by a weight-0
// relation.
void crossing_pair(GeometryDocument* doc, const GeoPoint& p1, const GeoPoint& p2, gobject* c1, gobject* c2) {
  gpoint* a = geo_doc_add_point_at(doc, p1);
  gpoint* b = geo_doc_add_point_at(doc, p2);
  for (gpoint* p : {a, b}) {
    if (!p) continue;
    incidence(doc, p, c1);
    incidence(doc, p, c2);
  }
  if (a && b) {
    gopposite* o = new (std::nothrow) gopposite(a, b);
    if (o) o->flags0 = static_cast<uint16_t>(o->flags0 & ~gflag0::kWeightMask);
    added(doc, o);
  }
}

// The two crossings of a line with a circle, sides -1 and +1; false when
// the line misses the circle.
bool line_circle_points(gobject* line, gobject* circle, GeoPoint* p1, GeoPoint* p2) {
  const GeoLine l = line->params();
  const GeoCircle c = circle->circle();
  int32_t f1 = 0, f2 = 0;
  *p1 = geo_circle_line_point(c.centre, c.radius, l, -1, &f1);
  *p2 = geo_circle_line_point(c.centre, c.radius, l, 1, &f2);
  return f1 != -1 && f2 != -1;
}

// The two crossings of two circles; false when they do not meet.
bool circle_circle_points(gobject* first, gobject* second, GeoPoint* p1, GeoPoint* p2) {
  const GeoCircle a = first->circle(), b = second->circle();
  const GeoPoint origin{geo_num_zero(), geo_num_zero()};
  int32_t f1 = 0, f2 = 0;
  *p1 = geo_circle_circle_point(a.centre, a.radius, b.centre, b.radius, -1, origin, &f1);
  *p2 = geo_circle_circle_point(a.centre, a.radius, b.centre, b.radius, 1, origin, &f2);
  return f1 != -1 && f2 != -1;
}

// The crossing of two lines (unit normals); false for distinct parallel
// lines. Nearly parallel segments cross far away: the crossing recipe of
// the point made here finds the same point (geo_line_crossing), so that
// keeping it moves none of the user's objects.
bool crossing(const GeoLine& l1, const GeoLine& l2, GeoPoint* at) {
  int32_t flag = 0;
  *at = geo_line_crossing(l1, l2, {geo_num_zero(), geo_num_zero()}, &flag);
  return flag != 1;
}

bool linear_tag(int32_t tag) {
  return tag == kGeoTagLine || tag == kGeoTagSegment || tag == kGeoTagRay || tag == kGeoTagVector;
}

std::vector<gobject*> selected(gob_list& display) {
  std::vector<gobject*> out;
  for (gobject* o = display.first(); o; o = display.next())
    if (o->is_selected()) out.push_back(o);
  return out;
}

}  // namespace

namespace geo_model {

bool geo_cmd_perp_bisector(GeometryDocument* doc) {
  gobject *a = nullptr, *b = nullptr;
  if (!two_points(doc, &a, &b)) {
    refuse(GEO_MSG_BISECTOR_BOX);
    return false;
  }
  gperpendicular_bisector* g = new (std::nothrow) gperpendicular_bisector(a, b, nullptr);
  geo_doc_rebuild_lists(doc);
  added(doc, g);
  update(doc);
  return true;
}

bool geo_cmd_midpoint(GeometryDocument* doc) {
  gobject *a = nullptr, *b = nullptr;
  if (!two_points(doc, &a, &b)) {
    refuse(GEO_MSG_MIDPOINT_BOX);
    return false;
  }
  const GeoPoint sum = geo_pt_add(a->point(), b->point());
  const BcdWork half = geo_num_div(geo_num_from_int(1), geo_num_from_int(2));
  geo_doc_rebuild_lists(doc);
  gpoint* m = geo_doc_add_point_at(doc, {geo_num_mul(sum.x, half), geo_num_mul(sum.y, half)});
  if (m) added(doc, new (std::nothrow) gmidpoint(a, b, m));
  update(doc);
  return true;
}

bool geo_cmd_line_at_angle(GeometryDocument* doc, const BcdWork& angle) {
  const GeometrySelection* s = doc->selection;
  if (!s || s->menu_code() != kPointAndLine || !s->entity(0) || !s->entity(1)) return false;
  gobject* point = s->entity(0);
  gobject* given = s->entity(1);
  if (!linear_tag(given->class_tag())) return false;
  const uint32_t variant = geo_num_is_zero(angle) ? 2 : 1;
  // The given line's normal turned by the angle, through the point.
  const GeoLine l = given->params();
  const BcdWork c = geo_num_cos(angle), sn = geo_num_sin(angle);
  const GeoPoint normal{geo_num_sub(geo_num_mul(l.a, c), geo_num_mul(l.b, sn)),
                        geo_num_add(geo_num_mul(l.a, sn), geo_num_mul(l.b, c))};
  gline* line = new (std::nothrow) gline(geo_line_through_point(point->point(), normal));
  geo_doc_rebuild_lists(doc);
  if (!line) return false;
  // An equal line already there takes the place of the new one.
  gobject* same = geo_doc_add_relation_unique(doc, line);
  gobject* kept = line;
  if (same) {
    delete line;
    kept = same;
  }
  incidence(doc, point, kept);
  gangle* a = new (std::nothrow) gangle(given, kept, angle);
  if (a) a->variant = variant;
  added(doc, a);
  update(doc);
  return true;
}

bool geo_cmd_intersection(GeometryDocument* doc) {
  const GeometrySelection* s = doc->selection;
  const int32_t code = code_of(doc);
  gobject* first = s ? s->entity(0) : nullptr;
  gobject* second = s ? s->entity(1) : nullptr;
  // Curves that do not meet are no figure to cross: a point forced onto
  // both would move the user's curves until they met.
  GeoPoint p1, p2;
  bool meet = false;
  if (first && second && code == kLineAndCircle)
    meet = line_circle_points(first, second, &p1, &p2);
  else if (first && second && code == kTwoCircles)
    meet = circle_circle_points(first, second, &p1, &p2);
  else if (first && second && (code == kTwoLines || code == kTwoSegments))
    meet = crossing(first->params(), second->params(), &p1);
  if (!meet) {
    refuse(GEO_MSG_APPLICABLE_BOX);
    return false;
  }
  geo_doc_rebuild_lists(doc);
  if (code == kTwoLines || code == kTwoSegments) {
    gpoint* x = geo_doc_add_point_at(doc, p1);
    if (x) {
      incidence(doc, x, first);
      incidence(doc, x, second);
    }
  } else {
    crossing_pair(doc, p1, p2, first, second);
  }
  update(doc);
  return true;
}

bool geo_cmd_angle_bisector(GeometryDocument* doc) {
  const GeometrySelection* s = doc->selection;
  const int32_t code = code_of(doc);
  if (!s || !s->entity(0) || !s->entity(1) || (code != kTwoLines && code != kTwoSegments)) {
    refuse(GEO_MSG_TWO_SEGMENTS_BOX);
    return false;
  }
  gobject* l1 = s->entity(0);
  gobject* l2 = s->entity(1);
  bool second = true;
  if (code == kTwoSegments) {
    // Segments that share an end have one bisector.
    for (gobject* e1 : {l1->segment_start(), l1->segment_end()})
      for (gobject* e2 : {l2->segment_start(), l2->segment_end()})
        if (e1 && e1 == e2) second = false;
  }
  geo_doc_rebuild_lists(doc);
  added(doc, new (std::nothrow) gangle_bisector(l1, l2, 1));
  if (second) added(doc, new (std::nothrow) gangle_bisector(l1, l2, -1));
  update(doc);
  return true;
}

void geo_cmd_hide(GeometryDocument* doc) {
  geo_doc_rebuild_lists(doc);
  for (gobject* o : selected(doc->store.display_list)) o->flags1 = static_cast<uint16_t>(o->flags1 & ~gflag1::kVisible);
}

void geo_cmd_restack(GeometryDocument* doc, int32_t front) {
  gob_list& display = doc->store.display_list;
  if (!display.first()) return;
  std::vector<gobject*> moving = selected(display);
  // A selected area brings its polygon: drawn after the others either way.
  gobject* area = code_of(doc) == 6 ? geo_polygon_find_same(doc->selection, &doc->store.all_objects) : nullptr;
  if (area && std::find(moving.begin(), moving.end(), area) == moving.end()) moving.push_back(area);
  if (moving.empty()) return;
  geo_doc_rebuild_lists(doc);
  for (gobject* o : moving) display.remove(o);
  if (front) {
    for (gobject* o : moving) display.append(o);
  } else {
    for (auto it = moving.rbegin(); it != moving.rend(); ++it) display.prepend_object(*it);
  }
}

void geo_cmd_texts_to_front(GeometryDocument* doc) {
  gob_list& display = doc->store.display_list;
  std::vector<gobject*> texts;
  for (gobject* o = display.first(); o; o = display.next()) {
    const int32_t tag = o->class_tag();
    if ((tag == kTagAnnotation || tag == kTagExpression || tag == kTagMeasurement) && o->is_defined() && o->visible())
      texts.push_back(o);
  }
  if (texts.empty()) return;
  geo_doc_rebuild_lists(doc);
  for (gobject* o : texts) {
    display.remove(o);
    display.append(o);
  }
}

void geo_cmd_clear_constraints(GeometryDocument* doc) {
  geo_doc_rebuild_lists(doc);
  geo_anim_remove_all(doc);
  geo_anim_remove_traces(doc);
  geo_doc_clear_constraints(&doc->store);
  geo_cmd_refresh(doc);
  // The status line's title and icons went with the constraints.
  geo_status_clear();
}

}  // namespace geo_model

int32_t geo_image_colour(int32_t colour) {
  static const int32_t kMap[7] = {2, 3, 1, 4, 6, 0, 5};
  return colour >= 0 && colour < 7 ? kMap[colour] : 0;
}

namespace {
constexpr int32_t kAreaCode = 6;
constexpr int32_t kNothingFits = 21;
constexpr uint16_t kMarks = gflag0::kMoveMark | gflag0::kInputMark;

int32_t fill_colour(const gobject* o) { return (o->flags2 >> gflag2::kFillColourShift) & gflag2::kColourMask; }

void set_selected(gobject* o, bool on) {
  o->flags1 = static_cast<uint16_t>(on ? o->flags1 | gflag1::kSelected : o->flags1 & ~gflag1::kSelected);
}

// A selected semicircle's chord and end segment stay out of the selection:
// the semicircle's image brings its own. True when there was a semicircle.
bool set_semicircle_parts_aside(gob_list& display, std::vector<gobject*>* aside) {
  bool any = false;
  for (gobject* o : display.members()) {
    if (o->class_tag() != kGeoTagArc || !o->is_selected()) continue;
    garc* arc = static_cast<garc*>(o);
    if (!arc->semicircle) continue;
    any = true;
    for (gobject* part : {arc->chord_segment, arc->end_segment}) {
      if (!part || !part->is_selected()) continue;
      set_selected(part, false);
      aside->push_back(part);
    }
  }
  return any;
}

// The image of the selected area becomes an area of the document: the
// images are selected on their own, and when they close a polygon it is
// added in the mapped fill colour and the polygon's pattern.
void add_image_area(GeometryDocument* doc, const gpolygon* source, std::vector<gobject*>* kept) {
  gob_list& display = doc->store.display_list;
  const std::vector<gobject*> objects = display.members();
  for (gobject* o : objects)
    if (o->is_selected()) kept->push_back(o);
  for (gobject* o : objects) set_selected(o, !(o->flags0 & gflag0::kMoveMark));
  doc->after_load();
  GeometrySelection* s = doc->selection;
  gobject* area = s && s->menu_code() == kAreaCode ? s->entity(0) : nullptr;
  if (area && !display.contains(area)) {
    const uint16_t pattern = source->flags2 & (0x3u << gflag2::kFillPatternShift);
    geo_set_colours(area, area->label_colour(), area->line_colour(), geo_image_colour(fill_colour(source)));
    area->flags2 = static_cast<uint16_t>((area->flags2 & ~(0x3u << gflag2::kFillPatternShift)) | pattern);
    // The document keeps the polygon the selection made: the selection no
    // longer frees it.
    if (!geo_doc_add_relation_unique(doc, area))
      if (auto* polygon = dynamic_cast<PolygonGeometrySelection*>(s)) polygon->owns_polygon = false;
  }
  for (gobject* o : display.members()) {
    set_selected(o, false);
    o->flags0 = static_cast<uint16_t>(o->flags0 & ~kMarks);
  }
}
}  // namespace

void geo_doc_transform_selection(GeometryDocument* doc, gobject* transform) {
  gob_list& display = doc->store.display_list;
  std::vector<gobject*> kept;  // objects selected again at the end
  if (set_semicircle_parts_aside(display, &kept)) doc->after_load();
  if (!doc->selection || doc->selection->menu_code() == kNothingFits) {
    // Nothing that fits: the whole drawing but polygons.
    display.set_selected_all(true);
    doc->after_load();
  }
  const gpolygon* area = nullptr;
  if (doc->selection && doc->selection->menu_code() == kAreaCode) {
    // Marks tell the objects there were from the images made next.
    for (gobject* o : display.members()) o->flags0 = static_cast<uint16_t>(o->flags0 & ~kMarks);
    area = geo_polygon_find_same(doc->selection, &doc->store.all_objects);
    if (area)
      for (gobject* o : display.members()) o->flags0 |= gflag0::kMoveMark;
  }
  for (gobject* o : selected(display))
    o->make_image(doc, transform, nullptr, geo_image_colour(o->label_colour()), geo_image_colour(o->line_colour()),
                  geo_image_colour(fill_colour(o)));
  if (area) add_image_area(doc, area, &kept);
  for (gobject* o : kept)
    if (o->class_tag() != kGeoTagPolygon) set_selected(o, true);
  doc->after_load();
}
