// STAND-IN for the inequality and integral shading until it is in the
// tree: the drawers call these at every column or row, and nothing is
// shaded yet. Delete this file when the shading lands.
#include "firmware/graph/shade/graph_shade.h"

void graph_shade_ineq_column(GraphScreen*, int, int32_t, int32_t, uint32_t, int) {}
void graph_shade_ineq_row(GraphScreen*, int, int32_t, int32_t, uint32_t, int) {}
void graph_shade_integral_column(GraphScreen*, int, int32_t, int32_t, uint32_t, int) {}
