#pragma once
// The list of graph functions opened from the statistical graph screen:
// functions edited, selected, deleted and given line styles there, the
// selected ones drawn over the statistical graphs on the way out.
#include <cstdint>

#include "firmware/kernel/fkey_bar/fkey.h"

struct GraphScreen;

// Answers of the list.
enum SgraphFuncListAnswer : int {
  kFuncListDrawn = 0,     // the functions drawn (Picture Plot: the caller draws)
  kFuncListQuit = -1,     // QUIT
  kFuncListNoDraw = -2,   // EXIT with nothing that needs drawing
  kFuncListFailed = -11,  // could not start, drawing failed, or the screen must be rebuilt
};

// Form A (math input, SETUP byte 83 not 1) and form B (linear input);
// *changed is set when a function's text, selection or style changed or
// one was deleted.
int sgraph_func_list_a(GraphScreen* screen, int* changed);
int sgraph_func_list_b(GraphScreen* screen, int* changed);

// The list's menus: menu 0 (select, delete, the Y token, line styles,
// draw) and menu 1 (the five line styles); no styles in the data loggers.
void sgraph_func_list_menus(bool data_logger, FkeyMenu* top, FkeyMenu* styles);
// The line style of a style code of menu 1 (30, 31, 32, 35, 36), else 0.
uint8_t sgraph_func_style_of_code(uint32_t code);
