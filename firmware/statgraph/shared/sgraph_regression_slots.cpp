// The step from one drawn regression graph to the next.
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/shared/sgraph_shared.h"

namespace {
constexpr int kFunctionsSlot = 4;
bool is_regression(const uint8_t* conds, int slot) {
  return sgraph_type_is_regression(sgraph_slot_type(conds, slot)) != 0;
}
// The ring 0, 1, 2, 3, (4,) 0, ...; slot 4 only while it is drawn.
int step(const uint8_t* conds, int slot, int forwards) {
  const bool functions = sgraph_slot_drawn(conds, kFunctionsSlot);
  if (forwards) {
    if (slot == 3) return functions ? kFunctionsSlot : 0;
    return slot >= kFunctionsSlot ? 0 : slot + 1;
  }
  if (slot == 0) return functions ? kFunctionsSlot : 3;
  return slot >= kFunctionsSlot ? 3 : slot - 1;
}
}  // namespace

int sgraph_next_regression_slot(const uint8_t* conds, int current, int direction) {
  const int forwards = direction >= 1;
  int slot = current;
  for (int n = 0; n < kStatGraphSlotCount; ++n) {
    slot = step(conds, slot, forwards);
    if (slot == current) break;
    // The graph functions count as a stop of their own.
    if (slot == kFunctionsSlot) return slot;
    if (sgraph_slot_drawn(conds, slot) && is_regression(conds, slot)) return slot;
  }
  return sgraph_slot_drawn(conds, current) || current == kFunctionsSlot ? current : -1;
}
