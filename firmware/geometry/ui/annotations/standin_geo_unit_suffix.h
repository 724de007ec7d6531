#pragma once
// Stands in for the screen frame's unit suffixes (wt-gu1a, the Geometry
// screen frame, status line and units) until they land; that change deletes
// this file and switches its callers to the real geo_unit_suffix.
#include <cstdint>

// Appends to `text` the unit of measurement kind `kind`; appends nothing
// here.
void geo_unit_suffix(int32_t kind, char* text);
