// Stand-in for the Geometry screen frame; see the header.
#include "firmware/geometry/ui/workspace/standin_geo_frame.h"

void geo_view_set_bar(uint32_t on) { (void)on; }
void geo_status_for_tool(const GeoToolState* state) { (void)state; }
