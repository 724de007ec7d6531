#pragma once
// What the function workers, the function references, the string functions
// and the system variables ask of the graph layer: the pixel test, the
// stored graph functions, the sequence formulas, the Recursion settings, the
// view-window values, the zoom factors and the list element being drawn. Graphing fills the
// table (graph_install_expr_services) from the start-up list; until then the
// entries answer as when nothing is stored. Tests put fakes into g_expr_graph.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

struct ExprGraphServices {
  // 1 set, 0 clear, -1 when no graph screen is set up.
  int (*pixel_test)(int row, int column);
  // The type word of graph function n (1-20); 0 when it does not exist.
  uint32_t (*func_type)(int n);
  // Its text (0-terminated, a parametric one Xt, 0xF6, Yt), or null.
  const uint8_t* (*func_text)(int n);
  // The formula of a sequence reference token (a(n), b(n+1), ...) into out
  // (at most capacity - 1 bytes and 0): its length, or -1 when missing.
  int (*seq_text)(uint16_t reference, uint8_t* out, int capacity);
  // The value of a Recursion setting or term token into out: 0, or an error code.
  int (*recursion_value)(uint16_t token, CalcValue* out);
  // Value `index` of window item "VWIN" or "VWINR" (made from its preset when
  // missing; which: 1 main, 0 right) into out: 0, or an error code.
  int (*vwin_read_value)(const char* item, uint8_t* out, int index, int which);
  // The element of a list-valued graph being drawn (1-based).
  uint16_t (*list_element_index)();
  // The graph screen's zoom factor Xfact (which 0) or Yfact into value (an
  // error value when it cannot be read).
  void (*zoom_factor)(int which, CalcValue* value);
};
extern ExprGraphServices g_expr_graph;
