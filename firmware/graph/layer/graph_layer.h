#pragma once
// The graph layers and everything that draws into them: 4-bit planes over
// the work area (192 rows of 384 pixels, 192 bytes a row, the even column
// in the high nibble, 15 empty), the clipped single-pixel plot that
// recomposes and shows each pixel it writes, the pens of the line styles,
// integer lines and segments, the Plot dot, the plot marks, the pens that
// write straight into video memory for previews, and two tests on
// out-of-area flags. Coordinates are work-area columns and rows; "flags"
// is the screen's area-flag word:
//   0x80 half width (columns 3..189), with 0x40 drawn in the right half
//   (shifted by 192 after clipping); 0x10 strip drawing (only columns
//   3..44, or 339..381 with 0x08); 0x20 layers only (the screen is not
//   written).
// Firmware thread only; nothing here allocates except graph_layers_take.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"

constexpr int kLayerColumns = 384;
constexpr int kLayerRows = 192;
constexpr int kLayerRowBytes = 192;
constexpr uint32_t kGraphLayerSize = 36864;
// The drawing layer, the shading layer, then the four inequality overlap
// planes, in one block.
constexpr int kGraphLayerCount = 6;
constexpr uint32_t kGraphLayerBlockSize = kGraphLayerSize * kGraphLayerCount;
constexpr uint8_t kLayerEmpty = 15;

// Area-flag bits read by the pens.
enum GraphAreaFlag : uint32_t {
  GAREA_RIGHT_STRIP = 0x08,
  GAREA_STRIP = 0x10,
  GAREA_LAYERS_ONLY = 0x20,
  GAREA_RIGHT_HALF = 0x40,
  GAREA_HALF_WIDTH = 0x80,
};

// Plot-mode bits of graph_plot_point.
enum GraphPlotMode : uint8_t {
  GPLOT_ERASE_LAYER = 0x20,  // with GPLOT_ERASE: empty the given layer
  GPLOT_SHADE = 0x40,        // draw into (erase: empty) the shading layer
  GPLOT_ERASE = 0x80,
};

// The six-layer block of the screen: made (all empty) on first use and
// kept by handle in the screen, whose drawing layer then points at its
// first layer; it also becomes the block whose overlap planes the pens use.
// Null when the heap has no room.
uint8_t* graph_layers_take(GraphScreen* screen);
// The screen's drawing layer, or null.
uint8_t* graph_screen_layer(const GraphScreen* screen);
// The drawing layer of the block last taken, or null.
uint8_t* graph_current_layer();
// The current block's overlap plane k (1..4), or null without a block.
uint8_t* graph_overlap_plane(int k);
// Forgets the current block (the heap was emptied at an application start).
void graph_layers_forget();
// Empties the four overlap planes of the current block.
void graph_overlap_planes_clear();

// One nibble: 255 outside the layer; writing outside does nothing.
int graph_layer_get(const uint8_t* layer, int32_t column, int32_t row);
void graph_layer_set(uint8_t* layer, int32_t column, int32_t row, int nibble);
// Empties rows 0-2 and 190-191 and columns 0-2 and 382-383.
void graph_layer_clear_border(uint8_t* layer);
// The shading layer that goes with a drawing layer (the next one).
inline uint8_t* graph_shade_layer(uint8_t* layer) { return layer ? layer + kGraphLayerSize : nullptr; }

// The visible colour of a pixel: the given layer's nibble, else the shading
// layer's; 15 leaves the screen as it is. Shown with the host told, unless
// flags has 0x20.
void graph_layer_show(uint8_t* layer, int32_t column, int32_t row, uint32_t flags);

// Counts pen calls; the dashed and dotted styles read it.
extern uint32_t graph_pen_counter;

void graph_plot_point(uint8_t* layer, int32_t column, int32_t row, uint8_t mode, uint32_t flags, int colour);
void graph_pen_dot(uint8_t* layer, int32_t column, int32_t row, int style, uint32_t flags, int colour);
// A line from the start (not drawn) to the end (drawn), a pen dot at each
// pixel; style 1 draws nothing.
void graph_line_pixels(uint8_t* layer, int32_t c1, int32_t r1, int32_t c2, int32_t r2, int style, uint32_t flags,
                       int colour);
// The pen at point 1, then the line to point 2: both ends drawn.
void graph_draw_segment(uint8_t* layer, int32_t c1, int32_t r1, int32_t c2, int32_t r2, int style, uint32_t flags,
                        int colour);
// The line of graph_line_pixels into the screen's drawing layer, shading
// each new column (Y-based entries) or row (X-based) it reaches.
void graph_draw_line_shaded(int32_t c1, int32_t r1, int32_t c2, int32_t r2, int style, uint32_t flags, int colour,
                            GraphScreen* screen, int entry);
// The 3 x 3 dot of the Plot draw type.
void graph_plot_dot3(int32_t column, int32_t row, uint8_t* layer, uint32_t flags, int colour);
// Plot mark kind 0..4 centred at (column, row); other kinds draw nothing.
void graph_draw_mark(int32_t column, int32_t row, uint8_t* layer, uint8_t mode, uint32_t flags, int colour, int kind);
// A pattern of w x h palette indexes with its top-left pixel at (x, y):
// 15 is left as it is, 0 takes `colour` (left as it is when that is
// kPatternNoColour); pixels outside the full graph area are skipped. Into
// the 4-bit layer `target`, or into video memory when it is null.
constexpr int kPatternNoColour = 255;
void gscr_blit_pattern(uint8_t* target, int32_t x, int32_t y, int w, int h, const uint8_t* pattern, int colour);
// A map of w x h cells (0 takes the colour, 15 stays) with its top-left
// cell at (column, row), into the layer (into video memory when it is
// null); cells outside the full graph area are skipped.
void graph_draw_cell_map(const uint8_t* cells, int w, int h, int32_t column, int32_t row, uint8_t* layer, int colour);

// The list colour cycle: blue, red, green, magenta, black.
constexpr int kGraphListColours = 5;
extern const uint8_t kGraphListColourCycle[kGraphListColours];
// The start position (0..4) of a function's list colours.
int graph_list_colour_start(int colour, int number);

// Pens and lines straight into video memory, without telling the host.
void graph_pen_direct(int32_t column, int32_t row, int style, uint32_t flags, int colour, uint32_t step);
void graph_draw_line_direct(int32_t c1, int32_t r1, int32_t c2, int32_t r2, int style, uint32_t flags, int colour);
void graph_draw_hline_direct(int32_t row, int style, uint32_t flags, int colour);
// The zoom box: three outlines (one pixel out, through, one pixel in).
void graph_draw_box_frame(int32_t c1, int32_t c2, int32_t r1, int32_t r2, int colour);

// 1 when a and b are the same out-of-area flag (0, 0x100 ... 0x2000).
int graph_flag_same(uint32_t a, uint32_t b);
// 0 when a and b lie on opposite sides of the graph area, else 1.
int graph_flag_not_opposite(uint32_t a, uint32_t b);

// The image of a line style (66 x 18, black on white) with its top-left
// pixel at (x, y) of the work area.
void graph_draw_line_sample(int value, int mode, int x, int y, int colour_flag, int colour);
