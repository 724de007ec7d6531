#pragma once
// The object store of a Geometry document: every object, the display list
// and its undo copy, the recipe list, the undo status and the world
// transform that scale fixing applied. The store owns every object that
// ever entered it until it is destroyed: purging and clearing only take
// objects off the lists, so a kept recipe, the selection object or a trace
// never points at freed memory.
#include <cstdint>

#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/numerics/kernel/geo_transform.h"

class CPWriteFile;
class CPReadFile;
class NameGenerator;
class construction_list;
class transform_event_handler;

// Undo status of the store.
enum GeoUndoStatus : int32_t { kGeoUndoNone = 0, kGeoUndoPossible = 1, kGeoRedoPossible = 2 };

class GeoObjectStore {
 public:
  GeoObjectStore();
  GeoObjectStore(const GeoObjectStore&) = delete;
  GeoObjectStore& operator=(const GeoObjectStore&) = delete;
  // The clear step, then the recipes, the listener, the lists and every
  // object the store owns.
  ~GeoObjectStore();

  // Takes ownership of an object (null ignored; once per object).
  void adopt(gobject* object);
  bool owns(gobject* object) const { return owned_.contains(object); }
  // Every object of the lists is detached and the lists emptied; undo
  // status 0, undo word 1, scale constraints 0, transform changed 0.
  void clear();
  // Links cleared, then the all-objects list and the display list.
  void write(CPWriteFile& file);
  // Both lists (relations attach on the first); then the state of a store
  // just read: undo status 0, changed 1, error 0, new recipe list, undo
  // word 1, transform changed 1, scale constraints counted.
  void read(CPReadFile& file);
  // Replaces the transform listener (the old one is deleted).
  void set_listener(transform_event_handler* listener);

  int32_t undo_status = kGeoUndoNone;
  int32_t construction_error = 0;
  int32_t changed = 0;
  gob_list all_objects;
  gob_list display_list;
  gob_list saved_display_list;
  sorted_by_ce_type_gob_list construction_queue;
  construction_list* recipes = nullptr;
  int32_t undo_word = 1;
  int32_t saved_undo_word = 1;
  GeoTransform world_transform;
  int32_t transform_changed = 1;
  transform_event_handler* listener = nullptr;
  int32_t scale_constraints = 0;
  int32_t saved_scale_constraints = 0;
  NameGenerator* name_registry = nullptr;

 private:
  gob_list owned_;  // every object ever adopted, deleted with the store
};

// The store's undo point: removed objects purged (names given back to the
// registry), the rest committed; undo possible; saved copies of the undo
// word, scale constraints and display list; transform changed 0.
void geo_store_set_undo_point(GeoObjectStore* store);
// Pinned points and scale constraints of the live objects; the last pinned
// point found, or null.
gobject* geo_doc_count_scale_constraints(GeoObjectStore* store, int32_t* pinned, int32_t* constraints);
// The first length constraint scales the whole drawing so that it holds
// (about the one pinned point, else the origin); every call counts.
void geo_doc_fix_scale(GeoObjectStore* store, const BcdWork& wanted, const BcdWork& present);
// 0 when geo_doc_fix_scale (wanted, present) may go ahead: it scales
// nothing, or the listener's view can follow the scaling; else the code the
// view refuses its window with. Nothing changes.
uint16_t geo_doc_scale_refusal(GeoObjectStore* store, const BcdWork& wanted, const BcdWork& present);
