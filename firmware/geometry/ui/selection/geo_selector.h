#pragma once
// The selector: which object a tap picks (a point before anything else),
// what a point being placed lands on (an object, or the crossing of two),
// and which selection class stands for the selected objects. The document
// makes one whenever it rebuilds its current selection.
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_point.h"
#include "firmware/geometry/numerics/memory/geo_heap.h"

class GeometryDocument;
class GeometrySelection;
class gob_list;
class gobject;

// Filter bits: which classes the user may select.
namespace geo_filter {
constexpr uint32_t kIntersections = 1u << 0;  // pick_for_point may take two objects
constexpr uint32_t kPoints = 1u << 1;
constexpr uint32_t kLines = 1u << 2;  // lines and rays
constexpr uint32_t kSegments = 1u << 3;
constexpr uint32_t kCircles = 1u << 4;  // circles and arcs
constexpr uint32_t kCurves = 1u << 5;   // ellipses, conics and graphs
constexpr uint32_t kVectors = 1u << 6;
constexpr uint32_t kAnnotations = 1u << 7;  // measurements and annotations
constexpr uint32_t kExpressions = 1u << 8;
}  // namespace geo_filter

// What pick_for_point found.
enum GeoPointPick : int32_t {
  kGeoPickNothing = 0,
  kGeoPickPoint = 1,     // an existing point (hit_a)
  kGeoPickOnObject = 3,  // a new point on hit_a
  kGeoPickCrossing = 4,  // a new point at the crossing of hit_a and hit_b
};

class GeometryObjectSelector : public GeoHeapObject {
 public:
  GeometryObjectSelector(gob_list* list, uint32_t mask) : objects(list), filter(mask) {}
  GeometryObjectSelector(const GeometryObjectSelector&) = delete;
  GeometryObjectSelector& operator=(const GeometryObjectSelector&) = delete;
  virtual ~GeometryObjectSelector() = default;

  // 0: the object's class falls under a set filter bit.
  virtual bool accepts(const gobject* o) const;
  // 1: the candidate replaces the best pick so far.
  virtual bool prefers(gobject* candidate, gobject* current, const NumRect& pick);
  // 2: where a point being placed lands (kGeoPick*).
  virtual int32_t pick_for_point(const NumRect& pick, gobject** hit_a, gobject** hit_b);
  // 3: the object a tap picks, or null.
  virtual gobject* pick(const NumRect& pick);
  // 4: a new selection (no reference held) for the selected objects, or
  // null when there is none (or memory runs out).
  virtual GeometrySelection* make_selection(GeometryDocument* doc);

  gob_list* objects;
  uint32_t filter;
  int16_t ref_count = 1;
};

// Drops a reference: a count of 2 or more goes down, else the selector is
// deleted. Null is ignored.
void geo_selector_release(GeometryObjectSelector* selector);

// The document's rebuild: a selector on its display list and mask, its
// selection opened on the class's remembered kind, one reference held.
GeometrySelection* geo_selection_make(GeometryDocument* doc);
// Makes documents rebuild their selection with geo_selection_make again
// (the hook's first value).
void geo_selection_install();
