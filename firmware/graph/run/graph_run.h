#pragma once
// A graph screen in three steps: prepare it (empty the layers, load the
// background, draw grid and axes), run the drawing of every graph of the
// table of functions to draw, and refresh (compose the layers onto the
// work area). Also the formula line, the AUTO zoom's tracking, the SET UP
// and V-Window commands of the graph screens and small screen blits.
// Results are 0 or the calculator's error code.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"
#include "firmware/number/stored/bcd_real.h"

int graph_draw_screen(GraphScreen* screen);
int graph_draw_run(GraphScreen* screen);
void graph_refresh_screen(GraphScreen* screen);
int graph_refresh_screen_marked(GraphScreen* screen);
// The formula line of table entry `entry` (from 0) on text row 1..8, in 21
// columns (32 when wide).
void graph_show_formula(GraphScreen* screen, int entry, int text_row, int wide);
// Widens the AUTO extremes (the zoom reals) by one evaluated point.
void graph_auto_track_point(const BcdReal* x, const BcdReal* y, uint32_t flags, GraphScreen* screen);
// Loads the background picture when needed: 0, or 62 for a file of
// another type.
int graph_background_load(int skip);
// 1 when the SET UP screen changed a setting (state and tables discarded).
int graph_setup_command();
// 1 when the V-Window screen changed the window (state discarded).
int graph_vwin_screen_command(int kind);
// The colour-depth code of the background picture file: 0 (out written), 4
// no file, 43 a bad header or block, 62 a file of another type.
int graph_background_depth(int* out);
// A 4-bit layer onto the work area; nibble 15 leaves the pixel. Flag bit 7:
// only the left 192 columns, the layer's rows 192 bytes apart (96 with
// flag bit 9, a half-width layer).
void graph_layer_to_screen(const uint8_t* layer, uint32_t flags);
// A bitmap centred in the work area, in the bitmap layer's format.
void graph_blit_centred(int width, const uint8_t* data, int height, uint8_t format);
