#pragma once
// The Geometry application's workspace: its one document, its editor state
// and the name of the "@GEOM" item they are loaded from and saved to, and
// the screen's tool state. Only the workspace (ui/workspace/) makes and
// frees the document and the editor; every part of the model reads them.
#include <cstdint>

#include "firmware/geometry/ui/workspace/geo_tool_state.h"

class GeometryDocument;
class GeoEditorState;
class gobject;

extern GeometryDocument* geo_document;
extern GeoEditorState* geo_editor;
// At most 8 bytes and a terminator.
extern char geo_item_name[9];
// Nonzero: a redraw also asks the host to repaint the whole screen.
extern uint32_t geo_host_repaint;
// The cursor's pixel position in the drawing area.
extern GeoPixelPos geo_cursor_px;
// The current tool.
extern GeoToolState geo_tool;
// The expression being typed while the tool is expression entry, or null.
extern gobject* geo_entry_expression;

// Trace entries of the current document that are live and whose traced
// object is live; 0 without a document.
int geo_trace_count();
