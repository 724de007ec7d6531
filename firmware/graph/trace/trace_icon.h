#pragma once
// The trace icon of the status bar (22 x 22, 4-bit palette indexes), drawn
// at x 360 unless the status icons are suppressed.
void gscr_draw_trace_icon();
