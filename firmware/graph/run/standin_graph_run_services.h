#pragma once
// STAND-IN for graph-screen services whose owners are not in the tree.
// Each names its owner; delete it with this file when the owner lands and
// switch the callers.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"

// Owner: the picture memories of the graph screen (G-Solv and picture
// memory issue). Recalls picture n (1..20) or the background file; here no
// background is recalled (the error of a missing picture, 1).
int gscr_pict_recall(int setting);
// Owner: the kept coordinate points (same issue): redraws them; nothing here.
int gscr_redraw_kept_points(GraphScreen* screen, int labels);
// Owner: the SETUP screen of an application folder (picture-background
// setting issue): 1 when a setting changed; here 0.
int pict_background_setting(const char* folder);
