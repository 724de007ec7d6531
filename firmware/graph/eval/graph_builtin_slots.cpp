// The slots of the built-in evaluators that other applications fill.
#include "firmware/graph/eval/graph_builtin_slots.h"

namespace {
GraphBuiltinEval g_slots[kGraphBuiltinSlots] = {};

bool in_slots(uint32_t index) {
  return index >= kGraphBuiltinFirstSlot && index < kGraphBuiltinFirstSlot + kGraphBuiltinSlots;
}
}  // namespace

void graph_builtin_install(uint32_t index, GraphBuiltinEval evaluator) {
  if (in_slots(index)) g_slots[index - kGraphBuiltinFirstSlot] = evaluator;
}

GraphBuiltinEval graph_builtin_slot(uint32_t index) {
  return in_slots(index) ? g_slots[index - kGraphBuiltinFirstSlot] : nullptr;
}
