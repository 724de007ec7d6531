/*
 * Defines the current tool and the repaint switch, initially zero.
 */
#include "firmware/geometry/ui/frame/standin_geo_tool_state.h"

GeoToolState geo_tool;
uint32_t geo_host_repaint = 0;
