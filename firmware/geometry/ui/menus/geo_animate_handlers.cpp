// The Animate menu's handlers: adding animations and traces (the measured
// table starts again empty) and starting playback on the full-height view.
#include "firmware/geometry/model/commands/geo_anim_commands.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/menus/geo_handler_steps.h"
#include "firmware/geometry/ui/menus/geo_menu_handlers.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"

namespace {
// The columns measured for the old animations go with them.
constexpr uint32_t kAddSteps = kGeoStepClearStatus | kGeoStepEmptyTable | kGeoStepCommit;

void add(GeometryDocument* doc) { geo_model::geo_cmd_add_animation(doc, 0); }
void replace(GeometryDocument* doc) { geo_model::geo_cmd_add_animation(doc, 1); }

int32_t animate(int32_t repeat) {
  if (!geo_document || !geo_editor) return 1;
  geo_workspace_full_view();
  geo_status_clear();
  geo_model::geo_cmd_anim_go(geo_document, geo_editor, repeat);
  return 1;
}
}  // namespace

int32_t geo_cmd_add_animation() { return geo_handler_run(add, kAddSteps); }
int32_t geo_cmd_replace_animation() { return geo_handler_run(replace, kAddSteps); }

int32_t geo_cmd_add_trace() { return geo_handler_run(geo_model::geo_cmd_trace, kAddSteps); }

int32_t geo_cmd_animate_once() { return animate(0); }
int32_t geo_cmd_animate_repeat() { return animate(1); }
