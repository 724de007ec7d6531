#pragma once
// The list editor: the 26 lists of the current list file side by side, four
// at a time, with the SUB row, coloured cells and the value line; typing of
// values, whole lists and sub names, and the commands of its menus. The
// statistics list screen and Noterra's launcher run it. Firmware thread
// only; its state lives in statics while it runs.
#include <cstdint>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/number/value/calc_value.h"

// Runs the editor until EXIT (-2) or QUIT (-1).
int32_t ledit_run();
// A cell's text: ledit_format_cell (firmware/format/fields/fmt_fields.h).
// MENU while the editor runs: the statistics work lists are deleted.
void ledit_exit_hook();
