#pragma once
// What the parameter form opens of other screens: the background-picture
// setting of "@STAT" and the matrix editor (the V-Window screen is graph's
// `popup_vwin_memory`).
#include <cstdint>

// The background-picture setting; 1 when the background changed.
int stat_form_background_setting();
// The matrix editor, which lies above the Statistics screens: filled at
// start-up (kern_install_modules) with its entry (mode 1 matrices, toggle
// permission); empty, the form opens nothing.
extern void (*g_stat_matrix_editor)(int mode, int toggle);
// The matrix editor on its list of matrices, for the form's matrix
// `matrix` (1-26, Mat A..Mat Z): the user picks and edits there.
void stat_form_matrix_editor(int matrix);
