#pragma once
// The free cursor of the graph screens and the sketch commands it serves:
// the sketch entry (Plot, Line, Circle, Vertical, Horizontal, PEN, Text,
// Plot On/Off/Change, F-Line and Cls), the cursor loop that BOX, IN, OUT
// and INTEGER share with them, its previews, the command hint in the status
// line and the command title. Results are the loop's codes below; an
// application maps them to its own continuation.
#include <cstdint>

#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/graph/zoom/graph_zoom.h"

// Results besides 0 (point taken), KEY_AC_BREAK and function-key codes of
// 30200 or more.
enum GraphLoopResult : int {
  GLOOP_QUIT = -1,
  GLOOP_EXIT = -2,
  GLOOP_NOTHING = -6,
  GLOOP_ERROR = -11,
  GLOOP_PLOTTED = -12,
  GLOOP_BROKEN = -13,
  GLOOP_CHANGED = -14,
  GLOOP_PASTE = 377,
};

// Sketch commands and the phases of these and of BOX (the zoom codes are
// graph_zoom.h's).
enum GraphSketchCode : uint32_t {
  GSK_BOX_END = 300,
  GSK_FLINE_END = 301,
  GSK_CIRCLE_POINT = 355,
  GSK_PLOT_PROGRAM = 370,
};

int graph_sketch_entry(GraphScreen* screen, uint32_t command);
int graph_cursor_loop(GraphScreen* screen, uint32_t command, GraphCursorDesc* description);
// Cls: the whole screen redrawn without the sketch points (how: 0 both
// graphs, 1 as one, 2 the right graph, 3 Picture Plot's own half).
int gscr_cls(GraphScreen* screen, int how);

// The message of a command's title (0 none) and its drawing.
int32_t gscr_command_title(uint32_t command);
int gscr_show_command_title(uint32_t command, const GraphScreen* screen);
// The hint message of a command and its phase flag (0 none), and setting it
// in the status line: 1 when set.
int32_t gscr_hint_message(int flag, uint32_t command);
int gscr_show_hint(int flag, uint32_t command);

// The pending segment's preview, straight into the video memory.
void gscr_draw_rubber_band(uint32_t phase, int32_t x, int32_t y, int32_t x1, int32_t y1, const GraphScreen* screen,
                           int colour);
// Text: one key's display text drawn at (x, y) into the layer (the video
// memory when null); returns the x behind it. Stops before a glyph that
// would pass `right`.
int32_t gscr_text_char(uint32_t key, int32_t x, int32_t y, uint8_t* layer, int colour, int32_t right);
