// Arming the AC/ON break at every entry into the evaluator.
#include "firmware/expr/entry/expr_entry.h"
#include "host/core/key_queue.h"

void expr_arm_breaks() {
  if (g_breaks_armed.load(std::memory_order_relaxed) != 0) return;
  g_breaks_armed.store(1, std::memory_order_relaxed);
  g_break_request.store(0, std::memory_order_relaxed);
  g_key_number.store(0, std::memory_order_relaxed);
}
