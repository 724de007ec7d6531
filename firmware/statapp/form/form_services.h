#pragma once
// What the parameter form opens of other screens: the background-picture
// setting of "@STAT" and the matrix editor (the V-Window screen is graph's
// `popup_vwin_memory`).
#include <cstdint>

// The background-picture setting; 1 when the background changed.
int stat_form_background_setting();
// The matrix editor on matrix 1-26 (Mat A..Mat Z).
void stat_form_matrix_editor(int matrix);
