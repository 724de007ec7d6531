#pragma once
// Host timers that back the firmware's timers: a numbered timer fires every
// `ms` milliseconds and the host calls the dispatcher with its id. The window
// host runs them on its UI thread; the headless host runs due ones on its
// driver thread while the firmware waits for a key.
#include <cstdint>
#include <vector>

using HostTimerDispatch = void (*)(uint32_t id);

// The function every timer calls (the firmware's timer dispatcher).
void host_timer_set_dispatch(HostTimerDispatch dispatch);
// Sets (or resets) timer `id` to fire every `ms` ms from now.
void host_timer_set(uint32_t id, uint32_t ms);
void host_timer_kill(uint32_t id);
// The ids of the live timers, in id order (for tools and tests).
std::vector<uint32_t> host_timer_ids();
// Runs, once each, the timers that are due at tick `now` (in id order) and
// schedules their next time; returns how many ran. The caller's thread runs
// the handlers.
uint32_t host_timer_run_due(uint32_t now);
// True when some timer is due at tick `now`.
bool host_timer_any_due(uint32_t now);
