#pragma once
// Drawing the graphs of the table of functions to draw into the screen's
// drawing layer, one entry after the other: Y= graphs stepping the column,
// X= graphs stepping the row, parametric and polar graphs stepping T or
// theta, table plots stepping the rows of the value table. Results are 0
// or the stopping error of an evaluation; 4 when a point list or the point
// records are missing or full; 1 after a break in a table plot.
#include <cstdint>

#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/screen/graph_screen.h"

// One point of a graph being drawn, in the wide conversions' pixels: the
// out-of-area flag of the wide conversions and that of the strict ones.
struct GraphPointRec {
  int16_t column, row;
  int16_t wide;
  int16_t pen;  // the pen counter of a graph drawn with others
  int16_t strict;
};
static_assert(sizeof(GraphPointRec) == 10);
// Record 0 holds the point just computed, record 1 the previous one.
constexpr int kGraphRecCurrent = 0, kGraphRecPrevious = 1;

// The per-run block of point records ((graphs + 1) records) and back.
int graph_point_records_take(GraphScreen* screen, int graphs);
void graph_point_records_release(GraphScreen* screen);
GraphPointRec* graph_point_records(const GraphScreen* screen);

// The fixed empty expression: an entry that holds it is always joined with
// lines, even in the Plot draw type.
constexpr uint32_t kGraphEmptyExpression = 0xFFFFFFFFu;

int graph_draw_all(GraphScreen* screen);
int graph_draw_y(GraphScreen* screen, int index, int graph, int colour);
int graph_draw_x(GraphScreen* screen, int index, int graph, int colour);
int graph_draw_param(GraphScreen* screen, int index, int graph, int colour);
int graph_draw_table_plot(GraphScreen* screen, int index, int colour);
// From record `previous` to record 0, with the flags in the records' wide
// places; shades the columns (rows) of the step.
void graph_join_y_points(GraphScreen* screen, int previous, int index, int colour, int step);
void graph_join_x_points(GraphScreen* screen, int previous, int index, int colour, int step);
// Redraws piece `piece` (from 1) of an entry's recorded points into the
// layers only, without shading.
void graph_replay_points(GraphScreen* screen, int index, int piece, int colour);
// A function's name and relation, then its expression's tokens (the token
// starting with `highlight_code` in the highlight colour), in the medium
// font at the text cursor row (row choice 1) or 18 pixels lower.
void graph_draw_func_label(const char* label, const uint8_t* expression, int colour, int highlight_colour,
                           int row_choice, unsigned highlight_code);

// The inequality count at the start of an inequality graph.
void graph_ineq_count_next(GraphScreen* screen, const GraphFuncTableEntry* entry);
