// The function table of the value calculation and the curve count.
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/statapp/sgraph_valuecalc/sgraph_valuecalc.h"
#include "firmware/statgraph/cond/sgraph_cond.h"

namespace {
constexpr int kFunctionsSlot = 4;
constexpr int kRegressionSlots = 4;
}  // namespace

// The table is a block of its own: the record's table comes back as it was
// on every path.
int sgraph_value_table_begin(SgraphValueTable* table, GraphScreen* screen) {
  table->screen = screen;
  table->saved = screen->function_table;
  screen->function_table = 0;
  return graph_build_func_table(screen, GFUNC_SEL_STAT);
}

void sgraph_value_table_end(SgraphValueTable* table) {
  graph_func_table_release(table->screen);
  table->screen->function_table = table->saved;
}

int sgraph_draw_stat_funcs(GraphScreen* screen) {
  SgraphValueTable table;
  int r = 0;
  if (sgraph_value_table_begin(&table, screen) > 0) r = graph_draw_run(screen);
  sgraph_value_table_end(&table);
  return r;
}

int sgraph_count_value_curves(GraphScreen* screen, const uint8_t* conds) {
  int count = 0;
  if (sgraph_rec_word(sgraph_cond_of(conds, kFunctionsSlot), kCondDraw) != 0) {
    SgraphValueTable table;
    if (sgraph_value_table_begin(&table, screen) > 0) {
      int graphs = 0;
      // The graphs counted once: list-valued entries by their elements.
      if (graph_count_graphs(screen, &graphs) == 0) {
        const GraphFuncTableEntry* t = graph_func_table(screen);
        for (int i = 0; t && i < kGraphTableMax && t[i].style != 0; ++i)
          count += (t[i].type & (GFT_LIST | GFT_SUBST)) ? static_cast<int>(t[i].count) : 1;
      }
    }
    sgraph_value_table_end(&table);
  }
  for (int s = 0; s < kRegressionSlots; ++s) {
    const uint8_t* cond = sgraph_cond_of(conds, s);
    if (sgraph_rec_word(cond, kCondDraw) == 1 && sgraph_type_is_regression(sgraph_rec_word(cond, kCondType))) ++count;
  }
  return count;
}
