/*
 * Keeps repeating timers in a mutex-guarded map and runs them on the caller's thread. A pass first
 * collects the due ids and reschedules them under the lock. It then dispatches with the lock
 * released, so handlers can set or kill timers.
 */
#include "host/core/host_timer.h"

#include <atomic>
#include <map>
#include <mutex>

#include "platform/clock.h"

namespace {
struct Timer {
  uint32_t interval;
  uint32_t due;
};
std::mutex g_lock;
std::map<uint32_t, Timer>& timers() {
  // Never deleted, so the map stays usable during static destruction.
  static auto* t = new std::map<uint32_t, Timer>;
  return *t;
}
std::atomic<HostTimerDispatch> g_dispatch{nullptr};

// Tick comparisons that survive the 32-bit wrap.
bool reached(uint32_t now, uint32_t due) { return static_cast<int32_t>(now - due) >= 0; }
}  // namespace

void host_timer_set_dispatch(HostTimerDispatch dispatch) { g_dispatch = dispatch; }

void host_timer_set(uint32_t id, uint32_t ms) {
  std::lock_guard<std::mutex> lock(g_lock);
  // A zero interval would leave the timer due again at the very tick it ran.
  if (ms == 0) ms = 1;
  timers()[id] = {ms, plat_ticks_ms() + ms};
}

void host_timer_kill(uint32_t id) {
  std::lock_guard<std::mutex> lock(g_lock);
  timers().erase(id);
}

std::vector<uint32_t> host_timer_ids() {
  std::lock_guard<std::mutex> lock(g_lock);
  std::vector<uint32_t> ids;
  for (const auto& [id, t] : timers()) ids.push_back(id);
  return ids;
}

bool host_timer_any_due(uint32_t now) {
  std::lock_guard<std::mutex> lock(g_lock);
  for (const auto& [id, t] : timers())
    if (reached(now, t.due)) return true;
  return false;
}

uint32_t host_timer_run_due(uint32_t now) {
  std::vector<uint32_t> due;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    for (auto& [id, t] : timers())
      if (reached(now, t.due)) {
        due.push_back(id);
        // Counted from now, so missed periods are not made up: interval 50, due 100, run at 230
        // gives one call and 280 next.
        t.due = now + t.interval;
      }
  }
  HostTimerDispatch dispatch = g_dispatch;
  uint32_t ran = 0;
  for (uint32_t id : due) {
    {
      // A handler run earlier in this pass may have killed it.
      std::lock_guard<std::mutex> lock(g_lock);
      if (!timers().count(id)) continue;
    }
    if (dispatch) dispatch(id);
    ++ran;
  }
  return ran;
}
