#pragma once
// Stand-in for the text annotations of the annotations work (branch
// wt-gu3) and the cursor position of the workspace (branch wt-gu1b); the
// change that merges them deletes this file and switches its callers.
#include "firmware/geometry/numerics/kernel/geo_point.h"

class GeometryDocument;
class gobject;

// A text annotation with `text` at the world point, added to the
// document; null when none could be made (always, until annotations land).
gobject* geo_doc_add_text_annotation(GeometryDocument* doc, const GeoPoint& at, const char* text);
// The cursor's pixel position in the drawing area.
struct GeoCursorPixel {
  int16_t x, y;
};
extern GeoCursorPixel geo_cursor_px;
