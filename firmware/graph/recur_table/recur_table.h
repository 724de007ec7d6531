#pragma once
// The graphs drawn from the Recursion table: their entries in the table of
// functions to draw, the two table columns of each graph when several
// share one value table, and whether the trace runs in the Recursion mode.
#include <cstdint>

#include "firmware/graph/eval/graph_func_table.h"

// The matrix code of the Recursion table.
constexpr uint8_t kRecurTableMatrix = 36;

// One entry for each selected sequence a, b, c in that order, then the
// table's end; `mode` picks the column group and the variable classes.
void gscr_recur_func_table(GraphScreen* screen, GraphFuncTableEntry* block, int mode);
// The two table columns of graph k (from 1) by the layout flags.
void gscr_cell_position(int k, uint32_t flags, int* first, int* second);
// 1 in the Recursion application, and in a program whose graph mode
// (GRPMODE) is a sequence mode; else 0.
int gscr_recur_trace_mode();
