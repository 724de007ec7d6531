#pragma once
// The automatic view window of one Bar graph from its Data1-Data3 lists.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// `extended` is the Bar graph's 84-byte extended record (byte 1 direction,
// words at 2, 4, 6 the data lists, 0 none). Vertical bars get the category
// axis 1.475..10.925 in X, horizontal ones 0.44..4.16 in Y; the value range
// runs from the smallest value (and 0) less a margin of 10 % (12 %
// horizontal) of the range to the largest value (and 0). 0, or the first
// failure of reading a list's extremes.
int sgraph_bar_auto_window(const uint8_t* extended, BcdReal* xmin, BcdReal* xmax, BcdReal* ymin, BcdReal* ymax);
