#pragma once
// Stand-in for the Geometry screen frame (bottom bar switch and the status
// line of a tool) until the frame lands with GU1A's view and frame change;
// that merge deletes this file and switches its callers.
#include <cstdint>

struct GeoToolState;

// Bottom of the drawing area at 163 (on) or 191 (0). Does nothing here.
void geo_view_set_bar(uint32_t on);
// The status line's title and icon for the tool. Does nothing here.
void geo_status_for_tool(const GeoToolState* state);
