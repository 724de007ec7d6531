// The sample image of a line style, as the style lists show it.
#include "firmware/dialogs/colour_style/style_samples.h"
#include "firmware/graph/layer/graph_layer.h"

void graph_draw_line_sample(int value, int, int x, int y, int, int) {
  style_sample_draw_at(style_line_sample(value), x, y);
}
