#pragma once
// The graphing layer's sample of a line style (x 272, work-area row y), as
// the style lists show it.
void graph_draw_line_sample(int y, int style);
