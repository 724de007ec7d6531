#pragma once
// Time for the calculator side: a tick count, the time of day and sleeps.
// The clock is real by default; a virtual clock starts at tick 0 and
// 2026-01-01 00:00:00 UTC and moves only when the firmware sleeps or the
// driver advances it, so that runs are reproducible.
#include <cstdint>
#include <ctime>

enum class ClockMode { Real, Virtual };

void plat_clock_set_mode(ClockMode mode);
ClockMode plat_clock_mode();

// Milliseconds since the clock started (wraps like a 32-bit tick count).
uint32_t plat_ticks_ms();
// Seconds since 1970-01-01 00:00 UTC.
int64_t plat_time_now();
// The same in milliseconds.
int64_t plat_time_now_ms();
// Broken-down local time of `t` (UTC on the virtual clock).
std::tm plat_local_time(int64_t t);

// A firmware sleep: real time passes, or the virtual clock advances at once.
void plat_sleep_ms(uint32_t ms);
// A host-side wait: always real time, never moves the virtual clock.
void plat_host_wait_ms(uint32_t ms);
// Moves the virtual clock forward (no effect on the real clock).
void plat_clock_advance(uint32_t ms);
