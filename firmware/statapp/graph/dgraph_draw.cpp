// The DRAW of every command with a graph, one routine over the curve rows:
// a fresh context and table, the curve entry, the context's settings, the
// view window, then the screen's run loop; the heap blocks of the graph go
// back on every way out. The command bodies reach it through their DRAW
// hooks.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/statapp/dist/stat_dist_body.h"
#include "firmware/statapp/graph/stat_curve_rows.h"
#include "firmware/statapp/graph/stat_dgraph.h"
#include "firmware/statapp/tests/stat_test_body.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "registry/error_codes.h"

namespace {
constexpr uint16_t kTwoSampleT = 58;

void release(StatDgraph* g) {
  GraphScreen* s = &g->screen;
  graph_func_table_release(s);
  if (s->layer_block) {
    host_heap_free(hnd_to_ptr(s->layer_block));
    graph_layers_forget();
  }
  if (g->curve) host_heap_free(g->curve);
  *g = StatDgraph{};
}
}  // namespace

int stat_dgraph_command(uint32_t code, uint8_t* record, int data, int command) {
  StatDgraph* g = &g_stat_dgraph;
  // Whatever an abandoned run left belongs to a heap emptied since.
  *g = StatDgraph{};
  const StatCurveRow* row = stat_curve_row(code);
  if (!row || !record) return 0;
  g->number = row->number;
  GraphFuncTableEntry* table = graph_func_table_take(&g->screen);
  g->curve = static_cast<StatCurveData*>(host_heap_alloc(sizeof(StatCurveData)));
  if (!table || !g->curve) {
    release(g);
    err_report(ERR_MEMORY);
    return DGRAPH_EXIT;
  }
  std::memset(g->curve, 0, sizeof(StatCurveData));
  int r = stat_curve_entry(code, record, data, command, table, g->curve);
  if (r == 0) {
    if (row->value_at != kStatNoField) std::memcpy(g->value.bytes, record + row->value_at, sizeof g->value.bytes);
    // 2-Sample tTest follows SETUP in every option the context leaves alone.
    if (code == kTwoSampleT) graph_load_display_options(&g->screen);
    stat_dgraph_init_context(&g->screen);
    r = stat_dgraph_setup_window(g, command);
  }
  if (r == 0) r = stat_dgraph_run(command, g);
  release(g);
  return r;
}

int stat_dist_draw(uint32_t code, void* block, int mode) {
  return stat_dgraph_command(code, static_cast<uint8_t*>(block), 0, mode);
}

int stat_test_draw(uint32_t code, void* record, int data, int mode) {
  return stat_dgraph_command(code, static_cast<uint8_t*>(record), data, mode);
}
