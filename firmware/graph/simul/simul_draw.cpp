// The simultaneous drawing: no labels while the graphs grow together, only
// the selected entry while both selection words are set, and the four
// passes in the order Y, X, table plots, parametric.
#include <cstring>
#include <initializer_list>

#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/simul/graph_simul.h"

namespace {
constexpr uint8_t kLabelBits = 0x30;
constexpr uint32_t kSelected = 0x20000;

int passes(GraphScreen* s) {
  for (int (*pass)(GraphScreen*) :
       {graph_draw_simul_y, graph_draw_simul_x, graph_draw_simul_plot, graph_draw_simul_param})
    if (const int r = pass(s)) return r;
  return 0;
}

// Only the first selected entry is drawn, from a table of its own; its
// recorded points and range state go back to its place in the table.
int selected_only(GraphScreen* s, GraphFuncTableEntry* table) {
  GraphFuncTableEntry saved[kGraphTableSlots];
  std::memcpy(saved, table, sizeof saved);
  int chosen = -1;
  for (int k = 0; k < kGraphTableMax && saved[k].style != 0 && chosen < 0; ++k)
    if (saved[k].type & kSelected) chosen = k;
  std::memset(table, 0, sizeof saved);
  if (chosen >= 0) table[0] = saved[chosen];
  const int r = chosen >= 0 ? passes(s) : 0;
  if (chosen >= 0) {
    saved[chosen].points = table[0].points;
    saved[chosen].cell_tail = table[0].cell_tail;
  }
  std::memcpy(table, saved, sizeof saved);
  return r;
}
}  // namespace

int graph_draw_simul(GraphScreen* s) {
  GraphFuncTableEntry* table = graph_func_table(s);
  if (!table) return 0;
  const uint8_t labels = s->arrangement & kLabelBits;
  s->arrangement = static_cast<uint8_t>(s->arrangement & ~kLabelBits);
  const int r = s->selection[0] && s->selection[1] ? selected_only(s, table) : passes(s);
  s->arrangement = static_cast<uint8_t>((s->arrangement & ~kLabelBits) | labels);
  return r;
}
