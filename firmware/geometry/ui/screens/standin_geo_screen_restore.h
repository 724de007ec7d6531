#pragma once
// Stand-in for the exit sequence of Geometry sub-screens, which the screen
// frame of the view-window and bottom-bar work (branch wt-gu1a) owns. The
// change that merges that work deletes this file and switches its callers
// to the frame's own header.

// The drawing repainted from the document and the bottom bar drawn.
void geo_screen_restore();
