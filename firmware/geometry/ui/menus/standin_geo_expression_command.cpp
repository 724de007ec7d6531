// Stand-in for the model's Expression command; see the header.
#include "firmware/geometry/ui/menus/standin_geo_expression_command.h"

namespace geo_model {
bool geo_cmd_expression(GeometryDocument* doc, int32_t x, int32_t y) {
  (void)doc, (void)x, (void)y;
  return false;
}
}  // namespace geo_model
