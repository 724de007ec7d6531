// Tests on out-of-area flags and the start of a list's colour cycle.
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/layer/graph_layer.h"

// graph_list_colour_start returns positions in this array, so reordering it means changing that
// switch too.
const uint8_t kGraphListColourCycle[kGraphListColours] = {1, 4, 2, 5, 0};

// A value of `a` outside the listed ones gives 0 even when `b` equals it.
int graph_flag_same(uint32_t a, uint32_t b) {
  switch (a) {
    case 0:
    case PLOT_ABOVE:
    case PLOT_BELOW:
    case PLOT_RIGHT:
    case PLOT_LEFT:
    case PLOT_Y_UNDEFINED:
    case PLOT_X_UNDEFINED:
      return a == b ? 1 : 0;
    default:
      return 0;
  }
}

int graph_flag_not_opposite(uint32_t a, uint32_t b) {
  const bool opposite = (a == PLOT_ABOVE && b == PLOT_BELOW) || (a == PLOT_BELOW && b == PLOT_ABOVE) ||
                        (a == PLOT_LEFT && b == PLOT_RIGHT) || (a == PLOT_RIGHT && b == PLOT_LEFT);
  return opposite ? 0 : 1;
}

// A colour in the cycle starts at its own position: colour 4 gives 1, where the array holds 4.
int graph_list_colour_start(int colour, int number) {
  switch (colour) {
    case 0:
      return 4;
    case 1:
      return 0;
    case 2:
      return 2;
    case 4:
      return 1;
    case 5:
      return 3;
    case 3:
    case 6: {
      // These colours are not in the cycle, so the number picks the start: 7 gives 1. Adding 5
      // keeps the remainder from going negative: 0 gives 4.
      const int m = ((number - 1) % 5 + 5) % 5;
      return m;
    }
    default:
      return 0;
  }
}
