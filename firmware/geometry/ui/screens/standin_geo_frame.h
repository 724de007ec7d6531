#pragma once
// Stand-in for the Geometry screen frame of the view-window and bottom-bar
// work (branch wt-gu1a): the exit sequence of sub-screens and the switch of
// the bottom bar. The change that merges that work deletes this file and
// switches its callers to the frame's own header.
#include <cstdint>

// The drawing repainted from the document and the bottom bar drawn.
void geo_screen_restore();
// geo_bar_shown := on; the view's pixel rectangle ends at 163 (on) or 191.
void geo_view_set_bar(int32_t on);
