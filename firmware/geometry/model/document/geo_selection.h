#pragma once
// The selection object of a document as the model sees it: what the
// selected objects are taken for (a code 1-25 and a kind) and its first two
// objects. The front end makes it; the document only holds a counted
// reference. Until the front end's selector is installed, documents have
// no selection object (selection mode 0).
#include <cstdint>

#include "firmware/geometry/numerics/memory/geo_heap.h"

class GeometryDocument;
struct BcdWork;
struct GeoPoint;
class gob_list;
class gobject;

class GeometrySelection : public GeoHeapObject {
 public:
  virtual ~GeometrySelection() = default;
  virtual int32_t code() const = 0;
  virtual int32_t kind() const = 0;
  virtual void set_kind(int32_t kind) = 0;
  virtual gobject* first_object() const = 0;
  virtual gobject* second_object() const = 0;
  // The polygon test of code 17 (two segments); clears the flag byte.
  virtual bool polygon_test() { return false; }
  // A new animation of the selected point along the selected curve, not
  // yet in the document; null when the selection makes none.
  virtual gobject* add_animation(GeometryDocument*) { return nullptr; }
  // The selection's present value, for a table column; false when it
  // offers none.
  virtual bool value(BcdWork*) const { return false; }
  // Its present position; false when it offers none.
  virtual bool position(GeoPoint*) const { return false; }
  // What the selection is taken for, as a column name (up to 15 bytes).
  virtual const char* kind_label() const { return ""; }

  int16_t references = 0;
};

// Takes a reference (null is ignored); returns the selection.
GeometrySelection* geo_selection_take(GeometrySelection* s);
// Drops a reference: the object is deleted when its count is below 2,
// else the count goes down. Null is ignored.
void geo_selection_release(GeometrySelection* s);

// The front end's selector: a new selection object for the selected
// objects of the display list under the selector mask (one reference held
// for the caller), or null. Filled by whoever owns the selection menus.
using GeoSelectionMaker = GeometrySelection* (*)(gob_list* display, uint32_t selector_mask);
extern GeoSelectionMaker geo_selection_maker;
