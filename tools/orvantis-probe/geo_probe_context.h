#pragma once
// The one drawing context `ctx` of `orvantis-probe geo`, shared by the
// calls of every calls_geo_*.cpp that draw.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "tools/orvantis-probe/geo_calls.h"

// Set up on first use as the Geometry front end does it.
GeoDrawContext& geo_probe_context();
// What `ctx_set translucent` made the editor answer (fills translucent).
extern int geo_probe_translucent;
// Takes the word `ctx`; false when the next argument is something else.
bool geo_probe_ctx_arg(GeoArgs& a);
// A list of exactly `count` integers.
bool geo_probe_ints(GeoArgs& a, size_t count, std::vector<int32_t>& out);
