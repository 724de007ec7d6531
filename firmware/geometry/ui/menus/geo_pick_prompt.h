#pragma once
// The commands that wait for a pick (Tangent and the transformations):
// which kinds the pick may take and the prompt shown in the status line,
// both by the command's number.
#include <cstdint>

// The prompt (Geometry message) of the command that waits for a pick; 0
// for a command that asks for none.
int32_t geo_command_prompt(uint16_t command);
// Asks for the pick the command needs: its pick filter, its prompt as the
// status-line title (value 0) and the status word 259 (the status bar is
// not marked dirty for it). Nothing for a command that asks for none.
void geo_pick_prompt(uint16_t command);
