// The one-second blink of the graph selection. The handler runs on the
// host's thread and only queues the tick key; everything else happens on
// the firmware thread when the selection reads it.
#include "firmware/graph/select/graph_select.h"
#include "firmware/kernel/timers/timers.h"
#include "host/core/key_queue.h"

namespace {
constexpr uint32_t kBlinkInterval = 1000;  // ms
}

void gscr_blink_tick() { key_push_direct(static_cast<uint16_t>(kGscrBlinkKey)); }

void gscr_blink_timer_start() {
  TimerRecord* r = timer_map_find(kGscrBlinkSlot);
  if (!r) return;
  if (!r->handler) {
    r->handler = gscr_blink_tick;
    r->interval = kBlinkInterval;
  }
  if (!r->running) timer_start(kGscrBlinkSlot);
}

void gscr_blink_timer_stop() {
  if (!timer_exists(kGscrBlinkSlot)) return;
  timer_stop(kGscrBlinkSlot);
  timer_delete(kGscrBlinkSlot);
}
