#pragma once
// The animation commands of the Geometry menus on a document: adding an
// animation from the selection, tracing the selected points, and starting
// playback, each refusing with its message box.
#include <cstdint>

class GeometryDocument;
class GeoEditorState;

namespace geo_model {
// The selection's animation added (replace 1: instead of every present
// one). Refused: no animation from the selection, ten animations already
// ("Too Many"), or one the construction cannot hold ("Cannot Add", the
// animation removed again).
void geo_cmd_add_animation(GeometryDocument* doc, int32_t replace);
// Every trace replaced by one per selected point; an eleventh point shows
// "Too Many" and leaves no trace; no point shows "First select".
void geo_cmd_trace(GeometryDocument* doc);
// Playback in the mode (0 once, 1 repeat) after an undo point and with
// nothing selected; no animation shows "First configure", a range of
// zero length the firmware's error box 28. geo_anim_go's result.
int32_t geo_cmd_anim_go(GeometryDocument* doc, GeoEditorState* editor, int32_t mode);
}  // namespace geo_model
