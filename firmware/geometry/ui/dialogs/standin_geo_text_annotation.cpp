// Stand-in (branch wt-gu3); see standin_geo_text_annotation.h.
#include "firmware/geometry/ui/dialogs/standin_geo_text_annotation.h"

gobject* geo_doc_add_text_annotation(GeometryDocument*, const GeoPoint&, const char*) { return nullptr; }
