#pragma once
// What the port's files share among themselves.
#include <cstdint>

// The console path of the core's printed pieces: 0 written or dropped,
// 1 no memory (the pending line overflowed), 2 the copy was refused.
int pyport_console_write(int stream, const char* bytes, uint32_t n);
// The core raises KeyboardInterrupt now: drop the pending line, clear the flag.
void pyport_on_interrupt();
// The core's poll at `site` ("vm", "mul", "text"): 1 asks it to stop.
int pyport_core_poll(const char* site);
// Hands the block to the core with the port's hooks and the stack it may
// use (`window` bytes below `stack_top`); false when it is refused.
bool pyport_core_init(void* block, uint32_t size, const void* stack_top, uint32_t window);
