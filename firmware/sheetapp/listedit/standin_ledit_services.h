#pragma once
// STAND-INS for the screens the list editor opens that are not built yet:
// the statistical graph commands (owner: the statistical graph screen) and
// the view-window memory popup (owner: the graph screens). Delete this file
// and its .cpp when their owners land, and call those instead.
#include <cstdint>

// A graph or calculation command of the list editor's menus: -21 (nothing
// drawn) until the graph screen exists.
int sgraph_stat_command(uint32_t code, int arg);
// The view-window memory popup: 1 (nothing stored or recalled).
int popup_vwin_memory(int mode);
