#pragma once
// The colour popups of the SET screen's colour rows.
#include <cstdint>

// Runs the popup of colour code `code` (73-101) on the graph's extension
// record: a line colour list (with Auto or Clear where the row has it) or
// the area popup of colour and shade. A cancelled popup changes nothing.
// False for a code that is no colour row's.
bool stat_colour_edit(uint8_t* ext, uint32_t code);
