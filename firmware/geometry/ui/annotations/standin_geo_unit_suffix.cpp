/*
 * Leaves the caller's suffix text unchanged for every kind.
 */
#include "firmware/geometry/ui/annotations/standin_geo_unit_suffix.h"

void geo_unit_suffix(int32_t, char*) {}
