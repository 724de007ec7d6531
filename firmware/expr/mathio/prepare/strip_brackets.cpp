// Brackets around a whole operand: dropped where they only group a box's
// content, so that the 2-D form shows no redundant pairs.
#include <cstring>

#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/prepare/math_form.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
// Tokens whole (Xmin's second byte 0 is no end), within the 256 bytes.
size_t length(const uint8_t* s) {
  return static_cast<size_t>(str_length_n(reinterpret_cast<const char*>(s), kCalcStringSize));
}

bool opens_group(const uint8_t* p) {
  const Token t = tok_from_code(tok_buf_code_at(p));
  return tok_is_open_paren(&t) != 0;
}

// Whether a token opens a level of the scan: one that takes arguments, but
// not a 2-D template head or power followed by its box.
bool opens_level(const uint8_t* p) {
  const uint16_t code = tok_buf_code_at(p);
  const Token t = tok_from_code(code);
  int min = 0, max = 0;
  if (code == '(' || tok_is_open_paren(&t)) return true;
  if (!tok_arg_count(&t, &min, &max) && !tok_is_paren_function(&t)) return false;
  const bool head =
      code == 0x7F26 || code == 0x7F27 || code == 0x7F29 || code == 0x7F85 || code == 0x8D || code == 0xA8;
  return !(head && *tok_buf_next(p) == kMathBoxOpen);
}

// Where the bracket opened at the start closes: the offset past it, or -1
// when the scan stopped early or the text ends first (*open set then).
long group_end(const uint8_t* text, bool* open) {
  int depth = 0, braces = 0;
  *open = false;
  for (const uint8_t* p = text; *p;) {
    const uint16_t code = tok_buf_code_at(p);
    const Token t = tok_from_code(code);
    if (code == '"') {
      for (p = tok_buf_next(p); *p && *p != '"'; p = tok_buf_next(p))
        if (*p == '\\' && p[1]) ++p;
      if (*p) p = tok_buf_next(p);
      continue;
    }
    if (code == '{' || code == '[')
      ++braces;
    else if ((code == '}' || code == ']') && braces > 0)
      --braces;
    else if (code == ')' && braces == 0)
      --depth;
    else if (opens_level(p))
      ++depth;
    else if (code != ',' && code != kMathDivider && tok_is_expr_end(&t))
      return -1;
    p = tok_buf_next(p);
    if (depth == 0) return p - text;
  }
  *open = true;
  return -1;
}
}  // namespace

void expr_strip_outer_brackets(uint8_t* text, int empty_mode) {
  const bool was_empty = text[0] == 0;
  while (opens_group(text)) {
    bool open = false;
    const long end = group_end(text, &open);
    const size_t n = length(text);
    if (text[0] != '(') {
      if (open && n + 2 <= kCalcStringSize) {
        text[n] = ')';
        text[n + 1] = 0;
      }
      break;
    }
    if (end != static_cast<long>(n)) break;
    std::memmove(text, text + 1, n - 2);
    text[n - 2] = 0;
  }
  if (text[0]) return;
  if (empty_mode == EMPTY_PLACEHOLDER) {
    text[0] = kMathPlaceholder;
    text[1] = 0;
  } else if (empty_mode == EMPTY_BRACKETS && !was_empty) {
    std::memcpy(text, "()", 3);
  }
}

bool mathio_has_markers(const uint8_t* text) {
  for (const uint8_t* p = text; *p; p = tok_buf_next(p)) {
    const uint8_t b = *p;
    if ((b >= 0x1A && b <= 0x1F) || b == 0x84 || b == 0x94 || b == 0xA4 || b == 0xB4) return true;
  }
  return false;
}

void mathio_wrap_template_group(uint8_t* text, const Token* next_token) {
  const size_t n = length(text);
  if (n < 3 || text[0] != '(' || text[n - 1] != ')') return;
  MathBufferScope scope(text);
  const uint8_t* head = text + 1;
  if (!mathio_is_template_at(head) || mathio_template_length(head) != n - 2) return;
  switch (mathio_template_kind(head)) {
    case MK_SQRT:
    case MK_ABS:
    case MK_EXP:
    case MK_TEN_POWER:
    case MK_ROOT:
      break;
    case MK_FRACTION:
    case MK_MIXED:
      if (next_token->lead == 0xA8 || next_token->lead == 0x8B || next_token->lead == 0x9B) return;
      break;
    default:
      return;
  }
  std::memmove(text, text + 1, n - 2);
  text[n - 2] = 0;
}
