/*
 * Keeps a map of timer records by slot and mirrors start, stop and delete onto host timers.
 * timer_map_find creates a record, and whoever holds the returned pointer fills in its handler and
 * interval. timer_start then arms the host timer, whose callback comes back through
 * timer_dispatch. Start, stop and delete test the automation limit before the map, so a refused
 * slot gives -1 even without a record. The group calls cover slots 4 to 10.
 */
#include "firmware/kernel/timers/timers.h"

#include <map>
#include <mutex>

#include "host/core/host_settings.h"
#include "host/core/host_timer.h"

namespace {
// The map is read by the dispatcher on the host's thread while the firmware
// changes it, so a lock guards it; handlers run outside the lock.
std::mutex g_lock;
// Allocated once and never destroyed, so a host callback arriving during program exit still finds
// the map.
std::map<int32_t, TimerRecord>& records() {
  static auto* m = new std::map<int32_t, TimerRecord>;
  return *m;
}
uint32_t g_automation_limit = 0;

bool refused(int32_t slot) { return (g_automation_limit || host_automation_flag) && slot > 5; }
}  // namespace

void timer_set_automation_limit(uint32_t on) { g_automation_limit = on ? 1 : 0; }

// Map nodes do not move, so the pointer stays valid until the slot is deleted; writes through it
// happen outside the lock.
TimerRecord* timer_map_find(int32_t slot) {
  std::lock_guard<std::mutex> lock(g_lock);
  return &records()[slot];
}

uint32_t timer_exists(int32_t slot) {
  std::lock_guard<std::mutex> lock(g_lock);
  return records().count(slot) ? 1 : 0;
}

int32_t timer_start(int32_t slot) {
  if (refused(slot)) return -1;
  std::lock_guard<std::mutex> lock(g_lock);
  auto it = records().find(slot);
  if (it == records().end()) return -2;
  // Starting a running timer changes nothing, so a new interval takes effect only after a stop and
  // a start.
  if (!it->second.running) {
    host_timer_set(static_cast<uint32_t>(slot) + kTimerIdBase, it->second.interval);
    it->second.running = 1;
  }
  return 0;
}

int32_t timer_stop(int32_t slot) {
  if (refused(slot)) return -1;
  std::lock_guard<std::mutex> lock(g_lock);
  auto it = records().find(slot);
  if (it == records().end()) return -2;
  if (it->second.running) {
    host_timer_kill(static_cast<uint32_t>(slot) + kTimerIdBase);
    it->second.running = 0;
  }
  return 0;
}

int32_t timer_delete(int32_t slot) {
  if (refused(slot)) return -1;
  std::lock_guard<std::mutex> lock(g_lock);
  auto it = records().find(slot);
  if (it == records().end()) return -2;
  if (it->second.running) host_timer_kill(static_cast<uint32_t>(slot) + kTimerIdBase);
  records().erase(it);
  return 0;
}

uint32_t timer_pause_all() {
  uint32_t any = 0;
  // An already idle record also counts towards the result, since timer_stop returns 0 for it.
  for (int32_t slot = 4; slot <= 10; ++slot)
    if (timer_stop(slot) == 0) any = 1;
  return any;
}

void timer_resume_all() {
  for (int32_t slot = 4; slot <= 10; ++slot) {
    if (refused(slot)) continue;
    bool idle;
    {
      // The lock must be released before timer_start takes it again, because std::mutex is not
      // recursive.
      std::lock_guard<std::mutex> lock(g_lock);
      auto it = records().find(slot);
      idle = it != records().end() && !it->second.running;
    }
    if (idle) timer_start(slot);
  }
}

void timer_delete_all() {
  for (int32_t slot = 4; slot <= 10; ++slot)
    if (!refused(slot)) timer_delete(slot);
}

void timer_dispatch(uint32_t id) {
  TimerHandler handler = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    auto it = records().find(static_cast<int32_t>(id - kTimerIdBase));
    if (it != records().end()) handler = it->second.handler;
  }
  // Called without the lock, so a handler may stop or delete its own slot; id 1005 runs slot 5.
  if (handler) handler();
}
