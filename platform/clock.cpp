/*
 * Answers time questions from the system clocks or, in virtual mode, from one millisecond counter,
 * so that ticks, date and sleeps agree. Setting the mode also resets that counter, so choose it
 * before anything keeps a time to compare with.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<ClockMode> g_mode{ClockMode::Real};
std::atomic<uint64_t> g_virtual_ms{0};
// The steady clock ignores changes of the system date, so real ticks do not jump with it.
const auto g_real_start = std::chrono::steady_clock::now();
constexpr int64_t kVirtualEpoch = 1767225600;  // 2026-01-01 00:00:00 UTC
}  // namespace

void plat_clock_set_mode(ClockMode mode) {
  // These are two separate stores: a thread reading between them would see the new mode with the
  // old count.
  g_mode = mode;
  g_virtual_ms = 0;
}

ClockMode plat_clock_mode() { return g_mode; }

uint32_t plat_ticks_ms() {
  if (g_mode == ClockMode::Virtual) return static_cast<uint32_t>(g_virtual_ms.load());
  auto d = std::chrono::steady_clock::now() - g_real_start;
  // The cut to 32 bits wraps after about 49.7 days; an unsigned difference of two ticks stays
  // right across one wrap.
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

int64_t plat_time_now() {
  // Whole seconds only: at 1999 virtual ms the result is the epoch plus 1.
  if (g_mode == ClockMode::Virtual) return kVirtualEpoch + static_cast<int64_t>(g_virtual_ms / 1000);
  return static_cast<int64_t>(std::time(nullptr));
}

int64_t plat_time_now_ms() {
  if (g_mode == ClockMode::Virtual) return kVirtualEpoch * 1000 + static_cast<int64_t>(g_virtual_ms.load());
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::tm plat_local_time(int64_t t) {
  std::time_t tt = static_cast<std::time_t>(t);
  std::tm out{};
  // UTC keeps virtual runs independent of the machine's time zone.
  if (g_mode == ClockMode::Virtual)
    gmtime_r(&tt, &out);
  else
    localtime_r(&tt, &out);
  return out;
}

void plat_sleep_ms(uint32_t ms) {
  if (g_mode == ClockMode::Virtual) {
    g_virtual_ms += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void plat_host_wait_ms(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void plat_clock_advance(uint32_t ms) {
  if (g_mode == ClockMode::Virtual) g_virtual_ms += ms;
}
