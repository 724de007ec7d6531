// Loading the document of the current item name into the editor state.
#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/archive/cp_item_name.h"
#include "firmware/geometry/model/archive/docformat/geo_doc_format.h"
#include "firmware/geometry/model/archive/docformat/geo_doc_guard.h"
#include "firmware/geometry/model/document/geo_tangent_sides.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"

namespace {
GeoDocLoadResult g_last;

// The document read becomes the editor's and the current one; the one it
// replaces is destroyed once the new one is in place.
void install(GeoEditorState* editor, GeometryDocument* doc) {
  GeometryDocument* old = editor->document;
  editor->document = doc;
  geo_document = doc;
  geo_doc_record_tangent_sides(&doc->store);
  geo_editor_build_view(editor);
  doc->after_load();
  geo_editor_selection_mode(editor);
  if (old && old != doc) {
    old->store.set_listener(nullptr);
    delete old;
  }
}
}  // namespace

GeoDocLoadResult geo_doc_read_root(CPReadFile& file, GeoEditorState* editor) {
  GeoDocLoadResult result;
  if (kern_ready_word != 1) sbar_busy_show();
  file.factory().add(new (std::nothrow) GeometryModuleFactory);
  CPSequenceableObject* root = nullptr;
  if (file.file_system() && !file.error() && file.file_system()->exists()) root = file.read_object();
  result.error = file.error();
  if (root && root->archive_tag() != kGeoDocumentTag) {
    // Only the module factory was asked for the root: nothing else is made.
    delete root;
    root = nullptr;
  }
  if (!root) {
    // An item that holds no document is damaged, even when every read
    // succeeded (a null root reference): it must not be saved over.
    if (!result.error) result.error = kCPErrorReadPastEnd;
    geo_editor_build_view(editor);
    return result;
  }
  install(editor, static_cast<GeometryDocument*>(root));
  result.installed = true;
  result.loaded = result.error == 0;
  return result;
}

GeoDocLoadResult geo_doc_load(GeoEditorState* editor) {
  char name[9];
  cp_item_name_copy(name, geo_item_name);
  GeoDocLoadResult result;
  {
    CPReadMainMemFile file(name);
    if (file.file_system() && file.file_system()->exists()) {
      result = geo_doc_read_root(file, editor);
      geo_doc_guard_note_load(name, result.error);
    } else {
      geo_doc_guard_note_missing(name);
    }
  }
  g_last = result;
  return result;
}

const GeoDocLoadResult& geo_doc_last_load() { return g_last; }
