#pragma once
// What every cursor loop of the graph screen shares: the cursor sprite with
// the pixels saved under it, the dotted guide lines from a point to the
// axes and their switch, the grid points of the digit keys, the line-style
// and colour choice, the Sketch circle, the free cursor's start, and the
// yes/no rules that decide by application, arrangement, command and
// GRPMODE what a loop shows or stores. Firmware thread only.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"

// Command codes of the graph screens that the rules name.
enum GscrCommand : uint32_t {
  GCMD_TANGENT_PHASE = 356,
  GCMD_NORMAL_PHASE = 357,
};

// One cursor: graph-area column and row, the out-of-area flag (nonzero: not
// on the screen, nothing drawn) and the pixels saved under the sprite.
constexpr int kCursorSaved = 19 * 19;  // the larger of 19 x 19 and 13 x 24
struct GraphCursor {
  int16_t x, y;
  uint16_t out;
  uint16_t saved[kCursorSaved];
};

// Saves under and paints the sprite (the PAN arrow in colour 5 for 30265),
// then marks the cursor shown at (x, y); the arrow leaves it not shown.
void gscr_draw_cursor(GraphCursor* cursor, uint32_t command, int colour);
// Marks the cursor not shown and writes the saved pixels back, clipped to
// the graph area.
void gscr_erase_cursor(GraphCursor* cursor, uint32_t command);
// The sprite's rectangle from the video memory; pixels off the screen as 0.
void gscr_cursor_save_under(GraphCursor* cursor, uint32_t command);
void gscr_cursor_paint_cross(const GraphCursor* cursor, int colour);
void gscr_cursor_paint_hand(const GraphCursor* cursor, int colour);

// The guide-line switch (on at start-up): SHIFT+UP on, SHIFT+DOWN off.
extern uint8_t g_gscr_guides_on;
// Dotted lines: every pixel whose running coordinate is a multiple of 3,
// from the first (included) to the last (excluded), set to black in the
// video memory, or to 0 in a 4-bit layer when one is given.
void gscr_dotted_hline(int32_t x_from, int32_t x_to, int32_t row, uint8_t* layer);
void gscr_dotted_vline(int32_t x, int32_t row_from, int32_t row_to, uint8_t* layer);
// The two guide lines of a point at (column, row): towards the column of
// x = 0 and the row of y = 0 of the screen's window. Positions off the area
// come in as they are converted (beyond 3..381 or 3..189).
void gscr_draw_guides(const GraphScreen* screen, int32_t column, int32_t row, uint8_t* layer);
// The ranges of the two lines, for the drawing above: first..last (last
// excluded); false when the line is not drawn. `axis` is the axis's
// column (row); `axis_side` 0 on the area, 1 right of (below) it, -1 left
// of (above) it.
bool gscr_guide_range(int32_t point, int32_t axis, int axis_side, int32_t limit, int32_t* first, int32_t* last);
// SHIFT+UP (30052) or SHIFT+DOWN (30053): switches the guides and,
// when switched on, draws them for the point; then refreshes.
void gscr_guides_key(GraphScreen* screen, int32_t column, int32_t row, uint32_t key);

// A digit key '1'..'9' puts the cursor on its grid point (x halved with
// flag bit 7; Vertical and Horizontal keep one coordinate's rows): 1, else 0.
int gscr_grid_point(uint32_t key, uint32_t command, GraphCursor* point, uint32_t flags);
// The cursor description the loops hand to the sprite and the style popup:
// {13, colour, 0x50000, line style, 128}.
struct GraphCursorDesc {
  uint16_t kind;
  uint8_t colour;
  uint32_t word;
  uint8_t style;
  uint16_t flags;
};
GraphCursorDesc gscr_cursor_desc(const GraphScreen* screen);
// The line-style and colour popup on the description's two rows; a choice
// (result 1) becomes the screen's style and colour and refreshes.
int gscr_style_colour_popup(GraphScreen* screen, GraphCursorDesc* description);
// The Sketch circle through the screen's X1, Y1 (centre) and X2, Y2 (a
// point), or with radius X2 when radius_given: drawn in radians over
// 0..2 pi whatever the angle setting. 0 or the drawing's error.
int gscr_draw_circle(GraphScreen* screen, int radius_given, int style, int colour);
// The circle's parametric evaluator: X in the result's first real, Y in
// its second (entry->rows holds the handle of centre X, Y and radius).
struct GraphFuncTableEntry;
struct CalcValue;
void gscr_circle_eval(const BcdReal* t, CalcValue* result, GraphScreen* screen, GraphFuncTableEntry* entry);
// X1, Y1 := the world point of column 192 (96 with flag bit 7), row 96.
void gscr_cursor_centre(GraphScreen* screen);

// The rules, each yes (1) or no (0).
int gscr_guides_allowed(int force, const GraphScreen* screen);
int gscr_hint_allowed(uint32_t command, int* result_flag, int integral_flag, const GraphScreen* screen);
int gscr_title_allowed(uint32_t command, const GraphScreen* screen);
int gscr_coord_store_allowed(uint32_t command, const GraphScreen* screen);
int gscr_coord_toggle_allowed(uint32_t command, const GraphScreen* screen);
int gscr_coord_label_allowed(uint32_t command, const GraphScreen* screen);
int gscr_is_tangent_normal(uint32_t command);
// A SHIFT menu (ids 246-266) on top whose first label is 635: the graph
// screen's loops end with -6.
int gscr_shift_menu_on_top();
// Bits 2-3 of the arrangement byte.
inline int gscr_arrangement(const GraphScreen* screen) { return (screen->arrangement >> 2) & 3; }
