#pragma once
// What the user has selected in a Geometry document, taken as one thing
// that can be measured: a length, a slope, an equation, a distance, an
// angle, a relation answered "Yes" or "No". The selection reads the value,
// shows it as text, imposes a typed value on the figure as a relation and is
// stored with a measurement. The document holds its current selection and a
// measurement the one it shows, each as a counted reference.
//
// The classes live in ui/selection/; the model only sees this base. The
// virtual operations keep the order of the firmware's table of operations
// (the numbers in the comments). Menu codes and kinds: ui/selection/
// geo_selection_codes.h.
#include <cstdint>

#include "firmware/geometry/numerics/memory/geo_heap.h"
#include "firmware/number/kernel/bcd_records.h"

class CPReadFile;
class CPWriteFile;
class GeoEditorState;
class GeometryDocument;
struct GeoPoint;
class gob_list;
class gobject;

// A text a selection gives: its code page (0xFFFF for texts built from
// numbers, names and fixed strings; a message's own code page for "Yes" and
// "No") and a terminated calculator text. It has room for "Y=" and a whole
// graph expression or a conic's equation; a copy into a message-sized place
// is cut on a character boundary (geo_selection_text_copy).
constexpr uint32_t kSelectionTextSize = 260;
struct SelectionText {
  uint16_t code_page;
  char text[kSelectionTextSize];
};
// Copies the text of `from` into `to` (capacity bytes with the terminator),
// never cutting a two-byte character; returns `to`.
char* geo_selection_text_copy(char* to, uint32_t capacity, const SelectionText& from);

// Results of store_measurement.
enum GeoStoreResult : int32_t { kGeoStoreDone = 0, kGeoStoreRejected = 1, kGeoStoreNotStored = 2 };

class GeometrySelection : public GeoHeapObject {
 public:
  GeometrySelection() = default;
  GeometrySelection(const GeometrySelection&) = delete;
  GeometrySelection& operator=(const GeometrySelection&) = delete;

  // 0: the measurement of `kind` as a geometry number (0 here).
  virtual void value(BcdWork* out, int32_t kind);
  // 1: kind := k, then on_kind_changed.
  virtual void set_kind(int32_t k);
  // 2: the measurement of `kind` as text (empty here; the code page is left
  // alone).
  virtual void value_text(SelectionText* out, int32_t kind);
  // 3
  virtual ~GeometrySelection() = default;
  // 4: a point's coordinates or a vector's components ((0, 0) here).
  virtual void position(GeoPoint* out);
  // 5: the label of a kind for this class ("" here).
  virtual const char* kind_label(int32_t kind);
  // 6: records `kind` as the class's remembered kind (nothing here).
  virtual void on_kind_changed() {}
  // 7: the kind a new selection of this class opens on (its own kind here).
  virtual uint16_t remembered_kind() { return kind; }
  // 8: the current kind is one number the user may type.
  virtual bool kind_is_numeric() { return false; }
  // 9: the current kind is a coordinate pair typed as "x,y".
  virtual bool kind_is_coordinates() { return false; }
  // 10: value_text (out, 0).
  virtual void description_text(SelectionText* out);
  // 11: a new relation, not added to the document, that imposes the current
  // kind's value: the typed text's, or the class's default without a text.
  // *error (when given) is set to 1 when the text was refused and its box
  // shown. Null when the kind imposes nothing or the text was refused.
  virtual gobject* create_object(uint8_t* error, const char* text);
  // 12: imposes the current kind's value (kGeoStore*).
  virtual int32_t store_measurement(GeometryDocument* doc, const char* text);
  // 13: marks what store_measurement imposed for the caller's deletion.
  virtual void remove_measurement(GeometryDocument* doc);
  // 14: whether the figure holds the current kind's value (also `stored`).
  virtual bool exists(GeometryDocument* doc);
  // 15: the menu code (0-25) of the class; the tag it is stored under.
  virtual int32_t menu_code() const { return 0; }
  // 16: a short text for lists (empty here).
  virtual void name_text(SelectionText* out);
  // 17: entity 0 or 1; null here and for the group classes.
  virtual gobject* entity(int32_t index) const;
  // 18: whether the selected object carries the selection mark.
  virtual bool entity_marked() { return false; }
  // 19: a new animation of the selected point along the selected object, not
  // yet in the document (the caller adds it); null when the selection makes
  // none.
  virtual gobject* add_animation(GeometryDocument*) { return nullptr; }
  // 20: the action behind the current kind (false: none).
  virtual bool apply_kind_action(GeoEditorState*) { return false; }
  // 21: finite and below 10,000,000 in magnitude.
  virtual bool value_acceptable(const BcdWork& v);
  // 22: kind as a big-endian u32, then the class's references and flags.
  virtual void write(CPWriteFile& file);
  // 23: the counterpart of write.
  virtual void read(CPReadFile& file);

  // The editor's polygon test of two segments (code 17); clears the flag
  // byte. None here.
  virtual bool polygon_test() { return false; }

  uint16_t kind = 0;
  uint8_t stored = 0;
  int16_t ref_count = 0;
  gobject* object_a = nullptr;  // the document's list for the group classes
  gobject* object_b = nullptr;
};

// Every object's selection marks cleared, then the object marked with
// the marks spread to its parts: how a relation the figure cannot satisfy
// is shown to the user.
void geo_doc_select_object(GeometryDocument* doc, gobject* object);

// Takes a reference (null is ignored); returns the selection.
GeometrySelection* geo_selection_take(GeometrySelection* s);
// Drops a reference: the selection is deleted when its count is below 2,
// else the count goes down. Null is ignored.
void geo_selection_release(GeometrySelection* s);

// The front end's selector: a new selection for the selected objects of the
// document's display list under its selector mask, opened on its
// remembered kind, one reference held for the caller; null for none.
// geo_selection_make (ui/selection) from the start; tests may replace it.
using GeoSelectionMaker = GeometrySelection* (*)(GeometryDocument* doc);
extern GeoSelectionMaker geo_selection_maker;
