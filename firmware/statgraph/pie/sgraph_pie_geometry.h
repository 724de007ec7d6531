#pragma once
// The Pie chart's angles and pixels, all in degrees with the number
// library's sine and cosine (the user's angle setting never applies).
#include <cstdint>
#include <vector>

#include "firmware/number/stored/bcd_real.h"

struct PiePoint {
  int32_t column, row;
};

// The nearest integer of a real (a half rounds up); 0 for an error value.
int32_t sgraph_pie_round(const BcdReal& x);
// The angle after a running sum of percentages: sum x 360 / 100, tidied.
BcdReal sgraph_pie_angle(const BcdReal& percent_sum);
// The point at `distance` pixels from the centre at the angle.
PiePoint sgraph_pie_point(const BcdReal& angle, int32_t distance);
// The sector's polygon: the centre, the arc from start every 5 degrees,
// the end point when the last step falls short of it, the centre again.
std::vector<PiePoint> sgraph_pie_polygon(const BcdReal& start, const BcdReal& end);
