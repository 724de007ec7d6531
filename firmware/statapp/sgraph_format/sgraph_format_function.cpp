#include "firmware/statapp/sgraph_format/sgraph_format_function.h"

#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/funcs/graph_funcs.h"

namespace {
constexpr int kFunctions = 20, kNoText = -30;
}  // namespace

int sgraph_format_graph_function(int function) {
  if (function < 1 || function > kFunctions) return kNoText;
  const uint8_t* text = graph_func_text_ptr(function);
  if (!text || !graph_func_text_length(function) || !*text) return kNoText;
  int changed = 1;
  gscr_function_format(function, &changed);
  return 0;
}
