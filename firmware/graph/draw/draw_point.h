#pragma once
// The points of Y- and X-based graphs: the function at the column (row),
// converted with the wide and the strict conversions.
#include "firmware/graph/draw/draw_internal.h"

// Column `column` of a Y-based graph (row `row` of an X-based one) into *p:
// 0, or the stopping code of the evaluation. Points outside the entry's
// own range and undefined values are flagged 0x1000 (0x2000).
int graph_y_point(GraphDrawing* d, int32_t column, GraphPointRec* p);
int graph_x_point(GraphDrawing* d, int32_t row, GraphPointRec* p);
