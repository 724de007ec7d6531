#pragma once
// The end of every Geometry command: the view repainted from the document,
// blinking stopped, marks prepared and the bottom bar drawn once.
class GeoEditorState;
class GeometryDocument;

void geo_redraw(GeoEditorState* editor);
// Numbers the parallel and congruence marks before the objects are drawn.
void geo_redraw_prepare_marks(GeoEditorState* editor);
// Timer slot 9 stopped and erased; the blinking object drawn in its normal
// look; the blink flag cleared.
void geo_editor_stop_blink(GeoEditorState* editor);
// The bottom bar, unless it is being drawn already (the editor's guard).
void geo_editor_draw_bar(GeoEditorState* editor);
