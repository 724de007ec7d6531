#pragma once
// How a Geometry command that changed the figure shows it: on the editor
// that shows the document, never on another one.
class GeometryDocument;
class GeoEditorState;

namespace geo_model {
// The current editor state when it shows this document, else null.
GeoEditorState* geo_cmd_editor_of(GeometryDocument* doc);
// The selection mode derived again and the screen redrawn (the bottom bar
// under its guard); nothing when no editor shows the document.
void geo_cmd_refresh(GeometryDocument* doc);
}  // namespace geo_model
