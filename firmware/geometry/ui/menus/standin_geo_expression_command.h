#pragma once
// Stand-in for the model's Expression command until the expression
// annotations land (GU3's change, which builds the command into
// model/commands/); that merge deletes this file and switches its caller.
#include <cstdint>

class GeometryDocument;

namespace geo_model {
// A new expression at the pixel position of the drawing area, selected;
// whether it was made. Makes nothing here.
bool geo_cmd_expression(GeometryDocument* doc, int32_t x, int32_t y);
}  // namespace geo_model
