#pragma once
// One document item as the Geometry application meets it: the bytes become
// item ITEM of "@GEOM" (type 212), a new document and editor state load it,
// and a save is tried. A load that fails must leave the item's bytes as
// they were; one that succeeds saves, and what it saved loads with the
// same objects and saves again. Shared by the fuzz harness and the model tests.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/archive/docformat/geo_doc_format.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "host/core/key_queue.h"
#include "tests/geometry/geo_test_items.h"

namespace geo_doc_roundtrip {

inline std::vector<uint8_t> item_bytes(const char* item) { return geo_test_item_bytes(item); }

inline void close_document() {
  delete geo_editor;
  geo_editor = nullptr;
  delete geo_document;
  geo_document = nullptr;
}

// EXIT, for the error box that refuses a damaged item's view window.
inline void press_exit() { key_post_matrix(4, 8, 0, 0); }

// The front end's steps: a new document, then an editor state that loads
// the item.
inline GeoDocLoadResult open_document(const char* item) {
  close_document();
  geo_document = new (std::nothrow) GeometryDocument;
  std::strncpy(geo_item_name, item, 8);
  geo_item_name[8] = 0;
  key_set_wait_hooks(press_exit, nullptr);
  geo_editor = new (std::nothrow) GeoEditorState(CPRect{0, 0, 383, 191});
  key_set_wait_hooks(nullptr, nullptr);
  key_flush();
  return geo_doc_last_load();
}

inline int32_t live_objects() {
  int32_t n = 0;
  gob_list& all = geo_document->store.all_objects;
  for (gobject* o = all.first(); o; o = all.next()) ++n;
  return n;
}

// The walks a loaded document meets: the plan and recomputation, a drag,
// a removal cascade, clearing the constraints. They must end whatever the
// document holds.
inline void walk_open_document() {
  GeoObjectStore& store = geo_document->store;
  geo_doc_update(&store);
  if (gobject* first = store.all_objects.first()) {
    geo_doc_prepare_drag(&store, first);
    geo_doc_update(&store);
  }
  if (gobject* first = store.all_objects.first()) geo_doc_mark_related(&store, first);
  geo_doc_update(&store);
  geo_doc_clear_constraints(&store);
  geo_doc_update(&store);
}

// False when the item was changed by a save after a failed load, or a
// saved document does not come back the same. With `walks`, the document
// the item's own bytes loaded also meets the walks once it is saved (a
// load fewer than holds() and walk() one after the other).
inline bool holds(const char* item, const uint8_t* data, size_t size, bool walks = false) {
  mm_create_folder(kGeoDocumentFolder, nullptr);
  if (size == 0 || !geo_test_put_item(item, std::vector<uint8_t>(data, data + size))) return true;
  const std::vector<uint8_t> bytes = item_bytes(item);
  const GeoDocLoadResult first = open_document(item);
  const int32_t objects = live_objects();
  const bool saved = geo_doc_save(item);
  bool ok = true;
  if (!first.loaded) {
    ok = !saved && item_bytes(item) == bytes;
  } else {
    if (walks) walk_open_document();
    // The view refits the window it is given, so a window may come back
    // rounded; the objects must all come back.
    ok = saved && open_document(item).loaded && live_objects() == objects && geo_doc_save(item);
  }
  close_document();
  return ok;
}

// The walks on the document the item loads (nothing when it does not load).
inline void walk(const char* item) {
  if (open_document(item).loaded) walk_open_document();
  close_document();
}

}  // namespace geo_doc_roundtrip
