/*
 * Starts the flag cleared; atomic, so threads can share it.
 */
#include "host/core/host_automation.h"

std::atomic<uint32_t> host_automation_flag{0};
