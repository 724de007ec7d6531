#pragma once
// Y at a typed X on the statistical graph screen (key 30245): on a drawn
// regression curve of slots 0-3 or on a graph function drawn with slot 4,
// UP and DOWN moving from curve to curve in a ring; X and Y are stored into
// the letters X and Y. Firmware thread only; the screens never nest.
#include <cstdint>

#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/number/stored/bcd_real.h"

// Answers of the value calculation for the graph screen.
enum SgraphValueAnswer : int {
  kValueLeft = -21,      // EXIT
  kValueQuit = -22,      // QUIT
  kValueToggle = -23,    // the toggle key 30039
  kValuePrevious = -24,  // UP: the previous curve
  kValueNext = -25,      // DOWN: the next curve
  kValueRebuild = -27,   // after the V-Window memory or SET UP
  kValueNothing = -30,   // nothing to calculate
};
// The mode of the function screen that calculates values.
constexpr int kValueCalcMode = 369;

// The whole calculation: a SgraphValueAnswer, 31062 for AC, another key
// code a screen passed back, or an error code.
int sgraph_value_calc(GraphScreen* screen, uint8_t* conds, uint8_t* extended);
// Drawn regression slots 0-3, plus slot 4's functions when it is drawn
// (a list-valued function once per element).
int sgraph_count_value_curves(GraphScreen* screen, const uint8_t* conds);

// One regression slot: its answer, also kValuePrevious / kValueNext.
int sgraph_value_curve_screen(uint8_t* conds, GraphScreen* screen, uint8_t* extended, int slot, int count);
// The X entry on a regression slot and the key loop after it (start mode
// 1: first_key starts the entry).
int sgraph_value_enter_x(int start_mode, uint32_t first_key, int slot, const uint8_t* cond, const uint8_t* extended,
                         GraphScreen* screen);

// The graph functions of slot 4, entered in the direction (kValueNext or
// kValuePrevious); *x the start X in and the last X out. The mapped answer,
// or 0 when no function can be shown.
int sgraph_value_functions(GraphScreen* screen, BcdReal* x, int direction, int count);
// The first admitted entry of the screen's table: 0 with *index, 1 none.
// The value calculation (mode 369) admits every function, another mode
// (a command's choice, such as FORMAT's 30101) those the command takes.
int sgraph_first_value_function(GraphScreen* screen, int* index, int mode = kValueCalcMode);
// The next admitted entry towards UP or DOWN: 0 moved, 1 none that way.
int sgraph_move_value_function(GraphScreen* screen, int* index, uint32_t key, int mode = kValueCalcMode);
// One graph function (entry *index of the screen's table) with the value
// at *x. The answer before mapping: 42 UP past the first, 43 DOWN past the
// last, -2 EXIT, -1 QUIT, -11 toggle, -14 V-Window or SET UP, -12 a choice
// (mode other than 369), 0 a function that is not calculated, an
// evaluation error's code or a key code.
int sgraph_func_value_screen(int mode, int* index, GraphScreen* screen, BcdReal* x, int count);
// The X entry of a graph function: 0 with *x (inside the function's
// domain), -2 left, -6 a first key that cannot start a number.
int sgraph_func_value_enter_x(int mode, BcdReal* x, GraphScreen* screen, int index, uint32_t first_key);

// The domain [a, b] written behind a function's expression (",[a,b]", an
// empty bound the largest value of its side): 0, or the evaluation's code.
int sgraph_func_domain(const uint8_t* text, uint32_t flags, BcdReal* low, BcdReal* high);
// Whether x lies in [low, high].
bool sgraph_in_domain(const BcdReal& x, const BcdReal& low, const BcdReal& high);

// The temporary function table the value calculation points the record
// at, and the record's own table put back.
struct SgraphValueTable {
  GraphScreen* screen;
  uint32_t saved;
};
// Zeroes the temporary table, points the record at it and fills it with
// the functions of the statistical graphs: the entry count.
int sgraph_value_table_begin(SgraphValueTable* table, GraphScreen* screen);
void sgraph_value_table_end(SgraphValueTable* table);
// The functions selected for the statistical graphs drawn over the screen
// with such a table (the record's own stays as it was): 0, also when none
// is selected, or the drawing's error.
int sgraph_draw_stat_funcs(GraphScreen* screen);
