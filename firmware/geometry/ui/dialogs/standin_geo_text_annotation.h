#pragma once
// Stand-in for the text annotations of the annotations work (branch
// wt-gu3); the change that merges it deletes this file and switches its
// caller to the annotation class.
#include "firmware/geometry/numerics/kernel/geo_point.h"

class GeometryDocument;
class gobject;

// A text annotation with `text` at the world point, added to the
// document; null when none could be made (always, until annotations land).
gobject* geo_doc_add_text_annotation(GeometryDocument* doc, const GeoPoint& at, const char* text);
