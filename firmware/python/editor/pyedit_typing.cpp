// Typing into the block: insert and overwrite, new lines with automatic
// indentation, and the delete before the cursor that joins lines.
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/python/editor/pyedit.h"
#include "firmware/python/shell/shell.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "host/core/key_queue.h"
#include "registry/key_codes.h"

namespace {
// The value that ends a line: the end mark, or the end of text on the last line.
uint16_t line_end(const PyeditState& st, int line) {
  return line >= st.line_count ? kPyeditEndText : kPyeditEndMark;
}

// Typing the text has no room for: told to a host that types a file, which
// counts what did not go in.
int refuse() {
  g_key_typing_refused.fetch_add(1, std::memory_order_relaxed);
  return 0;
}

void store_length(int line) { pyedit_line(line).length = static_cast<int16_t>(pyedit_line_length(line)); }

// Removes line `line`: the lines below move up, the last record is cleared.
void remove_line(PyeditState& st, int line) {
  for (int l = line; l < kPyeditLines; ++l) pyedit_line(l) = pyedit_line(l + 1);
  std::memset(&pyedit_line(kPyeditLines), 0, sizeof(PyeditLine));
  --st.line_count;
}

void move_right(PyeditState& st) {
  ++st.cursor.column;
  pyedit_view_follow(st);
}

// The lengths of the lines in use; the cells behind the last line cleared.
void tidy(PyeditState& st) {
  for (int l = 1; l <= st.line_count; ++l) store_length(l);
  if (st.line_count < kPyeditLines) pyedit_clear_from_line(st.line_count + 1);
}
}  // namespace

int pyedit_make_room(int line, int cell, int n) {
  PyeditLine& l = pyedit_line(line);
  const int length = pyedit_line_length(line);
  int open = kPyeditLineMax - length;  // the end mark may move up to cell 256
  if (open > n) open = n;
  if (open <= 0) return 0;
  // Cells cell..length+1 (the end mark with them) move right by `open`.
  for (int c = length + 1; c >= cell; --c) l.cells[c - 1 + open] = l.cells[c - 1];
  return open;
}

int pyedit_insert_text(PyeditState& st, const char* text, int length, const char* suffix, int suffix_length) {
  PyeditCursor& cur = st.cursor;
  PyeditLine& l = pyedit_line(cur.line);
  // One cell a character; more than a line holds is never written.
  uint16_t cells[kPyeditCells];
  int total = 0;
  for (int i = 0; i < length && total < kPyeditCells;)
    cells[total++] = pyedit_cell_of_code(pyedit_next_code(text, length, &i));
  const int text_cells = total;
  for (int i = 0; i < suffix_length && total < kPyeditCells;)
    cells[total++] = pyedit_cell_of_code(pyedit_next_code(suffix, suffix_length, &i));
  if (total <= 0) return 0;
  int room;
  if (g_setup_record[SETUP_INSERT] == 1) {
    room = kPyeditCells - cur.column;
    if (room > total) room = total;
    if (room <= 0) return refuse();
    const int old_length = pyedit_line_length(cur.line);
    const uint16_t end = l.cells[old_length] ? l.cells[old_length] : line_end(st, cur.line);
    const int new_end = cur.column - 1 + room;  // cell index behind the written text
    if (new_end > old_length) {
      for (int c = old_length; c < new_end; ++c) l.cells[c] = ' ';
      l.cells[new_end] = end;
    }
  } else {
    room = pyedit_make_room(cur.line, cur.column, total);
    if (room == 0) return refuse();
  }
  if (room < total) refuse();  // written in part
  int written_text = 0;
  for (int i = 0; i < room; ++i) {
    l.cells[cur.column - 1 + i] = cells[i];
    if (i < text_cells) ++written_text;
  }
  store_length(cur.line);
  g_pyedit.modified = 1;
  for (int i = 0; i < written_text; ++i) move_right(st);
  return 1;
}

int pyedit_insert_code(PyeditState& st, uint32_t code) {
  char text[64], suffix[16];
  int n = pyapp_key_text(code, text, sizeof text, suffix, sizeof suffix);
  if (n <= 0) return 0;
  return pyedit_insert_text(st, text, str_length(text), suffix, str_length(suffix));
}

int pyedit_indent_width(int indent, int line, int column) {
  if (!indent) return 0;
  const PyeditLine& l = pyedit_line(line);
  int n = 0;
  while (n < column - 1 && l.cells[n] == ' ') ++n;
  if (column > 1 && l.cells[column - 2] == ':') n += 2;
  return n > kPyeditLineMax ? kPyeditLineMax : n;
}

int pyedit_new_line(PyeditState& st, int indent) {
  PyeditCursor& cur = st.cursor;
  if (st.line_count >= kPyeditLines) return refuse();
  const int n = pyedit_indent_width(indent, cur.line, cur.column);
  const int length = pyedit_line_length(cur.line);
  const int rest = length - (cur.column - 1);
  if (rest + n >= kPyeditCells) return refuse();
  for (int l = kPyeditLines; l > cur.line + 1; --l) pyedit_line(l) = pyedit_line(l - 1);
  PyeditLine& old = pyedit_line(cur.line);
  PyeditLine& fresh = pyedit_line(cur.line + 1);
  std::memset(&fresh, 0, sizeof fresh);
  for (int i = 0; i < n; ++i) fresh.cells[i] = ' ';
  for (int i = 0; i <= rest; ++i) fresh.cells[n + i] = old.cells[cur.column - 1 + i];  // with the line's end
  old.cells[cur.column - 1] = kPyeditEndMark;
  for (int c = cur.column; c < kPyeditCells; ++c) old.cells[c] = 0;
  store_length(cur.line);
  store_length(cur.line + 1);
  ++st.line_count;
  cur.line += 1;
  cur.column = 1;
  st.view.first_column = 1;
  pyedit_view_follow(st);
  for (int i = 0; i < n; ++i) move_right(st);
  return 1;
}

void pyedit_delete_back(PyeditState& st) {
  PyeditCursor& cur = st.cursor;
  if (cur.line == 1 && cur.column == 1) {
    pyedit_cursor_key(st, KEY_RIGHT);
    if (cur.line == 1 && cur.column == 1) return;
  }
  if (cur.column == 1) {
    const int prev = cur.line - 1;
    const int prev_length = pyedit_line_length(prev);
    const int length = pyedit_line_length(cur.line);
    if (prev_length + length <= kPyeditLineMax) {
      PyeditLine& p = pyedit_line(prev);
      const PyeditLine& l = pyedit_line(cur.line);
      for (int i = 0; i <= length; ++i) p.cells[prev_length + i] = l.cells[i];  // with its end
      remove_line(st, cur.line);
      cur.line = prev;
      cur.column = prev_length + 1;
    } else {
      cur.line = prev;
      cur.column = prev_length + 1;
    }
    pyedit_view_follow(st);
    tidy(st);
    return;
  }
  PyeditLine& l = pyedit_line(cur.line);
  for (int c = cur.column - 1; c < kPyeditCells; ++c) l.cells[c - 1] = l.cells[c];
  l.cells[kPyeditCells - 1] = 0;
  --cur.column;
  // Keep the character before the cursor in view.
  if (cur.column > 1 && cur.column - 1 < st.view.first_column) st.view.first_column = cur.column - 1;
  pyedit_view_follow(st);
  tidy(st);
}
