#include "firmware/statcalc/regress/reg_poll.h"

#include "firmware/number/poll/num_poll.h"
#include "host/core/key_queue.h"

namespace {
int (*g_poll)() = num_poll_break;
}  // namespace

void reg_arm_break() {
  if (g_breaks_armed & 1) return;
  g_breaks_armed |= 1;
  g_break_request = 0;
  g_key_number = 0;
}

int reg_poll() { return g_poll(); }

void reg_set_poll(int (*poll)()) { g_poll = poll ? poll : num_poll_break; }
