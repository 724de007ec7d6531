// The text search: case-sensitive, from line 1 or from the cursor.
#include "firmware/python/editor/pyedit.h"
#include "firmware/screen/calcstring/calc_string.h"

// Turns each line's cells from the starting column into calculator text and looks for the wanted
// text there, so a match cannot span two lines. The first hit moves cursor and view; without one
// the state stays unchanged.
int pyedit_search(PyeditState& st, const char* text, int from_cursor) {
  if (!text || !*text) return 0;
  int line = from_cursor ? st.cursor.line : 1;
  int first = from_cursor ? st.cursor.column : 1;
  for (; line <= st.line_count; ++line, first = 1) {
    if (first > kPyeditCells) continue;
    // The line as shown: kept bytes are blanks, so hits count cells.
    char buf[kPyeditCells * 2 + 4];
    int n = 0;
    const PyeditLine& l = pyedit_line(line);
    for (int c = first; c <= kPyeditCells; ++c) {
      const uint16_t v = l.cells[c - 1];
      if (v == kPyeditEndMark || v == kPyeditEndText || v == 0) break;
      n += pyedit_cell_calc_text(v, buf + n);
    }
    buf[n] = 0;
    int pos = str_find_substring(buf, text);
    if (!pos) continue;
    // The hit position counts from 1 within the searched part: first 5 and position 3 give column
    // 7.
    const int column = first + pos - 1;
    st.cursor.line = line;
    st.cursor.column = column;
    st.view.first_column = column < kPyeditViewColumns ? 1 : column;
    int top = line;
    if (st.line_count - line < kPyeditViewLines - 1) top = st.line_count - (kPyeditViewLines - 1);
    st.view.top_line = top < 1 ? 1 : top;
    return 1;
  }
  return 0;
}
