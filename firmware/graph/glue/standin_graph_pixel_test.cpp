// STAND-IN for the graph screen's pixel test until the graph drawing lands:
// there is no graph screen to read.
#include "firmware/graph/glue/graph_pixel_test.h"

int graph_pixel_test(int, int) { return -1; }
