// Stand-in for the bottom bar of the Geometry screen until the front end
// lands with its frame and icons; that change deletes this file.
#include "firmware/geometry/model/editor/geo_redraw.h"

void geo_draw_bottom_bar() {}
