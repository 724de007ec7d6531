// The condition store of the running application: the Spreadsheet and
// Picture Plot keep their own calculation and graph conditions, every other
// application "C_CND" and "G_CND" of "@STAT".
#include <cstring>

#include "firmware/kernel/kern_state.h"
#include "firmware/sheet/conditems/graph_sides.h"
#include "firmware/statapp/sgraph_calc/sgraph_calc_screens.h"
#include "firmware/statgraph/calc/sgraph_calc.h"
#include "firmware/statgraph/pictplot/items/pplot_items.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "registry/error_codes.h"

namespace {
constexpr char kSheetFolder[] = "@SSHEET";

int stat_graph_write(const uint8_t* conds) { return var_gcnd_write(conds, nullptr); }

struct CondStore {
  const char* folder;  // null: every other application
  int (*calc_write)(const uint8_t* cond);
  int (*graph_write)(const uint8_t* conds);
};
constexpr CondStore kStores[] = {
    // The Spreadsheet's calculation ranges need the graph's slot: see
    // sgraph_store_calc_lists.
    {kSheetFolder, nullptr, sheet_store_regression_slot},
    {"@PICTPLT", pplot_store_calc_cond, pplot_store_graph_conds},
    {nullptr, var_ccnd_write, stat_graph_write},
};

const CondStore& store() {
  for (const CondStore& s : kStores)
    if (!s.folder || kern_is_current_app(s.folder)) return s;
  return kStores[2];
}
}  // namespace

int sgraph_read_calc_cond(uint8_t* cond) {
  if (var_ccnd_read(cond) == 0) return 0;
  uint8_t defaults[kCalcCondSize] = {};
  const uint16_t words[] = {kCalcOneVar, 1, 0, 1, 2, 0};
  for (int i = 0; i < 6; ++i) {
    defaults[2 * i] = static_cast<uint8_t>(words[i]);
    defaults[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
  }
  if (var_ccnd_write(defaults) != 0 || var_ccnd_read(cond) != 0) return ERR_MEMORY;
  return 0;
}

int sgraph_store_calc_lists(const uint8_t* cond, int data, int kind, int, int slot) {
  if (kern_is_current_app(kSheetFolder)) return sheet_store_calc_ranges(cond, slot, data, kind);
  return store().calc_write(cond);
}

int sgraph_store_graph_conds(const uint8_t* conds) { return store().graph_write(conds); }

bool sgraph_calc_is_regression(int code) { return (code >= 9 && code <= 18) || code == 25 || code == 26; }
