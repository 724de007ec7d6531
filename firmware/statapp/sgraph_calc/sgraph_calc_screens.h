#pragma once
// The statistics calculation screens: the list editor's calculations on
// the lists of "C_CND", and the graph screen's calculations on the data of
// a chosen graph, with the scrolling result screen and, from the graph
// screen, the regression graph drawn into slot 0. Also the stores of the
// chosen lists and of the graph records in the running application's
// condition items.
#include <cstdint>

struct GraphScreen;

// Screen codes of the calculation screens.
enum SgraphCalcCode : int {
  kCalcScreenQuit = -1,
  kCalcScreenExit = -2,
  kCalcScreenExe = -12,
  kCalcScreenAc = -13,
  kCalcLeft = -21,
  kCalcCancelled = -22,
  kCalcToggle = -23,
  kCalcRebuild = -27,
  kCalcDraw = -28,
  kCalcRefused = 14,
  kCalcReported = 0,
};

// "C_CND" into cond (12 bytes), written with the defaults first when it
// cannot be read: 0, or 4 when that fails too.
int sgraph_read_calc_cond(uint8_t* cond);
// The list editor's calculation; *error receives the code of a failure
// (the screen code is then -2).
int sgraph_calc_screen(const uint8_t* cond, int* error);
int sgraph_regression_screen(int code);
// The graph screen's calculation (mode 0 computes, 1 shows the stored
// result) on slot `slot` (a Bar slot with data number 1..3, or 0 for the
// slot's own lists).
int sgraph_graph_calc(int mode, int code, GraphScreen* screen, int slot, uint8_t* conds, uint8_t* extended, int data);
int sgraph_graph_calc_result(int code);
// Writes the calculation's lists into the running application's
// calculation conditions (kind 1 one-variable, 2 two-variable); the
// Spreadsheet takes the cell ranges of graph `slot` (data 1-3: its Bar data).
int sgraph_store_calc_lists(const uint8_t* cond, int data, int kind, int flag, int slot);
// Writes the graph records into the running application's graph conditions.
int sgraph_store_graph_conds(const uint8_t* conds);
// 1 for the regression codes 9-18, 25 and 26.
bool sgraph_calc_is_regression(int code);
