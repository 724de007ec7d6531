#pragma once
// Stands in for the parameter block of the Geometry objects until the
// object model is built: its kind word, then its three numbers. The object
// model's own record replaces this file.
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

struct GeoParams3 {
  uint32_t kind;
  BcdWork numbers[3];
};
