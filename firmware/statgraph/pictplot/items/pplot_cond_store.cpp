// What the statistical graph screen stores in Picture Plot: the
// calculation code into "@SC_CND" (its ranges stay) and the draw and type
// words of the regression slot into "@SG_CND".
#include <cstring>

#include "firmware/statgraph/calc/sgraph_calc.h"
#include "firmware/statgraph/pictplot/items/pplot_item_io.h"
#include "firmware/statgraph/pictplot/items/pplot_items.h"

int pplot_store_calc_cond(const uint8_t* stat_condition) {
  uint8_t condition[kPplotCalcCondSize] = {};
  pplot_read_calc_cond(condition);  // a missing item starts with no ranges
  std::memcpy(condition + kCalcCode, stat_condition + kCalcCode, 2);
  return pplot_write_calc_cond(condition);
}

int pplot_store_graph_conds(const uint8_t* stat_records) {
  uint8_t records[kPplotRecordsSize] = {};
  pplot_read_graph_cond(records, nullptr);  // a missing item starts from zeros
  std::memcpy(records, stat_records, 4);    // draw and type words of slot 0
  return pplot_write_graph_cond(records, nullptr);
}
