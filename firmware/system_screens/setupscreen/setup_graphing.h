#pragma once
// What the SETUP screen needs of graphing: the functions' flag bits and the
// clean-up of the graph screen's state items (graph_funcs.h, gscr_state.h),
// and the view window of a picture.
#include <cstdint>

#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/state/gscr_state.h"

// Loads the view window stored in a picture file; -1 when it has none.
int graph_view_window_from_picture(const uint16_t* path);
