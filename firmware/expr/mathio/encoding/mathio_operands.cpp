// Operand and bracket scans over 2-D text: where an operand starts and
// ends, and the extent of a bracketed group.
#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/token/token.h"

namespace {
// Finds where operands and bracketed groups begin and end, stepping by whole tokens and asking
// each position for its class. Forward scans pass over a template in one jump, using its length,
// so brackets inside its boxes do not disturb the count outside. mathio_number_before and
// mathio_operand_at give the stretch on either side of a position, and both lean on the bracket
// scans for groups. Nothing is written here: the shared state is the buffer start in g_math_edit,
// which bounds the backward scans.
bool is_opener_class(uint8_t c) {
  return c == MC_PAREN_OPEN || c == MC_CALL || c == MC_BRACE_OPEN || c == MC_SQUARE_OPEN || c == MC_LIST_OPEN ||
         c == MC_MATRIX_OPEN;
}
bool is_closer_class(uint8_t c) {
  return c == MC_PAREN_CLOSE || c == MC_BRACE_CLOSE || c == MC_SQUARE_CLOSE || c == MC_LIST_CLOSE ||
         c == MC_MATRIX_CLOSE;
}
bool is_sign(uint16_t code) { return code == 0x87 || code == 0x99 || code == 0x89; }

// Value tokens of the 0xF9 page that end an operand.
bool is_f9_value(uint16_t code) {
  if ((code >> 8) != 0xF9) return false;
  const uint8_t low = code & 0xFF;
  return (low >= 1 && low <= 7) || low == 0x12 || low == 0x13 || (low >= 0x15 && low <= 0x18) || low == 0x1B ||
         low == 0x21 || low == 0x22;
}
}  // namespace

// Expects p on an opener, and the offset returned is that of the closer, not one past it: an
// opener, three one-byte tokens and the closer give 4. Without a match the scan runs to the end of
// the text and found stays false.
uint16_t mathio_bracket_length(const uint8_t* p, bool* found) {
  *found = false;
  int depth = 0;
  const uint8_t* q = p;
  while (!mathio_at_end(q)) {
    const uint8_t c = mathio_position_class(q);
    if (c == MC_TEMPLATE) {
      q += mathio_template_length(q);
      continue;
    }
    // Depth is one count for all bracket sorts, so a closer of another sort also closes the group.
    if (is_opener_class(c)) ++depth;
    if (is_closer_class(c) && --depth == 0) {
      *found = true;
      break;
    }
    // Reached at depth 0 when p holds no opener; the length is then 0 instead of running on
    // through the text.
    if (depth <= 0) break;
    q = mathio_next(q);
  }
  return static_cast<uint16_t>(q - p);
}

// Goes back one token at a time, counting closers up and openers down. A call token counts as an
// opener itself, so a function's group starts at the function token. An unmatched closer returns p
// with found false.
const uint8_t* mathio_bracket_start(const uint8_t* p, bool* found) {
  *found = false;
  if (!is_closer_class(mathio_position_class(p))) return p;
  const uint8_t* start = g_math_edit.buffer_start;
  int depth = 0;
  for (const uint8_t* q = p;;) {
    const uint8_t c = mathio_position_class(q);
    if (is_closer_class(c)) ++depth;
    if (is_opener_class(c) && --depth == 0) {
      *found = true;
      return q;
    }
    if (q <= start) return p;
    q = mathio_prev(q);
  }
}

// The comparison with MC_EXPR_END relies on the enum's order: it takes in the binary and prefix
// classes that follow, and would take in a class appended after them.
bool mathio_at_operand_start(const uint8_t* p) {
  if (p <= g_math_edit.buffer_start) return true;
  const uint8_t c = mathio_position_class(mathio_prev(p));
  return c == MC_BOX_OPEN || c == MC_STACK_OPEN || c == MC_LIST_OPEN || c == MC_MATRIX_OPEN || c == MC_DIVIDER ||
         c == MC_PAREN_OPEN || c == MC_BRACE_OPEN || c == MC_SQUARE_OPEN || c == MC_CALL || c >= MC_EXPR_END;
}

// Handles brackets, templates and runs of number characters. For another kind of token before p it
// returns p itself, so callers must test for an empty stretch even when mathio_ends_operand said
// yes.
const uint8_t* mathio_number_before(const uint8_t* p) {
  const uint8_t* start = g_math_edit.buffer_start;
  if (p <= start) return p;
  const uint8_t* q = mathio_prev(p);
  const uint8_t c = mathio_position_class(q);
  bool found = false;
  if (is_closer_class(c)) return mathio_bracket_start(q, &found);
  if (c == MC_BOX_CLOSE || c == MC_STACK_CLOSE) {
    // Back over the template that ends here.
    for (const uint8_t* h = q; h > start;) {
      h = mathio_prev(h);
      if (mathio_position_class(h) == MC_TEMPLATE && h + mathio_template_length(h) == p) return h;
    }
    return p;
  }
  if (!mathio_is_number_char(q)) return p;
  while (q > start && mathio_is_number_char(mathio_prev(q))) q = mathio_prev(q);
  return q;
}

