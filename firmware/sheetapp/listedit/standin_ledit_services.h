#pragma once
// STAND-INS for the screens the list editor opens that are not built yet:
// the statistical graph commands (owner: the statistical graph screen).
// Delete this file and its .cpp when their owner lands, and call it instead.
#include <cstdint>

// A graph or calculation command of the list editor's menus: -21 (nothing
// drawn) until the graph screen exists.
int sgraph_stat_command(uint32_t code, int arg);
