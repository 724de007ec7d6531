// The table's expression handles reloaded: a function item's text moves
// when main memory shifts, so every graph-screen command refreshes them
// before it evaluates.
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/graph/state/gscr_state.h"
#include "host/core/calc_ram.h"

namespace {
constexpr uint32_t kProgramGraph = 0x4, kFunctionItem = 0x8;
}

void gscr_refresh_func_flags(GraphScreen* s) {
  GraphFuncTableEntry* t = graph_func_table(s);
  for (int k = 0; t && k < kGraphTableMax && t[k].style; ++k) {
    GraphFuncTableEntry& e = t[k];
    const uint8_t* text = nullptr;
    if (e.type & (0x800 | GFT_BUILTIN)) continue;
    if (!(e.type & kProgramGraph) && (e.type & kFunctionItem)) {
      if (e.number < 1) continue;
      text = graph_func_text_ptr(e.number);
    } else if (e.type & kProgramGraph) {
      if (gscr_comgraph_text_ptr(e.number, &text) != 0) continue;
    } else {
      continue;
    }
    if (text) e.expression = hnd_from_ptr(text);
  }
}
