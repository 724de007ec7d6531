#pragma once
// STAND-INS for the screens the list editor opens that are not built yet:
// the statistical graph commands (owner: the statistical graph screen) and
// the function memory popups (owner: the graph function memories). Delete
// this file and its .cpp when their owners land, and call those instead.
#include <cstdint>

// A graph or calculation command of the list editor's menus: -21 (nothing
// drawn) until the graph screen exists.
int sgraph_stat_command(uint32_t code, int arg);
// The function-memory popups: -2 (cancelled).
int fmem_recall_popup();
int fmem_popup_input(char* buffer, int capacity, int* cursor);
