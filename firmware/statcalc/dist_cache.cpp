/*
 * Holds the one shared flag, which starts out as not current.
 */
#include "firmware/statcalc/dist_cache.h"

uint32_t dist_cache_valid = 0;
