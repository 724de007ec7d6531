#pragma once
// Built-in evaluators that applications above the graph engine bring (the
// Statistics application's distribution curves): a few indices past the
// engine's own, filled at run time. Firmware thread only.
#include <cstdint>

#include "firmware/graph/eval/graph_builtin_eval.h"

constexpr uint32_t kGraphBuiltinFirstSlot = 16;
constexpr uint32_t kGraphBuiltinSlots = 8;

// Puts an evaluator at an index of the slots (null empties it); an index
// outside them is ignored.
void graph_builtin_install(uint32_t index, GraphBuiltinEval evaluator);
// The evaluator at an index of the slots, or null.
GraphBuiltinEval graph_builtin_slot(uint32_t index);
