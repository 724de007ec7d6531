#pragma once
// The ZOOM commands of the graph screens: BOX, FACTOR, IN, OUT, AUTO,
// ORIGINAL, SQUARE, ROUND, INTEGER and PREVIOUS, and the keys '+' and '-'
// (IN and OUT about the centre). The new window is written to "VWIN" (or
// "VWINR" for the right-hand graph) and the old one kept as "PREVWIN" only
// after every check passed.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"

enum GraphZoomCode : uint32_t {
  GZOOM_KEY_IN = 0x89,
  GZOOM_KEY_OUT = 0x99,
};

// 0 with the new window stored, -6 when nothing changed (also after an
// error box), or a result of the cursor loop.
int graph_zoom_entry(GraphScreen* screen, uint32_t code);
// The window arithmetic: 0, 21 when PREVIOUS has no saved window, 28 for an
// invalid window, 4 when the previous window cannot be saved, or the error
// of the AUTO drawing pass or of the square window.
int graph_zoom_apply(uint32_t code, GraphScreen* screen);
