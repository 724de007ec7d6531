#pragma once
// The program editor: edits the selected program of the window in place,
// every key changing the item at once, until EXIT or QUIT.
#include <cstdint>

#include "firmware/python/exam_list/pylist.h"

void pyapp_program_editor(uint32_t start, PyListWindow* w);

// Base-mode programs take a restricted key set: 0 drops the code, else the
// code to put (the hex digits B-F come from log, ln, sin, cos, tan).
uint32_t pedit_base_filter(uint32_t code);
