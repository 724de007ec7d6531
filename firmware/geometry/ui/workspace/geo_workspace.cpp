// Making, saving and freeing the Geometry workspace. Only this file news and
// deletes the document and the editor state, so no handler keeps either
// across a key wait.
#include "firmware/geometry/ui/workspace/geo_workspace.h"

#include <new>

#include "firmware/geometry/model/animation/geo_anim_playback.h"
#include "firmware/geometry/model/archive/docformat/geo_doc_format.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/ui/frame/geo_frame.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "host/core/host_message.h"
#include "registry/error_codes.h"

namespace {
// The editor's running work stops: playback and the blinking object.
void cancel_editor(GeoEditorState* editor) {
  if (editor->document) geo_anim_stop(editor->document, editor);
  if (editor->blink_timer_running) geo_editor_stop_blink(editor);
}

void free_workspace() {
  delete geo_editor;
  geo_editor = nullptr;
  delete geo_document;
  geo_document = nullptr;
}

// geo_item_name copied whole characters at a time, always terminated.
void copy_item_name(char (&name)[sizeof geo_item_name]) {
  str_copy_n(static_cast<int>(sizeof name), name, geo_item_name);
  name[sizeof name - 1] = 0;
}
}  // namespace

void geo_workspace_open() {
  free_workspace();
  geo_document = new (std::nothrow) GeometryDocument;
  // The editor state takes geo_document as its document and loads the item.
  geo_editor = new (std::nothrow) GeoEditorState(CPRect{0, 0, kGeoDrawingRight, kGeoDrawingBottom});
}

void geo_workspace_close() {
  if (geo_editor) {
    geo_status_clear();
    cancel_editor(geo_editor);
  }
  if (!geo_editor && !geo_document) return;
  if (geo_document) geo_doc_rebuild_lists(geo_document);
  char name[sizeof geo_item_name];
  copy_item_name(name);
  // A refused item (its load failed) is left as it is, and the user is
  // told that the document shown is not kept; other failures are not
  // reported here.
  if (!geo_doc_save(name))
    if (const int32_t refusal = geo_doc_save_refusal(name)) geo_error_box(static_cast<uint16_t>(refusal));
  free_workspace();
}

void geo_commit() {
  if (!geo_editor || !geo_editor->document) return;  // nothing to save
  char name[sizeof geo_item_name];
  copy_item_name(name);
  int32_t error = 0;
  if (geo_doc_save(name, &error)) return;
  const int32_t refusal = geo_doc_save_refusal(name);
  geo_error_box(static_cast<uint16_t>(refusal ? refusal : ERR_MEMORY));
}

void geo_status_clear() { geo_status_title("", 0); }

void geo_set_pick_filter(uint32_t mask) {
  if (geo_document) geo_document->selector_mask = mask;
}

void geo_workspace_redraw() {
  if (geo_editor) geo_redraw(geo_editor);
}

void geo_workspace_full_view() {
  geo_bar_shown = 0;
  geo_view_set_bar(0);
  geo_workspace_redraw();
  if (geo_host_repaint) host_send_message(HM_REPAINT);
}
