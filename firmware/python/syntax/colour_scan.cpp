// The main colouring scan, the keyword and definition routines and the
// cell helpers they share.
#include "firmware/python/syntax/pyedit_colour.h"

namespace {
bool is_digit(uint16_t c) { return c >= '0' && c <= '9'; }
bool is_letter(uint16_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Columns and lines count from 1. Nothing is checked here, so the caller must keep both in range.
uint16_t& attr(PyeditBlock* b, int column, int line) { return b->lines[line - 1].attrs[column - 1]; }

// Does the text at (column, line) start with the record's word?
bool starts_with(PyeditBlock* b, int column, int line, const PyeditWord& w) {
  // A word that would run past the last cell cannot match.
  if (column + w.length - 1 > kPyeditCells) return false;
  for (int i = 0; i < w.length; ++i)
    if (pyedit_colour_char(b, column + i, line) != w.word[i]) return false;
  return true;
}

// The word and the blanks behind it get attribute 5; the column ends on the
// last of them. Declines when the word runs on into a longer name.
int take_word_and_blanks(PyeditBlock* b, int& column, int line, int length) {
  // This keeps "for" from matching in "format", where an "m" follows. A word that ends in the last
  // cell has nothing behind it to test.
  if (column + length <= kPyeditCells && pyedit_colour_is_name_char(pyedit_colour_char(b, column + length, line)))
    return 0;
  int last = column + length - 1;
  pyedit_colour_fill(b, line, column, last, PYEDIT_ATTR_KEYWORD);
  while (last < kPyeditCells && pyedit_colour_char(b, last + 1, line) == ' ') {
    ++last;
    attr(b, last, line) = PYEDIT_ATTR_KEYWORD;
  }
  column = last;
  return 1;
}

// Blanks from column on get 0; returns the first cell that is not a blank.
int skip_blanks(PyeditBlock* b, int column, int line) {
  while (column <= kPyeditCells && pyedit_colour_char(b, column, line) == ' ') {
    attr(b, column, line) = PYEDIT_ATTR_PLAIN;
    ++column;
  }
  return column;
}
}  // namespace

uint16_t pyedit_colour_char(PyeditBlock* block, int column, int line) {
  // Positions outside the block read as the end of the text, so callers may look ahead past the
  // last cell without a test of their own.
  if (line < 1 || line > kPyeditLines || column < 1 || column > kPyeditCells) return kPyeditEndText;
  return pyedit_shown_char(block->lines[line - 1].cells[column - 1]);
}

bool pyedit_colour_is_separator(uint16_t ch) {
  static const char kSeparators[] = "!,[\"-\\#.]$/^%:`&;'<{(=|)>}*?+@ ";
  if (ch == kPyeditEndMark || ch == kPyeditEndText) return true;
  // Codes above 0x7F do not separate, so such characters stay part of the word around them. The
  // end marks are tested first so that this rule cannot reach them.
  if (ch > 0x7F) return false;
  for (const char* s = kSeparators; *s; ++s)
    if (ch == static_cast<uint8_t>(*s)) return true;
  return false;
}

bool pyedit_colour_is_name_char(uint16_t ch) { return is_letter(ch) || is_digit(ch) || ch == '_'; }

int pyedit_colour_fill(PyeditBlock* block, int line, int first, int last, uint16_t a) {
  for (int c = first; c <= last && c <= kPyeditCells; ++c) attr(block, c, line) = a;
  return a == PYEDIT_ATTR_MALFORMED ? 0 : 1;
}

// The first cell is coloured whatever it holds, so the result is never before column and the scan
// always moves on.
int pyedit_colour_word(PyeditBlock* block, int column, int line, uint16_t a) {
  int c = column;
  for (;;) {
    attr(block, c, line) = a;
    if (c == kPyeditCells) break;
    uint16_t next = pyedit_colour_char(block, c + 1, line);
    if (next == 0 || pyedit_colour_is_separator(next)) break;
    ++c;
  }
  return c;
}

void pyedit_colour_comment(PyeditBlock* block, int column, int line) {
  for (int c = column; c <= kPyeditCells; ++c) {
    uint16_t ch = pyedit_colour_char(block, c, line);
    if (ch == kPyeditEndMark || ch == kPyeditEndText || ch == 0) break;
    attr(block, c, line) = PYEDIT_ATTR_COMMENT;
  }
}

int pyedit_colour_keyword(PyeditBlock* block, int& column, int& line, int length) {
  return take_word_and_blanks(block, column, line, length);
}

int pyedit_colour_continuation(PyeditBlock* block, int& column, int& line) {
  attr(block, column, line) = PYEDIT_ATTR_OPERATOR;
  int c = skip_blanks(block, column + 1, line);
  // On failure line and column stay as they were, but the backslash keeps the operator attribute
  // and the blanks behind it are plain.
  if (c > kPyeditCells || pyedit_colour_char(block, c, line) != kPyeditEndMark || line >= kPyeditLines) return 0;
  ++line;
  column = 1;
  return 1;
}

int pyedit_colour_prefixed_string(PyeditBlock* block, int& column, int& line) {
  const PyeditWord* list = pyedit_colour_prefixed_list(pyedit_colour_char(block, column, line));
  if (!list) return 0;
  for (; list->length; ++list) {
    if (!starts_with(block, column, line, *list)) continue;
    // An opener may decline and leave the text to a later record: for b''' the single opener b'
    // also fits, but its routine sees two more quotes and gives way to the triple one.
    if (list->match(block, column, line, list->length)) return 1;
  }
  return 0;
}

// Takes "def" or "class" and then the names after it, up to the first cell that is no name, blank
// or continued line. In "def f(x)" the keyword and its blank end on column 4, the name on 5, and
// the main scan goes on at the bracket in 6.
int pyedit_colour_definition(PyeditBlock* block, int& column, int& line, int length) {
  const uint16_t name_attr = length == 3 ? PYEDIT_ATTR_FUNCTION : PYEDIT_ATTR_CLASS;
  if (!take_word_and_blanks(block, column, line, length)) return 0;
  // `column` stays on the last cell taken; names may follow, also on the
  // lines a backslash continues to.
  int c = column + 1;
  while (c <= kPyeditCells) {
    uint16_t ch = pyedit_colour_char(block, c, line);
    if (is_letter(ch) || ch == '_') {
      // A copy, so that c still marks the start of the name when no string opener fits.
      int at = c;
      if (pyedit_colour_prefixed_string(block, at, line)) {
        column = at;
        return 1;
      }
      c = skip_blanks(block, pyedit_colour_word(block, c, line, name_attr) + 1, line);
      column = c - 1;
    } else if (ch == ' ') {
      c = skip_blanks(block, c, line);
      column = c - 1;
    } else if (ch == '\\') {
      int at = c;
      // If the backslash continues nothing, the main scan goes on right behind it.
      column = c;
      if (!pyedit_colour_continuation(block, at, line)) break;
      column = 0;  // the main scan goes on at the new line's first cell
      c = 1;
    } else {
      break;
    }
  }
  return 1;
}

// Each pass moves at least one cell on or to the next line. Numbers and comments are tried first,
// then the words and string openers of the character's bucket; what is left is coloured as a
// single cell.
void pyedit_colour_text(PyeditBlock* block) {
  int line = 1, column = 1;
  while (line <= kPyeditLines) {
    if (column > kPyeditCells) {
      ++line;
      column = 1;
      continue;
    }
    uint16_t ch = pyedit_colour_char(block, column, line);
    attr(block, column, line) = PYEDIT_ATTR_PLAIN;
    if (ch == kPyeditEndText) return;
    if (ch == kPyeditEndMark || ch == 0) {
      ++line;
      column = 1;
      continue;
    }
    // A dot starts a number only with a digit behind it, as in ".5". Digits inside a name such as
    // "x1" do not get here, because the whole name is taken at its first letter.
    if (is_digit(ch) || (ch == '.' && is_digit(pyedit_colour_char(block, column + 1, line)))) {
      // The number routine returns the first cell not taken, while the match routines below leave
      // the last cell taken and need the + 1.
      column = pyedit_colour_number(block, column, line);
      continue;
    }
    if (ch == '#') {
      pyedit_colour_comment(block, column, line);
      ++line;
      column = 1;
      continue;
    }
    int bucket = pyedit_colour_bucket(ch);
    if (bucket >= 0) {
      bool taken = false;
      for (const PyeditWord* w = pyedit_colour_bucket_records(bucket); w->length; ++w) {
        if (!starts_with(block, column, line, *w)) continue;
        // Match routines move the column and line they are given, so they work on copies until one
        // accepts.
        int c = column, l = line;
        if (w->match(block, c, l, w->length)) {
          column = c + 1;
          line = l;
          taken = true;
          break;
        }
        // After a refusal the next record is tried: for "int" the record "in" fits but declines,
        // and "int" takes the word later in the bucket.
        attr(block, column, line) = PYEDIT_ATTR_PLAIN;
      }
      // An unknown name is passed as a whole, so the "for" at the end of "xfor" is not found as a
      // keyword.
      if (!taken) column = pyedit_colour_word(block, column, line, PYEDIT_ATTR_PLAIN) + 1;
      continue;
    }
    attr(block, column, line) = (ch == ' ' || ch == '?' || ch == '$') ? PYEDIT_ATTR_PLAIN : PYEDIT_ATTR_OPERATOR;
    ++column;
  }
}
