#pragma once
// The host's automation flag (the first switch of the "a" family) as a word
// the firmware reads: its timers refuse slots above 5 while it is set.
#include <atomic>
#include <cstdint>

extern std::atomic<uint32_t> host_automation_flag;
