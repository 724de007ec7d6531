#pragma once
// Objects of the Geometry numerics that `orvantis-probe geo` keeps under a
// name and passes between calls as `@NAME`.
#include "firmware/geometry/numerics/graph/pixel_path_cache.h"
#include "tools/orvantis-probe/geo_calls.h"

// A pixel path cache kept by `C=pixcache_new`.
struct GeoProbeCache : GeoProbeObject {
  PixelPathCache cache;
};

// Takes `@C`, a kept cache; false for anything else.
bool geo_probe_cache_arg(GeoArgs& a, PixelPathCache*& out);
