/*
 * Defines the state the Geometry workspace shares; the pointers start null, so trace counting
 * checks for a document first.
 */
#include "firmware/geometry/ui/geo_globals.h"

#include "firmware/geometry/model/document/geometry_document.h"

GeometryDocument* geo_document = nullptr;
GeoEditorState* geo_editor = nullptr;
char geo_item_name[9] = {};
uint32_t geo_host_repaint = 0;
GeoPixelPos geo_cursor_px{0, 0};
GeoToolState geo_tool;
gobject* geo_entry_expression = nullptr;

int geo_trace_count() { return geo_document ? geo_document->animations.trace_count() : 0; }
