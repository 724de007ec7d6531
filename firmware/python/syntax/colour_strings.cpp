// Strings: single-line strings in either quote and triple-quoted strings
// that may run over many lines.
#include "firmware/python/syntax/pyedit_colour.h"

namespace {
uint16_t& attr(PyeditBlock* b, int column, int line) { return b->lines[line - 1].attrs[column - 1]; }
uint16_t at(PyeditBlock* b, int column, int line) { return pyedit_colour_char(b, column, line); }
bool escapes(uint16_t ch, uint16_t quote) { return ch == quote || ch == '\\'; }
}  // namespace

// Colours from the opener to the closing quote, or to the end of the line if there is none. On
// success column and line name the last cell taken, which may be on a later line.
int pyedit_colour_string(PyeditBlock* block, int& column, int& line, int length) {
  const uint16_t quote = at(block, column + length - 1, line);
  // Two more quotes behind the opener mean a triple-quoted string, left to the next record. An
  // empty string has only one more quote and is taken here.
  if (at(block, column + length, line) == quote && at(block, column + length + 1, line) == quote) return 0;
  pyedit_colour_fill(block, line, column, column + length - 1, PYEDIT_ATTR_STRING);
  int c = column + length;
  int l = line;
  int last = column + length - 1;
  for (;;) {
    if (c > kPyeditCells) break;
    uint16_t ch = at(block, c, l);
    if (ch == kPyeditEndText || ch == kPyeditEndMark || ch == 0) break;
    attr(block, c, l) = PYEDIT_ATTR_STRING;
    last = c;
    if (ch == quote) break;
    if (ch == '\\') {
      uint16_t next = at(block, c + 1, l);
      // The pair is passed in one step, so an escaped quote does not close the string.
      if (next == '\'' || next == '"' || next == '\\') {
        attr(block, c + 1, l) = PYEDIT_ATTR_STRING;
        last = c + 1;
        c += 2;
        continue;
      }
      if (next == kPyeditEndMark && l < kPyeditLines) {
        // The string goes on at the start of the next line.
        ++l;
        c = 1;
        // Nothing is coloured on the new line yet; a last of 0 makes the main scan resume at
        // column 1 if the string ends here.
        last = 0;
        continue;
      }
    }
    ++c;
  }
  line = l;
  column = last;
  return 1;
}

int pyedit_colour_long_string(PyeditBlock* block, int& column, int& line, int length) {
  const uint16_t quote = at(block, column + length - 1, line);
  // Only double quotes have an attribute of their own; the triple form in single quotes looks like
  // an ordinary string.
  const uint16_t a = quote == '"' ? PYEDIT_ATTR_LONG_STRING : PYEDIT_ATTR_STRING;
  pyedit_colour_fill(block, line, column, column + length - 1, a);
  int c = column + length;
  int l = line;
  int last = column + length - 1;
  int run = 0;  // quotes in a row
  for (;;) {
    if (c > kPyeditCells) {
      if (l >= kPyeditLines) break;
      ++l, c = 1, last = 0;
      continue;
    }
    uint16_t ch = at(block, c, l);
    if (ch == kPyeditEndText) break;
    if (ch == kPyeditEndMark || ch == 0) {
      if (l >= kPyeditLines) break;
      ++l, c = 1, last = 0;
      continue;
    }
    attr(block, c, l) = a;
    last = c;
    if (ch == quote) {
      // In a""b""" the count reaches 2, the b sets it back to 0, and the last three quotes close
      // the string.
      if (++run == 3) break;
      ++c;
      continue;
    }
    run = 0;
    // An escaped quote is stepped over with its backslash and does not count towards the closing
    // three.
    if (ch == '\\' && escapes(at(block, c + 1, l), quote)) {
      attr(block, c + 1, l) = a;
      last = c + 1;
      c += 2;
      continue;
    }
    ++c;
  }
  line = l;
  column = last;
  return 1;
}
