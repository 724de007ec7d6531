/*
 * Opens the format popup for one graph function, once its number is known to be 1 to 20 and its
 * text is not empty.
 */
#include "firmware/statapp/sgraph_format/sgraph_format_function.h"

#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/funcs/graph_funcs.h"

namespace {
constexpr int kFunctions = 20, kNoText = -30;
}  // namespace

int sgraph_format_graph_function(int function) {
  if (function < 1 || function > kFunctions) return kNoText;
  uint8_t text[kGraphFuncMaxText + 1];
  if (!graph_func_read_text(function, text)[0]) return kNoText;  // empty as the list shows it
  int changed = 1;
  gscr_function_format(function, &changed);
  return 0;
}
