// The text block: its cell values, line lengths and counts, and the text of
// one line as the file holds it (UTF-8).
#include <cstring>

#include "firmware/python/editor/pyedit.h"
#include "firmware/python/syntax/pyedit_colour.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/charset_map.h"

// Converts between character codes, the 16-bit cells of the text block, calculator text and the
// file's UTF-8, and measures lines by scanning for the marks in their cells. pyedit_line_text and
// pyedit_line_length reach the grid through g_pyedit.block, which starts null, so a block has to
// be set before they run. After an edit, pyedit_text_changed refreshes colours, stored lengths and
// the widest line together.
PyeditGlobals g_pyedit = {};

uint16_t pyedit_cell_of_code(unsigned code) {
  if (code >= 0x20 && code <= 0x7E) return static_cast<uint16_t>(code);
  // A lead byte kept alone in a cell would be written back as a single byte and take the next
  // character as its partner.
  if (code < 0x80 || code > 0xFFFF || (code <= 0xFF && str_is_lead_byte(static_cast<uint8_t>(code)))) return ' ';
  return static_cast<uint16_t>(code);
}

unsigned pyedit_next_code(const char* text, int length, int* i) {
  const auto b = static_cast<uint8_t>(text[*i]);
  // A lead byte at the very end has no partner and is returned alone; pyedit_cell_of_code then
  // makes it a blank. The bytes E6 AA give 0xE6AA.
  if (str_is_lead_byte(b) && *i + 1 < length) {
    const auto partner = static_cast<uint8_t>(text[*i + 1]);
    *i += 2;
    return unsigned{b} << 8 | partner;
  }
  *i += 1;
  return b;
}

uint16_t pyedit_shown_char(uint16_t cell) { return pyedit_is_kept_byte(cell) || pyedit_is_foreign(cell) ? ' ' : cell; }

int pyedit_cell_calc_text(uint16_t cell, char* out) {
  const uint16_t c = pyedit_shown_char(cell);
  if (c > 0xFF) {
    out[0] = static_cast<char>(c >> 8);
    out[1] = static_cast<char>(c & 0xFF);
    return 2;
  }
  out[0] = static_cast<char>(c);
  return 1;
}

void pyedit_clear(PyeditState& st, char* search_text) {
  st.cursor = PyeditCursor{1, 1, 1, 1, 1, 1};
  st.view = PyeditView{1, 1};
  st.line_count = 1;
  st.widest = 0;
  if (search_text) search_text[0] = 0;
  std::memset(g_pyedit.block, 0, sizeof(PyeditBlock));
  for (auto& l : g_pyedit.block->lines) l.cells[0] = kPyeditEndText;
  // The cells that indexed this table are gone now, so its places can be given out again.
  pyedit_foreign_reset();
}

// The lines are left with cells of 0 and no end mark, which pyedit_line_text reports as 0. A line
// above 300 clears nothing.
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
    if (v < 0x80)
      out[n++] = static_cast<char>(v);
    else if (pyedit_is_kept_byte(v))
      out[n++] = static_cast<char>(v & 0xFF);  // kept bytes go back as themselves
    else if (pyedit_is_foreign(v))
      n += static_cast<int>(charset_utf8_encode(pyedit_foreign_char(v), out + n));
    else
      n += static_cast<int>(charset_code_utf8(v, out + n));
  }
  out[n] = 0;
  return 0;
}

// Counts from the cells, not from the stored length field, so it is right even before
// pyedit_line_lengths has run.
int pyedit_line_length(int line) {
  const PyeditLine& l = pyedit_line(line);
  int n = 0;
  while (n < kPyeditCells && l.cells[n] != kPyeditEndMark && l.cells[n] != kPyeditEndText && l.cells[n] != 0) ++n;
  return n;
}

int pyedit_line_lengths(PyeditBlock* block, int line_count) {
  PyeditBlock* saved = g_pyedit.block;
  // pyedit_line_length reads through the global, so the given block is put there for the loop and
  // the former one is restored afterwards.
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
      // Leaves only the inner loop: an end mark or a cleared cell finishes this line and the
      // search goes on in the next. Without any end of text the answer is 300.
      if (line.cells[c] == kPyeditEndMark || line.cells[c] == 0) break;
    }
  }
  return kPyeditLines;
}

void pyedit_text_changed(PyeditState& st) {
  g_pyedit.modified = 1;
  pyedit_colour_text(g_pyedit.block);
  // st.line_count must already be up to date here, since lines behind it get a stored length of 0
  // and don't count towards the widest.
  st.widest = pyedit_line_lengths(g_pyedit.block, st.line_count);
}
