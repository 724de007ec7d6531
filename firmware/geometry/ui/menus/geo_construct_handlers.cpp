// The Construct menu's handlers: each runs the model's construction on the
// current selection, redraws when something was made and saves.
#include "firmware/geometry/model/commands/geo_cmd_box.h"
#include "firmware/geometry/model/commands/geo_doc_commands.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/menus/geo_handler_steps.h"
#include "firmware/geometry/ui/menus/geo_menu_handlers.h"
#include "firmware/geometry/ui/menus/geo_pick_prompt.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "registry/geometry_message_ids.h"

namespace {
// The box's lines: "First select" / "a line and point." between blank lines.
constexpr int32_t kLineAndPointLines = 4;

int32_t construct(bool (*command)(GeometryDocument*)) {
  if (!geo_document) return 1;
  if (command(geo_document)) geo_workspace_redraw();
  geo_commit();
  return 1;
}

int32_t line_at_angle(const BcdWork& angle) {
  if (!geo_document) return 1;
  if (geo_model::geo_cmd_line_at_angle(geo_document, angle))
    geo_workspace_redraw();
  else
    geo_model::geo_cmd_box(GEO_MSG_LINE_AND_POINT_BOX, kLineAndPointLines);
  geo_commit();
  return 1;
}
}  // namespace

int32_t geo_cmd_perp_bisector() { return construct(geo_model::geo_cmd_perp_bisector); }
int32_t geo_cmd_midpoint() { return construct(geo_model::geo_cmd_midpoint); }
int32_t geo_cmd_intersection() { return construct(geo_model::geo_cmd_intersection); }
int32_t geo_cmd_angle_bisector() { return construct(geo_model::geo_cmd_angle_bisector); }

int32_t geo_cmd_perpendicular() { return line_at_angle(kGeoHalfPi); }
int32_t geo_cmd_parallel() { return line_at_angle(geo_num_zero()); }

// No redraw here: the angle marks are placed next.
int32_t geo_cmd_attached_angle() { return geo_handler_run(geo_model::geo_cmd_attached_angle, kGeoStepCommit); }

// The tangent is drawn once a curve is picked; nothing is saved yet.
int32_t geo_cmd_tangent() {
  geo_pick_prompt(36);
  return 1;
}
