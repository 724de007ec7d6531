// The table's expression handles reloaded: a function item's text moves
// when main memory shifts, so every graph-screen command refreshes them
// before it evaluates.
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/select/graph_select.h"

void gscr_refresh_func_flags(GraphScreen* s) {
  GraphFuncTableEntry* t = graph_func_table(s);
  for (int k = 0; t && k < kGraphTableMax && t[k].style; ++k) graph_entry_find_text(&t[k]);
}
