// Where the free cursor goes: the grid points of the digit keys and the
// centre of the graph area; and the line-style and colour choice.
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/run/graph_run.h"
#include "registry/key_codes.h"

namespace {
constexpr int kGridX[3] = {72, 192, 312};
// Row 0 of the keypad (keys 1-3) lies lowest on the screen, because pixel rows grow downwards
// while the keypad counts up.
constexpr int kGridY[3] = {156, 96, 36};  // rows of the keys 1-3, 4-6, 7-9
constexpr uint16_t kDescKind = 13, kDescFlags = 128;
constexpr uint32_t kDescWord = 0x50000;
constexpr int16_t kItemLineStyle = 13, kItemColour = 5;
}  // namespace

// Any key outside '1'..'9' returns 0 and leaves the point untouched. Key '8' gives k = 7, so
// column 1 and row 2: the point (192, 36).
int gscr_grid_point(uint32_t key, uint32_t command, GraphCursor* point, uint32_t flags) {
  if (key < '1' || key > '9') return 0;
  int k = static_cast<int>(key - '1');  // 0..8: column k % 3, row k / 3
  // Vertical pins the middle row: '9' (k = 8) becomes k = 5, the point (312, 96). Horizontal pins
  // the middle column: '9' becomes k = 7, the point (192, 36).
  if (command == KEY_SKETCH_VERTICAL) k = 3 + k % 3;
  if (command == KEY_SKETCH_HORIZONTAL) k = 3 * (k / 3) + 1;
  int x = kGridX[k % 3];
  if (flags & GSCR_HALF_WIDTH) x /= 2;
  point->x = static_cast<int16_t>(x);
  point->y = static_cast<int16_t>(kGridY[k / 3]);
  // Without this, gscr_draw_cursor would return early for a cursor that was off the area before.
  point->out = 0;
  return 1;
}

void gscr_cursor_centre(GraphScreen* screen) {
  const int column = (screen->flags & GSCR_HALF_WIDTH) ? 96 : 192;
  graph_col_to_world_x(column, &screen->plot_window, screen->flags, &screen->zoom[0]);
  graph_row_to_world_y(96, &screen->plot_window, &screen->zoom[2]);
}

GraphCursorDesc gscr_cursor_desc(const GraphScreen* screen) {
  return {kDescKind, screen->colour, kDescWord, screen->line_style, kDescFlags};
}

int gscr_style_colour_popup(GraphScreen* screen, GraphCursorDesc* description) {
  description->style = screen->line_style;
  description->colour = screen->colour;
  StyleSettingItem items[2] = {{kItemLineStyle, description->style}, {kItemColour, description->colour}};
  const int r = popup_style_settings(items, 2);
  if (r == 1) {
    description->style = static_cast<uint8_t>(items[0].value);
    description->colour = static_cast<uint8_t>(items[1].value);
    // The screen must take the choice before the refresh, which is handed nothing but the screen.
    // Any result other than 1 leaves the screen's style and colour unchanged.
    screen->line_style = description->style;
    screen->colour = description->colour;
    graph_refresh_screen(screen);
  }
  return r;
}
