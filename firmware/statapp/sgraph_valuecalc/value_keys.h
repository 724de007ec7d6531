#pragma once
// What the value screens share: the key loop with the cursor on the graph,
// the keys every screen answers alike, and the redraws they ask for.
#include <cstdint>

#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/screen/graph_screen.h"

// A key read over the graph: 1 a character (in *key), 0 a control code, -1
// when the menu that ends the calculation is on top. The
// cursor is drawn while the key is read (unless it is out).
int sgraph_value_read_key(GraphCursor* cursor, uint32_t* key);

// The keys all value screens answer alike: what they ask for.
enum class ValueKeyAction { not_mine, go_on, redraw, vwin_done, setup_done };
// 30030 (V-Window memory), SET UP, the picture keys; not_mine for any
// other key.
ValueKeyAction sgraph_value_common_key(uint32_t key, GraphScreen* screen);
// Keys the screens pass over: 0 and the control codes 30000-30199.
bool sgraph_value_key_ignored(uint32_t key);
// The cursor on the pixel of a curve point; out when it cannot be shown.
void sgraph_value_place_cursor(GraphScreen* screen, int32_t column, int32_t row, GraphCursor* cursor);
