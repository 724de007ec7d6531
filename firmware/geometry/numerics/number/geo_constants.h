#pragma once
// The Geometry code's number constants (kGeoZeroTolerance, kGeoPi, ...), as
// working-form records with four guard digits. The table is written by
// tools/geometry/geo_constants.py and committed; a test checks it is current.
#include "firmware/number/kernel/bcd_records.h"

#include "firmware/geometry/numerics/number/geo_constants.inc"
