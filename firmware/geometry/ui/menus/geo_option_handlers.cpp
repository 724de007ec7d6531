// The Option and Properties menus' handlers: expressions, constraints,
// showing and hiding, and the drawing order.
#include "firmware/geometry/model/commands/geo_annotation_commands.h"
#include "firmware/geometry/model/commands/geo_doc_commands.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/menus/geo_handler_steps.h"
#include "firmware/geometry/ui/menus/geo_menu_handlers.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "host/core/key_queue.h"
#include "registry/key_codes.h"

namespace {
// The control code that tells the key loop an expression waits for its
// text, queued as a control code.
constexpr uint32_t kPushControlCode = 2;

// Sets or clears `bits` of flag word 1 of every live object.
void flag_every_object(uint16_t bits, bool on) {
  gob_list& all = geo_document->store.all_objects;
  for (gobject* o = all.first(); o; o = all.next())
    o->flags1 = static_cast<uint16_t>(on ? o->flags1 | bits : o->flags1 & ~bits);
}

int32_t restack(int32_t front) {
  if (!geo_document || !geo_document->selection) return 1;
  geo_status_clear();
  geo_model::geo_cmd_restack(geo_document, front);
  geo_workspace_redraw();
  return 1;
}
}  // namespace

int32_t geo_cmd_expression() {
  GeoToolState tool = geo_tool;
  geo_tool_reset(&tool, kGeoResetToSelect);
  geo_host_repaint = 0;
  if (geo_document) geo_model::geo_cmd_expression(geo_document, geo_cursor_px.x, geo_cursor_px.y);
  geo_commit();
  // The queue's lock decides; a full queue drops the code.
  key_push_code(KEY_VARS, kPushControlCode);
  geo_tool = tool;
  geo_tool.flag = 1;
  return 1;
}

int32_t geo_cmd_clear_constraints() { return geo_handler_run(geo_model::geo_cmd_clear_constraints, kGeoStepCommit); }

int32_t geo_cmd_show_all() {
  if (!geo_document) return 1;
  geo_status_clear();
  geo_doc_rebuild_lists(geo_document);
  flag_every_object(gflag1::kVisible, true);
  geo_workspace_redraw();
  geo_commit();
  return 1;
}

int32_t geo_cmd_hide() {
  if (!geo_document) return 1;
  geo_status_clear();
  geo_model::geo_cmd_hide(geo_document);
  flag_every_object(gflag1::kSelected, false);
  geo_document->after_load();
  if (geo_editor) geo_editor_selection_mode(geo_editor);
  geo_workspace_redraw();
  geo_commit();
  return 1;
}

int32_t geo_cmd_to_front() { return restack(1); }
int32_t geo_cmd_to_back() { return restack(0); }

int32_t geo_cmd_all_text() {
  return geo_handler_run(geo_model::geo_cmd_texts_to_front, kGeoStepClearStatus | kGeoStepRedraw);
}
