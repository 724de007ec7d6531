/*
 * Arms breaks and flushes queued keys, unless bit 0 of g_breaks_armed is already set.
 */
#include "firmware/calc/calc_num.h"
#include "firmware/kernel/keys/break_arm.h"
#include "host/core/key_queue.h"

void calc_arm_break() {
  if (g_breaks_armed & 1) return;
  break_arm();
  key_flush();
}
