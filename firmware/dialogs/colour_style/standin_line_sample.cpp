// STAND-IN for the graphing layer's line-style sample until it is in the
// tree: draws the style list's image of the line style at x 272, row y.
// Delete this file when graphing provides graph_draw_line_sample.
#include "firmware/dialogs/colour_style/line_sample.h"

#include "firmware/dialogs/colour_style/style_samples.h"

void graph_draw_line_sample(int y, int style) { style_sample_draw(style_line_sample(style), y); }
