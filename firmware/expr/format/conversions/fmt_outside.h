#pragma once
// State of the command-line executor that the factor line reads.
#include <cstdint>

// Nonzero while the command line reports a status that hides a factor of 1.
extern uint32_t line_status;
