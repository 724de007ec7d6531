// Which entries keep their plotted points between drawing runs, and the
// save of their list headers into the "GRPPNT" items.
#include <cstring>

#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/eval/graph_points.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/kernel/kern_state.h"

namespace {
constexpr uint8_t kStylePlain = 11;
// Applications whose graphs never record points.
constexpr const char* kNoRecording[] = {"@SSHEET", "@STAT", "@D-LOG4", "@D-LOG5", "@DYNA"};
}  // namespace

int graph_records_points(const GraphFuncTableEntry* entry, const GraphScreen* screen) {
  if (entry->kind & GKIND_PLAIN_STYLE) return 0;
  if (entry->style == kStylePlain) return 0;
  if ((entry->type & 0x200) && (entry->type & 0x02)) return 0;
  if (screen->flags & ((1u << 4) | (1u << 6))) return 0;
  if ((entry->type & GFT_BUILTIN) && entry->expression == kGraphBuiltinSketch) return 0;
  for (const char* app : kNoRecording)
    if (kern_is_current_app(app)) return 0;
  return 1;
}

void graph_points_save(const GraphScreen* screen) {
  const GraphFuncTableEntry* table = graph_func_table(screen);
  if (!table) return;
  for (int i = 0; i < kGraphTableMax && table[i].style != 0; ++i) {
    if (table[i].number < 0 || !graph_records_points(&table[i], screen)) continue;
    uint8_t header[kGscrGrppntSize];
    std::memcpy(header, &table[i].points.count, 4);
    std::memcpy(header + 4, &table[i].points.first, 4);
    gscr_grppnt_write(i, header);
  }
}
