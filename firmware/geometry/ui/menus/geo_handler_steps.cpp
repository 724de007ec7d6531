/*
 * Runs a model command among optional steps picked by bits. Their order is fixed: redrawing and
 * saving come after the command and the table clearing, so both see the result.
 */
#include "firmware/geometry/ui/menus/geo_handler_steps.h"

#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"

int32_t geo_handler_run(void (*command)(GeometryDocument*), uint32_t steps) {
  if (!geo_document) return 1;
  if (steps & kGeoStepClearStatus) geo_status_clear();
  command(geo_document);
  if ((steps & kGeoStepEmptyTable) && geo_editor) geo_table_clear(geo_editor->table);
  if (steps & kGeoStepRedraw) geo_workspace_redraw();
  if (steps & kGeoStepCommit) geo_commit();
  return 1;
}
