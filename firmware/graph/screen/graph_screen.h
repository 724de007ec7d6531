#pragma once
// The graph-screen record: one per interactive graph screen, owned by the
// application that shows it and passed by pointer to every graph-screen
// operation; never stored in main memory. Pointers are 32-bit handles of
// the firmware heap (0 none).
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// The working copy of the window in force, read by every pixel/world
// conversion: Xmin, Xmax, Xscl, Xdot, half-width Xdot, Ymin, Ymax, Yscl,
// Ydot, Tmin, Tmax, Tpitch, then Tmin and Tmax again as working copies.
struct PlotWindow {
  BcdReal xmin, xmax, xscl, xdot, half_xdot;
  BcdReal ymin, ymax, yscl, ydot;
  BcdReal tmin, tmax, tpitch, tmin_work, tmax_work;
};

struct GraphScreen {
  uint32_t sketch_layers;  // the drawing layer; the shading layer follows it
  PlotWindow plot_window;
  BcdReal zoom[4];  // X1, X2, Y1, Y2
  uint32_t point_records;
  uint32_t function_table;
  uint8_t inequality_count;
  uint8_t arrangement;  // bits 0-1 angle, 2-3 screens, 4-5 formula line, 6 Plot, 7 derivative
  uint8_t readout;      // bits 0-1 Coord, 2 Label, 3 Simul Graph, 4 Locus, 5 draw speed High
  uint32_t flags;       // bit 7 half width, 6 right half, 5 plain redraw, 2 auto pass, 0-1 X/Y reversed
  uint8_t line_style;
  uint8_t colour;
  uint8_t table_matrix;
  uint32_t table_view[4];  // top row, first column, cursor column, cursor row
  uint32_t program_flag;
  // Drawing only the selected entries (flag 0x20000) while both are nonzero.
  uint32_t selection[2];
  // The block of the drawing, shading and four overlap layers (graph_layer.h).
  uint32_t layer_block;
  // 1: the axes drawer sets Xscl and Yscl from the window first.
  uint32_t auto_scale;
};

enum GraphScreenFlag : uint32_t {
  GSCR_X_REVERSED = 1u << 0,
  GSCR_Y_REVERSED = 1u << 1,
  GSCR_AUTO_PASS = 1u << 2,
  GSCR_PLAIN_REDRAW = 1u << 5,
  GSCR_NORMAL_SPEED = 1u << 8,  // Y= graphs evaluated at every column
  GSCR_RIGHT_HALF = 1u << 6,
  GSCR_HALF_WIDTH = 1u << 7,
};

// The sketch line style of SETUP byte 86 ("Sketch Line"): 1 -> 3, 2 -> 5,
// 3 -> 8, 4 -> 18, else 2.
uint8_t gscr_sketch_style(uint8_t setting);
// The sketch colour of SETUP byte 88 ("Plot/LineCol"): 1..7 as they stand, else 0.
uint8_t gscr_sketch_colour(uint8_t setting);
