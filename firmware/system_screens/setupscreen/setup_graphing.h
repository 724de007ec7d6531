#pragma once
// What the SETUP screen needs of graphing.
#include <cstdint>

// Sets (set 1) or clears (set 0) `mask` in the flag byte of graph function n.
void graph_func_flag_bits(int n, int set, uint8_t mask);
// Deletes the graph screen's state items so that the next graph is drawn anew.
void gscr_clear_state_items();
// Loads the view window stored in a picture file; -1 when it has none.
int graph_view_window_from_picture(const uint16_t* path);
