/*
 * Maps two SETUP bytes to sketch drawing values, replacing out-of-range settings with a default.
 */
#include "firmware/graph/screen/graph_screen.h"

uint8_t gscr_sketch_style(uint8_t setting) {
  static const uint8_t kStyles[5] = {2, 3, 5, 8, 18};
  return setting <= 4 ? kStyles[setting] : kStyles[0];
}

uint8_t gscr_sketch_colour(uint8_t setting) { return setting >= 1 && setting <= 7 ? setting : 0; }
