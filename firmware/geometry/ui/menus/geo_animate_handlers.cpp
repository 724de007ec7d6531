// The Animate menu's handlers: adding animations and traces (the measured
// table starts again empty) and starting playback on the full-height view.
#include "firmware/geometry/model/commands/geo_anim_commands.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/menus/geo_menu_handlers.h"
#include "firmware/geometry/ui/standin_geo_screen_flags.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "firmware/geometry/ui/workspace/standin_geo_frame.h"
#include "host/core/host_message.h"

namespace {
// Columns measured for the old animations no longer fit.
void empty_table() {
  if (geo_editor) geo_table_clear(geo_editor->table);
}

int32_t add_animation(int32_t replace) {
  if (!geo_document) return 1;
  geo_status_clear();
  geo_model::geo_cmd_add_animation(geo_document, replace);
  empty_table();
  geo_commit();
  return 1;
}

int32_t animate(int32_t repeat) {
  if (!geo_document || !geo_editor) return 1;
  geo_bar_shown = 0;
  geo_view_set_bar(0);
  geo_workspace_redraw();
  if (geo_host_repaint) host_send_message(HM_REPAINT);
  geo_status_clear();
  geo_model::geo_cmd_anim_go(geo_document, geo_editor, repeat);
  return 1;
}
}  // namespace

int32_t geo_cmd_add_animation() { return add_animation(0); }
int32_t geo_cmd_replace_animation() { return add_animation(1); }

int32_t geo_cmd_add_trace() {
  if (!geo_document) return 1;
  geo_status_clear();
  geo_model::geo_cmd_trace(geo_document);
  empty_table();
  geo_commit();
  return 1;
}

int32_t geo_cmd_animate_once() { return animate(0); }
int32_t geo_cmd_animate_repeat() { return animate(1); }
