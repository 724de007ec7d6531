// Selections: their order, copying to the clipboard (end marks as "\r")
// with the copied cells kept beside it, and deleting.
#include <cstring>
#include <vector>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/expr/clipboard/clip_load.h"
#include "firmware/python/editor/pyedit.h"
#include "host/core/heap.h"
#include "registry/error_codes.h"

int pyedit_selection_order(const PyeditCursor& c, int* start_col, int* start_line, int* end_col, int* end_line) {
  const bool reversed =
      c.anchor_line > c.end_line || (c.anchor_line == c.end_line && c.anchor_column > c.end_column);
  *start_col = reversed ? c.end_column : c.anchor_column;
  *start_line = reversed ? c.end_line : c.anchor_line;
  *end_col = reversed ? c.anchor_column : c.end_column;
  *end_line = reversed ? c.anchor_line : c.end_line;
  return reversed ? 1 : 0;
}

void pyedit_selection_normalise(PyeditCursor& c) {
  int sc, sl, ec, el;
  pyedit_selection_order(c, &sc, &sl, &ec, &el);
  c.anchor_column = sc, c.anchor_line = sl, c.end_column = ec, c.end_line = el;
}

int pyedit_copy_selection_core(const PyeditCursor& cursor) {
  int sc, sl, ec, el;
  pyedit_selection_order(cursor, &sc, &sl, &ec, &el);
  const uint32_t capacity = static_cast<uint32_t>(el - sl + 1) * kPyeditCells * 2 + 1;
  char* text = static_cast<char*>(host_heap_alloc(capacity));
  if (!text) return ERR_MEMORY;
  std::vector<uint16_t> cells;
  uint32_t n = 0;
  bool done = false;
  for (int line = sl; line <= el && !done; ++line) {
    const PyeditLine& l = pyedit_line(line);
    int c = line == sl ? sc : 1;
    for (; c <= kPyeditCells; ++c) {
      if (line == el && c >= ec) {
        done = true;
        break;
      }
      const uint16_t v = l.cells[c - 1];
      if (v == kPyeditEndText || v == 0) {
        done = true;
        break;
      }
      cells.push_back(v);
      if (v == kPyeditEndMark) {
        text[n++] = '\r';
        break;
      }
      n += static_cast<uint32_t>(pyedit_cell_calc_text(v, text + n));
    }
  }
  text[n] = 0;
  int r = var_clip_store(text, n + 1, kClipLinear);
  host_heap_free(text);
  if (r != 0) return ERR_MEMORY;
  pyedit_clip_keep(cells.data(), static_cast<int>(cells.size()));
  return 0;
}

int pyedit_copy_selection(const PyeditCursor& cursor) {
  int r = pyedit_copy_selection_core(cursor);
  if (r == 0) return 1;
  err_show_box(static_cast<uint32_t>(r), 1);
  return 0;
}

void pyedit_delete_selection(PyeditState& st) {
  int sc, sl, ec, el;
  pyedit_selection_order(st.cursor, &sc, &sl, &ec, &el);
  // Whole lines strictly between start and end go first.
  const int between = el - sl - 1;
  for (int i = 0; i < between; ++i) {
    for (int l = sl + 1; l < kPyeditLines; ++l) pyedit_line(l) = pyedit_line(l + 1);
    std::memset(&pyedit_line(kPyeditLines), 0, sizeof(PyeditLine));
    --st.line_count;
  }
  if (between > 0) el = sl + 1;
  if (el > sl) {
    // The start line's rest goes before the join: a full start line would
    // refuse the end line's rest that fits once the selection is gone.
    st.cursor.line = sl;
    st.cursor.column = pyedit_line_length(sl) + 1;
    while (st.cursor.column > sc) pyedit_delete_back(st);
  }
  // Then back from the end to the start, joining the end line on.
  st.cursor.line = el;
  st.cursor.column = ec;
  for (int guard = 0; guard < kPyeditCells * 2 + 2; ++guard) {
    if (st.cursor.line < sl || (st.cursor.line == sl && st.cursor.column <= sc)) break;
    pyedit_delete_back(st);
  }
  st.cursor.line = sl;
  st.cursor.column = sc;
  st.cursor.anchor_line = st.cursor.end_line = sl;
  st.cursor.anchor_column = st.cursor.end_column = sc;
  pyedit_view_follow(st);
}
