// Stand-in (branch wt-gu1b owns the real workspace); see
// standin_geo_workspace.h.
#include "firmware/geometry/ui/screens/standin_geo_workspace.h"

#include <new>

#include "firmware/geometry/model/archive/docformat/geo_doc_format.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/messages/geo_messages.h"

// Without a document there is nothing to save, and no error is shown.
void geo_commit() {
  if (!geo_document) return;
  if (!geo_doc_save(geo_item_name)) geo_error_box(4);
}

void geo_workspace_open() {
  // The editor refers to the document, so it is freed first. Either allocation may fail and leave
  // its global null, which users of both have to check.
  delete geo_editor;
  geo_editor = nullptr;
  delete geo_document;
  geo_document = new (std::nothrow) GeometryDocument;
  geo_editor = new (std::nothrow) GeoEditorState(CPRect{0, 0, 383, 191});
}

void geo_workspace_close() {
  if (!geo_editor && !geo_document) return;
  if (geo_document) {
    // The lists are rebuilt before the save, which needs the document still alive.
    geo_doc_rebuild_lists(geo_document);
    geo_doc_save(geo_item_name);
  }
  delete geo_editor;
  geo_editor = nullptr;
  delete geo_document;
  // Cleared pointers make a second close return at once.
  geo_document = nullptr;
}
