#pragma once
// The matrix and vector editor: the MATRIX/VECTOR list of the 27 matrices
// (or vectors) with their dimensions, the dimension dialog and the delete
// questions, and the cell editor of one matrix with its ROW, COLUMN and
// ROW-OP commands. Noterra's launcher and the Statistics forms open it.
// Firmware thread only; its state lives in statics while it runs.
#include <cstdint>

// The mode the editor was last left in (1 matrices, 2 vectors): the caller's
// mode at every open, toggled by M<->V.
extern int g_medit_mode;

// Runs the editor in `mode` (1 or 2) from its list until EXIT or QUIT;
// without `toggle` the list offers no M<->V.
void medit_open(int mode, int toggle);
// The cell editor on matrix `code` (1-26 the letters, 0 the answer matrix or
// vector); box 77 when the item is missing.
void medit_edit_matrix(int mode, int code);
// A text right-aligned at the text cursor's row, blanks first, so that it
// ends in column 21.
void medit_print_value_line(const char* text);

// The delete questions: 1 for F1 (yes), 0 for F6, EXIT or QUIT. The test
// mode shows the matrix forms.
int medit_confirm_delete(int mode);
int medit_confirm_delete_all(int mode);
int medit_confirm_delete_matrix();
int medit_confirm_delete_all_matrices();
