// The background picture state and its image.
#include "firmware/graph/picture/graph_picture.h"

GraphBackground g_graph_background = {};

namespace {
// One static buffer serves every background, so loading another picture overwrites the one before.
uint8_t g_image[kGraphBackgroundBytes];
}

uint8_t* graph_background_image() { return g_image; }

bool graph_background_shown() { return g_graph_background.flags & GPICT_SHOWN; }

// Depths other than 1, 3 and 16 are treated as colour codes, like 3.
uint8_t pict_mode_to_format(int mode) {
  switch (mode) {
    case 1:
      return GPICT_MONO;
    case 3:
      return GPICT_CODES;
    case 16:
      return GPICT_RGB565;
    default:
      return GPICT_CODES;
  }
}
