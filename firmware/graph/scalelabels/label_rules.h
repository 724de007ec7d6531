#pragma once
// The bounds shared by the label drawers and the end-label scans.
#include <cstdint>

namespace graph_labels {
// SETUP byte 30 ("Label") on and not the Recursion application.
bool collision_test();
// A label of centre p and half width h inside its graph by the screen flags.
bool x_in_bounds(int32_t p, int32_t h, uint32_t flags);
// 195 for a split screen's right graph, else 3.
int32_t y_left_margin(uint32_t flags);
// The band y - 5 .. y + 5 strictly contains the axis row.
bool band_holds_axis(int32_t y, int32_t axis_row);
}  // namespace graph_labels
