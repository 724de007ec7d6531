// STAND-IN for the DRAW routines of the test graphs: nothing is drawn and
// the graph screen answers 0 at once. Delete this file when the
// distribution graph screen lands, and call its DRAW routines instead.
#include "firmware/statapp/tests/stat_test_body.h"

int stat_test_draw(uint32_t, void*, int, int) { return 0; }
