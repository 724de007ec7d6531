// Inverse: a function of X drawn again as a function of Y, through the
// graph engine with a one-entry table in place of the screen's.
#include <cstring>

#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/tangent/graph_tangent.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "registry/error_codes.h"

uint32_t gsolv_inverse_type(uint32_t type) { return (type & 0x800) ? 0x20Au : ((type & 0x100Cu) | 0x202u); }

int gsolv_draw_inverse(GraphScreen* s, int graph, int colour) {
  const GraphFuncTableEntry* own = graph_func_table(s);
  if (!own || graph < 0 || graph >= kGraphTableMax) return 0;
  graph_refresh_screen(s);
  auto* table = static_cast<GraphFuncTableEntry*>(host_heap_alloc(2 * sizeof(GraphFuncTableEntry)));
  if (!table) return ERR_MEMORY;
  std::memset(table, 0, 2 * sizeof(GraphFuncTableEntry));
  table[0] = own[graph];
  table[0].type = gsolv_inverse_type(own[graph].type);
  table[0].style = s->line_style ? s->line_style : own[graph].style;
  table[0].colour = static_cast<uint8_t>(colour);
  const uint32_t saved = s->function_table;
  s->function_table = hnd_from_ptr(table);
  const int code = graph_draw_run(s);
  s->function_table = saved;
  host_heap_free(table);
  graph_refresh_screen(s);
  if (code) gscr_clear_state_items();
  return code;
}
