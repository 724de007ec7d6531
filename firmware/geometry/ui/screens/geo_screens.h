#pragma once
// The Geometry screens of the Animate menu: Edit Animations (Times, Steps,
// the t0 and t1 of each animation, deleting animations and traces) and the
// measurement table that Add Table fills (stored into a list or a
// spreadsheet). Each works on geo_document and geo_editor and commits
// every change at once. Firmware thread only.
#include <cstdint>

// The Edit Animations screen; 1.
int32_t geo_anim_edit_screen();
// The model's Add Table, then the table screen on the new columns or the
// box that says why there are none; 1.
int32_t geo_cmd_add_table();
// The table screen: first_new 0 starts on column 1, n > 0 on the first of
// the n columns just added. Without a table the box "create a table.".
void geo_table_screen(int32_t first_new);
// Column `column` (from 1) into list `list` (1..26): the values that are
// not errors, the title in the list's header. 0, or error 4 (shown).
int32_t geo_table_to_list(int32_t list, int32_t column);
// The store-to-spreadsheet dialog.
void geo_table_to_sheet();
