#pragma once
// Preparing a graph screen: its PlotWindow from the stored view window, and
// the arrangement and readout bytes, sketch style and colour from the
// graph settings of the SETUP record.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"

// Fills the screen's PlotWindow from "VWIN" (which nonzero) or "VWINR",
// making a missing window from INITIAL first, and sets the reversal flags.
// A negative scale and a T step pointing away from Tmax are drawn mended
// and written back mended (when the mended value may be stored). 0; 4 when
// a missing window cannot be made (nothing copied); 69 for a window that
// cannot be drawn: a zero dot or pitch, equal ends, or ends too close for
// the 15 digits (twelve orders of magnitude below both ends).
int vwin_setup(GraphScreen* screen, int which);

// Readout and arrangement bytes, flag word (0), sketch style and colour,
// and the table view (1 each) from the SETUP record.
void graph_load_display_options(GraphScreen* screen);

// Screen arrangement: 0 one graph, 1 graph+graph, 2 graph to table, 3
// table+graph. Table and Recursion follow their own "Dual Screen" setting.
int graph_arrangement();

// The axes drawer's label mode from "Axes": 1 Off, 2 Scale, else 0.
int graph_label_mode();
