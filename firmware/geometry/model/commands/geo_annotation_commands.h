#pragma once
// The document side of the commands that make annotations: texts,
// expressions, measurements of the current selection and attached angles.
// Each takes an undo point first, applies the document's default style and
// adds what it makes to the display list.
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_point.h"

class GeometryDocument;
class gannotation;
class gexpression;
class gmeasurement;

// A text at the world point (no name); null when memory runs out.
gannotation* geo_doc_add_text(GeometryDocument* doc, const GeoPoint& at, const char* text);
// A named expression labelled "EXPR=" at the world point.
gexpression* geo_doc_add_expression(GeometryDocument* doc, const GeoPoint& at);
// A measurement of the current selection at the world point with the
// attachment kind (0 none, 1 angle mark, 2 angle label): named when the
// selection shows a value or a position and the attachment wants a name,
// its label text empty. Null without a selection.
gmeasurement* geo_doc_add_measurement(GeometryDocument* doc, const GeoPoint& at, int32_t attachment_kind);
// An angle measurement of the selection (its kind set to Angle) at the
// origin in the variant (1 mark, 2 label).
gmeasurement* geo_doc_new_attached_angle(GeometryDocument* doc, int32_t variant);
// Another angle mark of the document measuring the same two objects (either
// order) whose side is `side`; null without one.
gmeasurement* geo_doc_find_attachment_clash(GeometryDocument* doc, gmeasurement* mark, uint32_t side);

namespace geo_model {
// An expression at the pixel of the editor's view, made the only selected
// object; false when nothing was made.
bool geo_cmd_expression(GeometryDocument* doc, int32_t px, int32_t py);
}  // namespace geo_model
