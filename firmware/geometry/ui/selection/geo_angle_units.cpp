#include "firmware/geometry/ui/selection/geo_angle_units.h"

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/geo_globals.h"

namespace {
// The document keeps its angle unit in its first settings byte.
bool in_degrees() { return !geo_document || geo_document->settings_byte1 == 0; }
}  // namespace

BcdWork geo_angle_to_doc_unit(const BcdWork& radians) { return in_degrees() ? geo_num_rad_to_deg(radians) : radians; }

BcdWork geo_angle_from_doc_unit(const BcdWork& angle) {
  if (!in_degrees()) return angle;
  return geo_num_div_plain(geo_num_mul(angle, kGeoPi), kGeo180);
}
