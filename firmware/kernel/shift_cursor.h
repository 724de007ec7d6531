#pragma once
// The text cursor's kind follows the SETUP record's shift state and insert
// setting; the kernel owns both, so it picks the kind and hands the drawing
// layer its code (disp_set_cursor_kind).

// The cursor kind from the shift state and the insert setting.
void disp_cursor_from_shift();
// The same, keeping the pixel-mode word.
void disp_cursor_from_shift_keep();
