/*
 * Keeps the single hook record, whose hook starts unset.
 */
#include "firmware/geometry/numerics/draw/geo_draw_services.h"

GeoDrawServices geo_draw_services = {nullptr};

int geo_draw_translucent() { return geo_draw_services.translucent ? geo_draw_services.translucent() : 0; }
