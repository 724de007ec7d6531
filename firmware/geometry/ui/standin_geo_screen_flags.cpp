/*
 * Gives the bar flag, shared through its header, its storage, starting at 0.
 */
#include "firmware/geometry/ui/standin_geo_screen_flags.h"

uint32_t geo_bar_shown = 0;