uint16_t mathio_operand_at(const uint8_t* p, bool allow_sign) {
  const uint8_t* q = p;
  if (allow_sign)
    while (!mathio_at_end(q) && is_sign(mathio_code(q))) q = mathio_next(q);
  if (mathio_at_end(q)) return 0;
  if (mathio_is_number_char(q)) {
    // A number takes one point, before the exponent mark, and one exponent with an optional run-in
    // sign. "1.5", 0x0F, 0x87, "3" gives 6; "1.2.3" stops at the second point and gives 3.
    bool point = false, exponent = false;
    while (!mathio_at_end(q)) {
      const uint16_t code = mathio_code(q);
      if (code == '.' && !point && !exponent)
        point = true;
      else if (code == 0x0F && !exponent) {
        exponent = true;
        q = mathio_next(q);
        if (!mathio_at_end(q) && is_sign(mathio_code(q))) q = mathio_next(q);
        continue;
      } else if (!mathio_is_number_char(q) || code == '.' || code == 0x0F)
        break;
      q = mathio_next(q);
    }
    return static_cast<uint16_t>(q - p);
  }
  if (mathio_is_placeholder_at_end(q)) return static_cast<uint16_t>(q - p);
  const uint8_t c = mathio_position_class(q);
  if (c == MC_TEMPLATE) return static_cast<uint16_t>(q - p + mathio_template_length(q));
  if (is_opener_class(c)) {
    bool found = false;
    // The bracket length stops on the closer, so one more step takes the closer into the operand.
    q += mathio_bracket_length(q, &found);
    if (found) q = mathio_next(q);
    return static_cast<uint16_t>(q - p);
  }
  const Token t = tok_from_code(mathio_code(q));
  // Tokens with a structural or operator class, quotes and postfix tokens start no operand, which
  // gives 0 when no sign was skipped. What remains is an operand of a single token.
  if (c != MC_NONE || *q == '"' || tok_is_postfix(&t)) return static_cast<uint16_t>(q - p);
  return static_cast<uint16_t>(mathio_next(q) - p);
}

bool mathio_ends_operand(const uint8_t* p) {
  if (p <= g_math_edit.buffer_start) return false;
  const uint8_t* q = mathio_prev(p);
  const uint8_t c = mathio_position_class(q);
  if (c == MC_BOX_CLOSE || c == MC_STACK_CLOSE || c == MC_LIST_CLOSE || c == MC_MATRIX_CLOSE) return true;
  // Openers and dividers are settled here, before the token tests; round, brace and square closers
  // are in neither list and fall through to those tests.
  if (c == MC_BOX_OPEN || c == MC_STACK_OPEN || c == MC_LIST_OPEN || c == MC_MATRIX_OPEN || c == MC_DIVIDER ||
      c == MC_BOX_STEP || c == MC_PAREN_OPEN || c == MC_BRACE_OPEN || c == MC_SQUARE_OPEN || c == MC_CALL)
    return false;
  if (mathio_is_number_char(q)) return true;
  const uint16_t code = mathio_code(q);
  const Token t = tok_from_code(code);
  return tok_is_postfix(&t) || is_f9_value(code) || code == '$' || tok_is_polar_var(&t) ||
         (code >= 0x14 && code <= 0x19) || tok_is_letter(&t) || tok_is_ext_operand(&t) || tok_is_mat(&t) ||
         tok_is_stat_sum(&t) || tok_is_stat_result(&t) || tok_is_constant(&t);
}

// The byte after the placeholder must end a box or element, so one followed by the terminator does
// not count, nor does one at the buffer start.
bool mathio_is_placeholder_at_end(const uint8_t* p) {
  if (p <= g_math_edit.buffer_start || mathio_at_end(p) || *p != kMathPlaceholder) return false;
  const uint8_t c = mathio_position_class(p + 1);
  return c == MC_BOX_CLOSE || c == MC_BOX_STEP || c == MC_DIVIDER || c == MC_LIST_CLOSE || c == MC_MATRIX_CLOSE;
}

bool mathio_is_placeholder_power(const uint8_t* p) {
  return !mathio_at_end(p) && p[0] == kMathPlaceholder && !mathio_at_end(p + 1) && p[1] == 0xA8 &&
         !mathio_at_end(p + 2) && p[2] == kMathBoxOpen;
}

bool mathio_is_reciprocal_power(const uint8_t* p) {
  // The 0 in slot 2 is never compared: that position accepts either 0x87 or 0x99.
  const uint8_t want[5] = {0xA8, kMathBoxOpen, 0, '1', kMathBoxClose};
  for (int k = 0; k < 5; ++k) {
    if (mathio_at_end(p + k)) return false;
    if (k == 2 ? (p[k] != 0x87 && p[k] != 0x99) : p[k] != want[k]) return false;
  }
  return true;
}
