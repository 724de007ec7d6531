// Numbers: decimal, binary, octal and hexadecimal, fractions, exponents and
// imaginary parts; a token that breaks the rules is shown as malformed.
#include "firmware/python/syntax/pyedit_colour.h"

namespace {
bool is_digit(uint16_t c) { return c >= '0' && c <= '9'; }
bool is_letter(uint16_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
uint16_t lower(uint16_t c) { return (c >= 'A' && c <= 'Z') ? c + 0x20 : c; }

bool digit_of_base(uint16_t c, int base) {
  switch (base) {
    case 2: return c == '0' || c == '1';
    case 8: return c >= '0' && c <= '7';
    case 16: return is_digit(c) || (lower(c) >= 'a' && lower(c) <= 'f');
    default: return is_digit(c);
  }
}
}  // namespace

// One pass over the cells, with flags for the parts already seen. The result is the first cell not
// taken, or kPyeditCells + 1 when the token fills the line, which the main scan takes as a move to
// the next line.
int pyedit_colour_number(PyeditBlock* block, int column, int line) {
  uint16_t* attrs = block->lines[line - 1].attrs;
  const int start = column;
  int base = 10;
  bool fraction = false, exponent = false, imaginary = false;
  bool pending = false;   // shown plain until a digit follows ("0x", "1e")
  bool malformed = false;
  int c = column;
  auto mark = [&](uint16_t a) { attrs[c - 1] = a; };
  // Recolours the token from its start up to this cell; the malformed branch in the loop then
  // takes the rest.
  auto go_bad = [&]() {
    malformed = true;
    pyedit_colour_fill(block, line, start, c, PYEDIT_ATTR_MALFORMED);
  };
  for (; c <= kPyeditCells; ++c) {
    const uint16_t ch = pyedit_colour_char(block, c, line);
    const uint16_t prev = c > start ? pyedit_colour_char(block, c - 1, line) : 0;
    if (ch == kPyeditEndMark || ch == kPyeditEndText) {
      // The main scan resumes on this same cell and sets it back to plain.
      mark(PYEDIT_ATTR_NUMBER);
      break;
    }
    if (malformed) {
      // The rest of a bad token is swallowed with its dots, so all of "12ab.3" is malformed.
      if (pyedit_colour_is_name_char(ch) || ch == '.') {
        mark(PYEDIT_ATTR_MALFORMED);
        continue;
      }
      break;
    }
    // Tested before the letters, so that in base 16 an "e" is a digit and "0x1e" stays one number.
    if (digit_of_base(ch, base) && !(imaginary && !is_digit(ch))) {
      if (pending) {
        pending = false;
        // The digit completes the token, so the cells shown plain so far are recoloured too: in
        // "1e+5" the 5 turns all four cells into a number.
        pyedit_colour_fill(block, line, start, c, PYEDIT_ATTR_NUMBER);
      } else {
        mark(PYEDIT_ATTR_NUMBER);
      }
      continue;
    }
    const uint16_t low = lower(ch);
    if (ch == '.') {
      if (fraction || exponent || imaginary || base != 10) {
        go_bad();
      } else {
        fraction = true;
        mark(pending ? PYEDIT_ATTR_PLAIN : PYEDIT_ATTR_NUMBER);
      }
      continue;
    }
    if (low == 'e' && base != 16) {
      if (exponent || imaginary || base != 10) {
        go_bad();
      } else {
        exponent = true;
        pending = true;
        pyedit_colour_fill(block, line, start, c, PYEDIT_ATTR_PLAIN);
      }
      continue;
    }
    // A sign belongs to the number only straight after the "e"; in "1+2" it ends the token.
    if ((ch == '+' || ch == '-') && lower(prev) == 'e' && exponent && pending && c > start) {
      mark(PYEDIT_ATTR_PLAIN);
      continue;
    }
    if (low == 'j') {
      if (imaginary || base != 10 || !(is_digit(prev) || prev == '.')) {
        go_bad();
      } else {
        imaginary = true;
        mark(PYEDIT_ATTR_NUMBER);
      }
      continue;
    }
    if ((low == 'b' || low == 'o' || low == 'x') && c == start + 1 && prev == '0') {
      base = low == 'b' ? 2 : low == 'o' ? 8 : 16;
      pending = true;
      pyedit_colour_fill(block, line, start, c, PYEDIT_ATTR_PLAIN);
      continue;
    }
    // This also catches digits outside the base, such as the 2 in "0b12".
    if (is_letter(ch) || is_digit(ch) || ch == '_') {
      go_bad();
      continue;
    }
    break;  // not part of the number
  }
  return c;
}
