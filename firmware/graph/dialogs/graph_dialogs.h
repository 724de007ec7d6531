#pragma once
// Small dialogs and screen helpers of the graph screens: the confirmation
// before a background refresh, the value popup, text-row and rectangle
// clearing, and the cursor's step.
#include <cstdint>

// " OK to refresh / background / V-Window?": 1 for F1, 0 for EXIT, F6 or
// QUIT; other keys are ignored.
int graph_confirm_popup();
// "Enter Value": a number after "  Step:" (letter 0), or an expression
// after "   A:" with the letter in place of A. The value (24 bytes) is
// written only when the input ended with EXE; code 369 opens nothing.
// Returns the input's result: 0 EXE, -2 EXIT (also for code 369), -1 QUIT.
int gscr_input_value_popup(uint8_t* value, int code, char letter, unsigned start_key);
// Text row 1..8 cleared (an empty text padded to column 21).
void gscr_clear_text_row(int row);
// A work-area rectangle filled white (corners in any order, clipped).
void gscr_clear_rect(int32_t x1, int32_t x2, int32_t y1, int32_t y2);
// The line style and colour of graph function n in the style settings
// popup; after a change the state items are cleared, the function item and
// "GCOLOR" written (a failure shows the memory error box) and 0 stored in
// `changed`, which is left alone otherwise.
void gscr_function_format(int n, int* changed);
// The cursor step: 3, or 6 (9 when fast) for a held key.
int gscr_cursor_step(int held, int fast);
// An error of a graph screen: code 95 opens the stack and Examination-mode
// guard, any other nonzero code the error box.
void gscr_report_error(int code);
