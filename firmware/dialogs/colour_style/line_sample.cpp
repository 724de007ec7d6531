// The style lists' way to the graphing layer's line-style sample.
#include "firmware/dialogs/colour_style/line_sample.h"

namespace {
LineSampleDrawer g_drawer = nullptr;
}

void popup_set_line_sample_drawer(LineSampleDrawer drawer) { g_drawer = drawer; }

void popup_line_sample(int y, int style) {
  if (g_drawer) g_drawer(style, 1, 272, y, 0, 0);
}
