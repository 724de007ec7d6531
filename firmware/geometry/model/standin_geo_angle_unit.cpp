/*
 * Hands an angle in radians back without converting it.
 */
#include "firmware/geometry/model/standin_geo_angle_unit.h"

BcdWork geo_angle_to_doc_unit(const BcdWork& radians) { return radians; }
