#pragma once
// The alpha mix of the shape and bitmap drawers.
#include <cstdint>

// `percent` of `under` shows through `colour`: 0 or less gives the colour,
// 100 or more the pixel underneath; each channel mixed with integer division.
uint16_t disp_blend(uint16_t under, uint16_t colour, int32_t percent);
