#pragma once
// The operations of the statistical graph screens that reach the editors,
// popups, view window and spreadsheet above the graph engine: the X input
// of a trace or value calculation, the question before conditional formats
// are changed, the pending spreadsheet saves, and the automatic view
// window computed afresh.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// The spreadsheet's pending saves, set by graph commands that changed its
// conditions or cell colours, written by sgraph_flush_sheet_saves.
extern uint32_t g_sgraph_pending_conditions;
extern uint32_t g_sgraph_pending_cells;

// Edits X after the prompt "   X:", starting with `first_key`; a value not
// strictly between -1e98 and 1e98 shows error 16 and the editor opens again
// on the text (RIGHT). The editor's answer: 0 accepted (value written),
// -2 EXIT, -1 QUIT.
int sgraph_input_x(uint32_t first_key, BcdReal* value);
// 1 when one of the cell's three conditional formats is active.
bool sgraph_cell_has_active_format(int column, int row);
// 2 when no cell of the range has an active conditional format; otherwise
// asks in a popup: 0 Yes (F1), 1 No (F6, EXIT, QUIT).
int sgraph_ask_change_format(int first_column, int last_column, int first_row, int last_row);
// Writes the pending saves (conditions first, then the cells): 0, or the
// error code after its box.
int sgraph_flush_sheet_saves();
// Recomputes the automatic view window from fresh work lists (mode 1
// deletes every statistics work list, another mode only the slot lists):
// -30 when computed (view_window, when given, holds the new window), 0
// after an error shown in its box.
int sgraph_refresh_auto_window(uint8_t* conds, const uint8_t* extended, int mode, uint8_t* view_window);
