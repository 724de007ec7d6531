#pragma once
// The graphing layer's sample of a line style, which the style lists show:
// graphing sits above the dialogs, so it puts its drawer here at start-up.
using LineSampleDrawer = void (*)(int value, int mode, int x, int y, int colour_flag, int colour);
void popup_set_line_sample_drawer(LineSampleDrawer drawer);
// The sample at x 272, work-area row y (mode 1, colour flag 0); nothing
// before a drawer is put in place.
void popup_line_sample(int y, int style);
