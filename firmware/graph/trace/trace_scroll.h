#pragma once
// The window scroll of a Y= trace that runs over the left or right edge.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"

// The window moved by 24 dots with the key (LEFT or RIGHT), the cursor
// column 21 pixels back and the screen drawn afresh: 0 (also when the
// window refused the move, the error shown), or -11 after an error box.
int gscr_trace_scroll(GraphScreen* screen, uint32_t key, int32_t* column);
// Both 4-bit sketch layers (384 rows of 192 bytes) moved by 24 pixels
// against the key (RIGHT: left); the freed columns transparent.
void gscr_layers_shift(uint32_t key, uint8_t* layers);
