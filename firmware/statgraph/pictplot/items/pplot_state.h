#pragma once
// Picture Plot's plot state: the one record of the Picture Plot screen that
// the statistical graph engine reads and writes (points, layers, the split
// time layouts, the view values of both halves, the thirteen settings and
// the time axis). The Picture Plot screen owns the record and points
// g_pplot_state at it while it runs; null otherwise. Never stored: the
// settings go to the item "SETUP" (pplot_items.h).
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

struct GraphScreen;

// A point's colour and the Plot/Sketch Color settings.
enum PictColour : uint8_t {
  PICT_BLACK = 0,
  PICT_BLUE = 1,
  PICT_GREEN = 2,
  PICT_CYAN = 3,
  PICT_RED = 4,
  PICT_MAGENTA = 5,
  PICT_YELLOW = 6,
  PICT_WHITE = 7,
};

// The settings, one byte each, in the order of the setup rows.
enum PplotSetting : int {
  PPLOT_AXTRANS_WIND,
  PPLOT_GRAPH_FUNC,
  PPLOT_PLOT_COLOUR,
  PPLOT_PLOT_TYPE,
  PPLOT_SKETCH_COLOUR,
  PPLOT_SKETCH_LINE,
  PPLOT_ANGLE,
  PPLOT_COMPLEX_MODE,
  PPLOT_COORD,
  PPLOT_GRID,
  PPLOT_AXES,
  PPLOT_LABEL,
  PPLOT_DISPLAY,
  PPLOT_SETTINGS,
};

// View values in the order of the graph screen's window: Xmin, Xmax, Xscl,
// Xdot, half-width Xdot, Ymin, Ymax, Yscl, Ydot, then the T values.
enum PplotViewValue : int {
  PPLOT_XMIN,
  PPLOT_XMAX,
  PPLOT_XSCL,
  PPLOT_XDOT,
  PPLOT_HALF_XDOT,
  PPLOT_YMIN,
  PPLOT_YMAX,
  PPLOT_YSCL,
  PPLOT_YDOT,
  PPLOT_VIEW_VALUES = 14,
};
struct PplotView {
  BcdReal v[PPLOT_VIEW_VALUES];
};

// The time axis of the right graph: Xmin, Xmax, Xscl, Xdot, half-width Xdot.
constexpr int kPplotTimeValues = 5;

// The two overlay planes: 384 x 192 pixels at 4 bits, 36,864 bytes each,
// the plane of layer 1 right after that of layer 0.
constexpr uint32_t kPplotPlaneSize = 36864;

// Layouts: 0 one graph; 1 time against Y and 2 time against X, both split
// into a left graph and a right time graph. The graph engine's plot-axes
// setting is the same word (1 t and y, 2 t and x; 0 stands for x only).
enum PplotLayout : uint16_t { PPLOT_ONE_GRAPH = 0, PPLOT_TIME_Y = 1, PPLOT_TIME_X = 2 };

struct PictPlotState {
  uint16_t point_count;
  uint16_t point_limit;
  uint16_t current_point;  // 1-based
  uint32_t moving;         // non-zero while the current point is moved
  uint32_t moving_copy;
  uint32_t layer;  // the overlay plane drawn into, 0 or 1
  uint16_t layout;
  uint8_t* planes;      // both planes, 2 x kPplotPlaneSize bytes
  GraphScreen* view;    // the graph screen of Picture Plot
  PplotView left_view;  // the left graph of a split layout
  PplotView value_source;
  BcdReal time_axis[kPplotTimeValues];
  uint8_t settings[PPLOT_SETTINGS];
  BcdReal start;  // first time value
  BcdReal step;   // time step
  // What the graph engine reads of the picture: its handle, position and
  // fade, the display setting (0 centred), whether the picture brings a
  // coordinate system with its own window, and the picture mode (2 RGB565).
  uint32_t picture;
  int16_t picture_x, picture_y;
  uint8_t fade;
  uint8_t display;
  uint16_t own_window;
  PplotView picture_view;
  uint8_t picture_mode;
};

extern PictPlotState* g_pplot_state;

// The layout word of the running Picture Plot screen; 0 without one.
uint16_t pplot_time_layout();
