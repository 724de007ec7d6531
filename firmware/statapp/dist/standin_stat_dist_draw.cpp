// STAND-IN for the DRAW routines of the distribution graphs: nothing is
// drawn and the graph screen answers 0 at once. Delete this file when the
// distribution graph screen lands, and call its DRAW routines instead.
#include "firmware/statapp/dist/stat_dist_body.h"

int stat_dist_draw(uint32_t, void*, int) { return 0; }
