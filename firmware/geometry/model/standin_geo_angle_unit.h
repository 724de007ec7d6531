#pragma once
// Stands in for the front end's conversion of an angle into the document's
// angle unit until the front end's settings land: the angle unchanged.
#include "firmware/number/kernel/bcd_records.h"

BcdWork geo_angle_to_doc_unit(const BcdWork& radians);
