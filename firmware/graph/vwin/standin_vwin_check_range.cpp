// STAND-IN for the whole-window check of the zoom commands until they land:
// every window passes.
#include "firmware/graph/vwin/vwin.h"

int vwin_check_range(const uint8_t*) { return 0; }
