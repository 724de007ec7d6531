// Cursor moves with the arrows; the view follows so that the cursor stays
// among the 7 shown lines and 21 shown columns.
#include "firmware/python/editor/pyedit.h"
#include "registry/key_codes.h"

// Moves the cursor by one arrow key and then scrolls the view by the least amount that shows it
// again. Lines and columns count from 1, and a column may stand one behind the line's last
// character. The key handler changes only the cursor and leaves scrolling to the follow step.
void pyedit_view_follow(PyeditState& st) {
  PyeditCursor& c = st.cursor;
  PyeditView& v = st.view;
  if (c.line < v.top_line) v.top_line = c.line;
  if (c.line > v.top_line + kPyeditViewLines - 1) v.top_line = c.line - (kPyeditViewLines - 1);
  if (c.column < v.first_column) v.first_column = c.column;
  if (c.column > v.first_column + kPyeditViewColumns - 1) v.first_column = c.column - (kPyeditViewColumns - 1);
  if (v.top_line < 1) v.top_line = 1;
  if (v.first_column < 1) v.first_column = 1;
}

int pyedit_cursor_key(PyeditState& st, uint32_t key) {
  PyeditCursor& c = st.cursor;
  const int last_line = st.line_count < kPyeditLines ? st.line_count : kPyeditLines;
  const PyeditCursor before = c;
  switch (key) {
    case KEY_UP:
    case KEY_CLIP_UP:
      if (c.line > 1) {
        --c.line;
        // A shorter line pulls the cursor back to just behind its last character; the former
        // column is not remembered.
        if (c.column > pyedit_line_length(c.line) + 1) c.column = pyedit_line_length(c.line) + 1;
      }
      break;
    case KEY_DOWN:
    case KEY_CLIP_DOWN:
      if (c.line < last_line) {
        ++c.line;
        if (c.column > pyedit_line_length(c.line) + 1) c.column = pyedit_line_length(c.line) + 1;
      }
      break;
    case KEY_LEFT:
    case KEY_CLIP_LEFT:
      if (c.column > 1) {
        --c.column;
      } else if (c.line > 1) {
        --c.line;
        c.column = pyedit_line_length(c.line) + 1;
      }
      break;
    case KEY_RIGHT:
    case KEY_CLIP_RIGHT:
      if (c.column <= pyedit_line_length(c.line)) {
        ++c.column;
      } else if (c.line < last_line) {
        ++c.line;
        c.column = 1;
        st.view.first_column = 1;
      }
      break;
    default:
      return 0;
  }
  pyedit_view_follow(st);
  // 0 also means a handled key that had nowhere to go.
  return (c.line != before.line || c.column != before.column) ? 1 : 0;
}
