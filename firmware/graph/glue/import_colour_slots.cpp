// What the memory-file import needs of graphing: an imported function's
// colour entry put back to its default, and the Recursion formulas' older
// type bits carried into the SETUP record.
#include "firmware/graph/glue/storage_graph_slots.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/graph/state/recur_formulas.h"

int graph_color_entry_reset(const char* item, int kind, int entry) {
  const GraphColorTable& t = graph_color_table(item);
  if (entry < 1 || static_cast<uint32_t>(entry) > t.size) return 0;
  return graph_color_write(entry, static_cast<uint8_t>(kind), item, t.defaults[entry - 1]);
}

void graph_recursion_refresh() { recur_formula_migrate_flags(); }
