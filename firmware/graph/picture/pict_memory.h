#pragma once
// The picture memories of the graph screens: the graph screen stored as
// picture n (1..20) in "\\fls0\Pict", and a picture recalled as the
// screen's background.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"

// The "Store In" (codes 30260 and 31085) or "Recall From" (others) popup:
// asks for 1..20 again after "Out of Domain"; a failure is shown. Nothing
// on a half-width graph.
void gscr_pict_store_recall(uint32_t code, GraphScreen* screen);
// 0, 16 for n outside 1..20, or the save's error code.
int gscr_pict_store(int n, GraphScreen* screen);
// Picture n (1..20), any other n the background file (only inside the
// storage memory): 0, 43 for a file that does not read as a picture, or
// 72 ("No File") when there is no such file.
int gscr_pict_recall(int n);
