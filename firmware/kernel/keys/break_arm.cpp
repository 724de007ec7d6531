/*
 * Arms and disarms the AC/ON break through bit 0 of the armed word, leaving the other bits alone;
 * a repeated call returns early and keeps a pending request.
 */
#include "firmware/kernel/keys/break_arm.h"

#include "host/core/key_queue.h"

void break_arm() {
  if (g_breaks_armed.load(std::memory_order_relaxed) & 1) return;
  g_breaks_armed.fetch_or(1, std::memory_order_relaxed);
  g_break_request.store(0, std::memory_order_relaxed);
  g_key_number.store(0, std::memory_order_relaxed);
}

void break_disarm() {
  if (!(g_breaks_armed.load(std::memory_order_relaxed) & 1)) return;
  g_breaks_armed.fetch_and(static_cast<uint8_t>(~1u), std::memory_order_relaxed);
  g_break_request.store(0, std::memory_order_relaxed);
  g_key_number.store(0, std::memory_order_relaxed);
}
