#pragma once
// What the SETUP screen needs of graphing: the functions' flag bits and the
// clean-up of the graph screen's state items (graph_funcs.h, gscr_state.h),
// and the view window of a picture (graph_picture.h).
#include <cstdint>

#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
