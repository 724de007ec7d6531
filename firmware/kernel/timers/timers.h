#pragma once
// Firmware timers: numbered slots with a handler and an interval, backed by
// host timers whose id is slot + 1000. The handlers run on the host's
// thread, not on the firmware thread.
#include <cstdint>

using TimerHandler = void (*)();

struct TimerRecord {
  TimerHandler handler = nullptr;
  uint32_t interval = 0;  // ms
  uint8_t running = 0;
};

constexpr uint32_t kTimerIdBase = 1000;

// The record of `slot`, created empty when there is none.
TimerRecord* timer_map_find(int32_t slot);
// 0 done, -1 refused by the automation limit, -2 no record.
int32_t timer_start(int32_t slot);
int32_t timer_stop(int32_t slot);
int32_t timer_delete(int32_t slot);
uint32_t timer_pause_all();
void timer_resume_all();
void timer_delete_all();
// The host timer's callback: runs the handler of slot id - 1000.
void timer_dispatch(uint32_t id);
// 1 when a record exists for the slot (tools and tests).
uint32_t timer_exists(int32_t slot);

// The automation limit: set by the host when it starts in automation mode;
// while set, slots above 5 are refused.
void timer_set_automation_limit(uint32_t on);
