/*
 * Converts angles at the border between figure and user, asking for the document's unit on each
 * call so that a changed setting takes effect at once.
 */
#include "firmware/geometry/ui/selection/geo_angle_units.h"

#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/frame/geo_units.h"
#include "firmware/geometry/ui/geo_globals.h"

namespace {
bool in_degrees() { return geo_doc_angle_unit(geo_document) == 0; }
}  // namespace

BcdWork geo_angle_to_doc_unit(const BcdWork& radians) { return in_degrees() ? geo_num_rad_to_deg(radians) : radians; }

BcdWork geo_angle_from_doc_unit(const BcdWork& angle) {
  if (!in_degrees()) return angle;
  // Multiplied before dividing: 90 becomes 90 times pi, then over 180 about 1.5708.
  return geo_num_div_plain(geo_num_mul(angle, kGeoPi), kGeo180);
}
