#pragma once
// The rule that flanks a screen title: two lines, blue over cyan.
#include <cstdint>

// Work-area coordinates: the blue line at `y`, the cyan one under it, from
// x1 to x2 (inclusive).
void disp_draw_title_rule(int32_t y, int32_t x1, int32_t x2);
