// The long-computation poll.
#include "firmware/number/poll/num_poll.h"

#include "firmware/number/upper/num_upper_services.h"
#include "host/core/key_queue.h"

int num_poll_break() {
  // Keys typed during the work are dropped (unless key-log playback owns the
  // queue); AC/ON still counts, as the host turns it into the break request.
  key_flush();
  if (g_num_upper.busy_tick) g_num_upper.busy_tick();
  return (g_breaks_armed.load(std::memory_order_relaxed) != 0 &&
          g_break_request.load(std::memory_order_relaxed) != 0)
             ? 1
             : 0;
}
