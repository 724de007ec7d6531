#pragma once
// The table of program graphs: the graphs that the graph commands of
// calculation lines and programs keep in the "COM" items of "@APLWORK",
// put into a table of functions to draw for the drawing run in Program.
#include "firmware/graph/eval/graph_func_table.h"

// Fills `block` (31 slots) with program graphs k = 1..30, in slot order
// ("COM" + k, slot_order 1) or ring order (k = 1 the newest, 0); skips
// every k without an item, with a type word of 0 or a text that does not
// end inside its item; ends the table after the last entry. The number of
// entries.
int graph_prog_func_table(GraphFuncTableEntry* block, int slot_order);
