#pragma once
// State of the command-line executor that the factor line reads; the
// executor resets it with its other line globals.
#include <cstdint>

// Nonzero while the command line reports a status that hides a factor of 1.
extern uint32_t line_status;
