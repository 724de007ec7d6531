// The text block: its cell values, line lengths and counts, and the text of
// one line as the file holds it.
#include <cstring>

#include "firmware/python/editor/pyedit.h"
#include "firmware/python/syntax/pyedit_colour.h"

PyeditGlobals g_pyedit = {};

uint16_t pyedit_cell_of_byte(uint8_t byte) {
  if (byte >= 0x20 && byte <= 0x7E) return byte;
  if (byte >= 0x80) return static_cast<uint16_t>(kPyeditKeptByte + byte);
  return ' ';
}

uint16_t pyedit_shown_char(uint16_t cell) {
  return (cell >= kPyeditKeptByte + 0x80 && cell <= kPyeditKeptByte + 0xFF) ? ' ' : cell;
}

void pyedit_clear(PyeditState& st, char* search_text) {
  st.cursor = PyeditCursor{1, 1, 1, 1, 1, 1};
  st.view = PyeditView{1, 1};
  st.line_count = 1;
  st.widest = 0;
  if (search_text) search_text[0] = 0;
  std::memset(g_pyedit.block, 0, sizeof(PyeditBlock));
  for (auto& l : g_pyedit.block->lines) l.cells[0] = kPyeditEndText;
}

void pyedit_clear_from_line(int line) {
  for (int l = line; l <= kPyeditLines; ++l) std::memset(&pyedit_line(l), 0, sizeof(PyeditLine));
}

int pyedit_line_text(char* out, int line, int first_cell) {
  const PyeditLine& l = pyedit_line(line);
  int n = 0;
  for (int c = first_cell; c <= kPyeditCells; ++c) {
    const uint16_t v = l.cells[c - 1];
    if (v == kPyeditEndMark) {
      out[n++] = '\r';
      out[n++] = '\n';
      out[n] = 0;
      return 1;
    }
    if (v == kPyeditEndText) {
      out[n] = 0;
      return 2;
    }
    if (v == 0) break;
    out[n++] = static_cast<char>(v & 0xFF);  // kept bytes go back as themselves
  }
  out[n] = 0;
  return 0;
}

int pyedit_line_length(int line) {
  const PyeditLine& l = pyedit_line(line);
  int n = 0;
  while (n < kPyeditCells && l.cells[n] != kPyeditEndMark && l.cells[n] != kPyeditEndText && l.cells[n] != 0) ++n;
  return n;
}

int pyedit_line_lengths(PyeditBlock* block, int line_count) {
  PyeditBlock* saved = g_pyedit.block;
  g_pyedit.block = block;
  int widest = 0;
  for (int l = 1; l <= kPyeditLines; ++l) {
    int n = l <= line_count ? pyedit_line_length(l) : 0;
    block->lines[l - 1].length = static_cast<int16_t>(n);
    if (n > widest) widest = n;
  }
  g_pyedit.block = saved;
  return widest;
}

int pyedit_line_count(PyeditBlock* block) {
  for (int l = 1; l <= kPyeditLines; ++l) {
    const PyeditLine& line = block->lines[l - 1];
    for (int c = 0; c < kPyeditCells; ++c) {
      if (line.cells[c] == kPyeditEndText) return l;
      if (line.cells[c] == kPyeditEndMark || line.cells[c] == 0) break;
    }
  }
  return kPyeditLines;
}

void pyedit_text_changed(PyeditState& st) {
  g_pyedit.modified = 1;
  pyedit_colour_text(g_pyedit.block);
  st.widest = pyedit_line_lengths(g_pyedit.block, st.line_count);
}
