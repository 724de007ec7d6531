// The Transform menu's handlers: each asks for the pick the transformation
// needs (axis, vector or centre) and saves.
#include "firmware/geometry/ui/menus/geo_menu_handlers.h"
#include "firmware/geometry/ui/menus/geo_pick_prompt.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"

namespace {
int32_t ask_pick(uint16_t command) {
  geo_pick_prompt(command);
  geo_commit();
  return 1;
}
}  // namespace

int32_t geo_cmd_reflection() { return ask_pick(40); }
int32_t geo_cmd_translate_by_vector() { return ask_pick(42); }
// Also Symmetry's handler.
int32_t geo_cmd_rotation() { return ask_pick(43); }
int32_t geo_cmd_dilation() { return ask_pick(44); }
