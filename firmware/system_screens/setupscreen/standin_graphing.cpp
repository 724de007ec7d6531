// STAND-IN until graphing's picture files land: the view window of a
// picture.
#include "firmware/system_screens/setupscreen/setup_graphing.h"

int graph_view_window_from_picture(const uint16_t*) { return -1; }
