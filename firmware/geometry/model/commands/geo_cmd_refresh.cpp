/*
 * Finds the editor that shows a document and redraws it after a change.
 */
#include "firmware/geometry/model/commands/geo_cmd_refresh.h"

#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/ui/geo_globals.h"

namespace geo_model {

GeoEditorState* geo_cmd_editor_of(GeometryDocument* doc) {
  return geo_editor && geo_editor->document == doc ? geo_editor : nullptr;
}

void geo_cmd_refresh(GeometryDocument* doc) {
  GeoEditorState* editor = geo_cmd_editor_of(doc);
  if (!editor) return;
  // The mode is derived before the redraw, so that the screen is drawn with the mode that fits the
  // changed selection.
  geo_editor_selection_mode(editor);
  geo_redraw(editor);
}
}  // namespace geo_model
