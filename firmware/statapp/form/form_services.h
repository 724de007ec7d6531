#pragma once
// What the parameter form opens of other screens: the view-window memory
// popup, the background-picture setting of "@STAT" and the matrix editor.
#include <cstdint>

// The view-window memory popup; 0 when a view window was stored or recalled.
int stat_form_vwin_memory();
// The background-picture setting; 1 when the background changed.
int stat_form_background_setting();
// The matrix editor on matrix 1-26 (Mat A..Mat Z).
void stat_form_matrix_editor(int matrix);
