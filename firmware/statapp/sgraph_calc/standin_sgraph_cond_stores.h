#pragma once
// STAND-INS for the condition items of Picture Plot (owner: Picture Plot's
// condition items). Each answers 64, as an item that cannot be stored.
// Delete this file and its .cpp when the owner lands and put its readers
// and writers into the store table of sgraph_cond_store.cpp.
#include <cstdint>

int standin_pplot_calc_write(const uint8_t* cond);
int standin_pplot_graph_write(const uint8_t* conds);
// Owner: copying a regression formula into a graph function. Nothing is
// copied here (0: the screen stays).
int sgraph_copy_regression();
