#pragma once
// A Geometry document: the object store, the name generator, the
// animations, the selection object, the view settings, the background
// picture's path and the default style of new objects, with its one-level
// undo. The record it writes and reads is in model/archive/docformat/.
#include <cstddef>
#include <cstdint>

#include "firmware/geometry/model/animation/geo_animation_set.h"
#include "firmware/geometry/model/archive/cp_sequenceable.h"
#include "firmware/geometry/model/document/geo_object_store.h"
#include "firmware/geometry/model/name_generators.h"
#include "firmware/geometry/numerics/kernel/geo_point.h"

class GeometrySelection;
class gpoint;
class gpolygon;

constexpr int32_t kGeoDocumentTag = 206;
// The background path field; longer paths are cut to one byte less and
// terminated.
constexpr size_t kGeoPathSize = 266;
constexpr uint32_t kGeoSelectorMaskAll = 0x1FF;

// The default-style words, in stored order.
enum GeoStyleIndex : int {
  kGeoStyleLabelColour,
  kGeoStyleLineStyle,
  kGeoStyleLineColour,
  kGeoStyleFillColour,
  kGeoStyleFillPattern,
  kGeoStyleCount
};
struct GeoStyleWord {
  uint16_t current;
  uint16_t saved;
};

class GeometryDocument : public CPSequenceableObject {
 public:
  // A fresh store, generator and animation set, then the defaults.
  GeometryDocument();
  GeometryDocument(const GeometryDocument&) = delete;
  GeometryDocument& operator=(const GeometryDocument&) = delete;
  // Releases the selection; the store deletes every object it owns.
  ~GeometryDocument() override;

  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t archive_tag() const override { return kGeoDocumentTag; }
  // A new selection object for the selected objects replaces the current
  // one (none while no selector is installed).
  virtual void after_load();

  GeoObjectStore store;
  GeometryNameGenerator* names;  // the generator below
  GeometryNameGenerator name_generator;
  GeoAnimationSet animations;
  GeometrySelection* selection = nullptr;  // counted reference
  BcdWork length_scale;
  uint32_t display_flags = 0;
  uint32_t display_mode = 0;
  NumRect view_window;
  uint32_t selector_mask = kGeoSelectorMaskAll;
  uint8_t settings_byte1 = 0;
  uint8_t settings_byte2 = 1;
  uint32_t settings_word = 0;
  char background_path[kGeoPathSize];
  GeoStyleWord style[kGeoStyleCount];
};

// Selection released; length scale 1; display flags and mode 0; window
// -7.64..7.68 x -3.8..3.84; selector mask 0x1FF; settings 0, 1, 0; style
// 0, 1, 0, 254, 1 with equal saved copies.
void geo_doc_set_defaults(GeometryDocument* doc);
// The default window of a new document.
NumRect geo_doc_default_window();
// Adds an object (null ignored): undo state added, the scale fixed by the
// first length constraint (a distance that can rescale, a vector
// difference), prepended to all objects, implied relations (relations
// attach to their ends), changed set; congruence groups renumbered after
// a congruence object.
void geo_doc_add_object(GeometryDocument* doc, gobject* object);
// The default style's fields written into an object's flag words.
void geo_doc_apply_style(const GeometryDocument* doc, gobject* object);
// A new point with the default style (null when memory runs out).
gpoint* geo_doc_new_point(GeometryDocument* doc);
// A new polygon with the default style, not added (null when memory runs
// out).
gpolygon* geo_doc_new_polygon(GeometryDocument* doc);
// A new named point at p, added and appended to the display list; null
// when memory runs out.
gpoint* geo_doc_add_point_at(GeometryDocument* doc, const GeoPoint& p);
// The undo point every command sets before it changes the document.
void geo_doc_rebuild_lists(GeometryDocument* doc);
// Undo, or redo after an undo: one exchange with the last undo point.
void geo_doc_undo(GeometryDocument* doc);
// Low bytes of a 16-bit text up to its first 0 or 0xFFFF unit.
void geo_doc_set_background_path(GeometryDocument* doc, const uint16_t* text);
void geo_doc_set_view_window(GeometryDocument* doc, const NumRect& r);
NumRect geo_doc_get_view_window(const GeometryDocument* doc);
