// Stand-in (branches wt-gu3 and wt-gu1b); see standin_geo_text_annotation.h.
#include "firmware/geometry/ui/dialogs/standin_geo_text_annotation.h"

GeoCursorPixel geo_cursor_px = {192, 96};

gobject* geo_doc_add_text_annotation(GeometryDocument*, const GeoPoint&, const char*) { return nullptr; }
