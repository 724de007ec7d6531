#pragma once
// Stand-in for the Geometry screen's set-up flag until the Geometry front
// end lands with its screen globals; that change deletes this file and
// switches its readers.
#include <cstdint>

// Nonzero once the Geometry screen's frame and bottom bar are set up: the
// view then shows its background picture 14 rows higher. Stays 0 here.
extern uint32_t geo_bar_shown;
