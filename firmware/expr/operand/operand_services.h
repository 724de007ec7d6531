#pragma once
// What the operand handlers of this folder ask of other subsystems: the
// zoom factors of the graph screen (vwin_zoom_factor_read).
#include "firmware/graph/vwin/vwin.h"
