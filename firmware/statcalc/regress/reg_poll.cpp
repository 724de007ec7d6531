/*
 * Sends each poll through a replaceable function pointer that is never null, since reg_set_poll
 * swaps nullptr for the default.
 */
#include "firmware/statcalc/regress/reg_poll.h"

#include "firmware/kernel/keys/break_arm.h"
#include "firmware/number/poll/num_poll.h"

namespace {
int (*g_poll)() = num_poll_break;
}  // namespace

void reg_arm_break() { break_arm(); }

int reg_poll() { return g_poll(); }

void reg_set_poll(int (*poll)()) { g_poll = poll ? poll : num_poll_break; }
