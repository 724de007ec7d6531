/*
 * Steps a 1-based cursor through a list, wrapping at both ends, and moves the window of shown rows
 * just far enough to keep the cursor inside it.
 */
#include "firmware/dialogs/colour_style/list_cursor.h"
#include "registry/key_codes.h"

#include <algorithm>

namespace {}

void list_cursor_move(unsigned key, int* cursor, int* first, int count, int visible) {
  if (!cursor || !first || count < 1) return;
  if (visible < 1) visible = 1;
  if (key == KEY_UP) {
    if (*cursor <= 1) {
      *cursor = count;
      *first = std::max(1, count - visible + 1);
      return;
    }
    --*cursor;
  } else if (key == KEY_DOWN) {
    if (*cursor >= count) {
      *cursor = 1;
      *first = 1;
      return;
    }
    ++*cursor;
  } else {
    return;
  }
  if (*cursor < *first) *first = *cursor;
  // With 5 visible rows and first at 1, a step to row 6 moves first to 2.
  if (*cursor > *first + visible - 1) *first = *cursor - visible + 1;
}
