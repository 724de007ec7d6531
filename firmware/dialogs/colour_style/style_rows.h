#pragma once
// The left part of a style or settings row: "n:" in the bold medium font at
// x 50 and the title message after it in the medium font.
#include <cstdint>

void popup_style_row_draw(int index, uint32_t title, int y);
// Width of ":" in the medium font.
int style_colon_width();
