#pragma once
// STAND-INS for the condition items of the Spreadsheet ("@SC_CND",
// "@SG_CND", "@SG_CDX"; owner: the sheet's calculation and graph condition
// items). Each answers 64, as an item that cannot be stored. Delete this file and its
// .cpp when the owners land and put their readers and writers into the
// store table of sgraph_cond_store.cpp.
#include <cstdint>

int standin_sheet_calc_write(const uint8_t* cond);
int standin_sheet_graph_write(const uint8_t* conds);
// Owner: copying a regression formula into a graph function. Nothing is
// copied here (0: the screen stays).
int sgraph_copy_regression();
