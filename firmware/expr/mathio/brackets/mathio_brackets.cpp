// Implied brackets: one pass marks where brackets go, a second copies the
// text with them.
#include "firmware/expr/mathio/brackets/mathio_brackets.h"

#include <cstring>

#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "registry/error_codes.h"

// Only counts brackets per position and leaves the text as it is, so a caller can drop the result
// on error.
bool mathio_find_implied_brackets(const uint8_t* text, ImpliedBracketMarks* marks, int limit, int* last_divisor,
                                  int* error) {
  // Bounds backward scans, such as the look at what precedes a fraction, to the start of this
  // text; the editor's state comes back on return.
  MathBufferScope scope(text);
  std::memset(marks, 0, sizeof *marks);
  *error = 0;
  if (limit > kMathBufferSize - 1) limit = kMathBufferSize - 1;
  int inserted = 0;
  bool in_string = false;
  const uint8_t* p = text;
  auto mark = [&](const uint8_t* at, bool opening) {
    const long k = at - text;
    if (k < 0 || k >= kMathBufferSize) return;
    ++(opening ? marks->openings : marks->closings)[k];
    ++inserted;
  };
  for (; !mathio_at_end(p); p = mathio_next(p)) {
    // A quote behind a backslash does not open or close a string. The test for the first byte
    // keeps p[-1] inside the text.
    if (*p == '"' && (p == text || p[-1] != '\\')) {
      in_string = !in_string;
      continue;
    }
    if (in_string) continue;
    if (*p == 0xB9) {
      const uint8_t* operand = p + 1;
      const uint16_t length = mathio_operand_at(operand, true);
      const uint8_t c = mathio_position_class(operand);
      // A divisor that is a bracket group already is grouped as shown;
      // another pair would grow the text each time it is prepared again.
      if (length && c != MC_PAREN_OPEN) {
        // A call, brace or square bracket that is never closed gets only the opening mark, as
        // there is no end to put the closing one at.
        bool closed = true;
        if (c == MC_CALL || c == MC_BRACE_OPEN || c == MC_SQUARE_OPEN) mathio_bracket_length(operand, &closed);
        // In 1÷23 the divisor starts at offset 2 and is 2 bytes long, so an opening goes to 2 and
        // a closing to 4, giving 1÷(23).
        mark(operand, true);
        if (closed) mark(operand + length, false);
      }
      *last_divisor = static_cast<int>(p - text);
      // The scan goes on with the divisor's first token, not behind the divisor, so divisions and
      // fractions inside it are marked too.
      continue;
    }
    if (mathio_position_class(p) == MC_TEMPLATE) {
      const uint8_t kind = mathio_template_kind(p);
      // A fraction right after an operand is bracketed as a whole, so that its parts do not join
      // with the digits before it.
      if ((kind == MK_FRACTION || kind == MK_MIXED) && mathio_ends_operand(p)) {
        mark(p, true);
        mark(p + mathio_template_length(p), false);
      }
    }
  }
  const long length = p - text;
  // Text of 254 bytes with one pair would need 256, over a limit of 255, and is refused.
  if (length >= kMathBufferSize || length + inserted > limit) {
    *error = ERR_MEMORY;
    return false;
  }
  return inserted > 0;
}

// out has no bound of its own: it must hold the text, the marked brackets and the terminator. The
// attribute pointers may be null when with_attributes is false.
bool mathio_apply_implied_brackets(const uint8_t* text, const ImpliedBracketMarks* marks, uint8_t* out,
                                   uint8_t* out_attributes, const uint8_t* text_attributes, bool with_attributes) {
  int n = 0;
  auto put = [&](uint8_t b, uint8_t attribute) {
    if (with_attributes) out_attributes[n] = attribute;
    out[n++] = b;
  };
  // Tokens whole: Xmin's second byte 0 is no end.
  const int length = str_length_n(reinterpret_cast<const char*>(text), kMathBufferSize);
  // The loop also visits the position of the terminator, where a divisor at the end of the text
  // has its closing bracket; only then does it stop.
  for (int k = 0; k < kMathBufferSize; ++k) {
    for (int c = 0; c < marks->closings[k]; ++c) put(')', kBracketAttribute);
    for (int o = 0; o < marks->openings[k]; ++o) put('(', kBracketAttribute);
    if (k == length) break;
    put(text[k], with_attributes ? text_attributes[k] : 0);
  }
  out[n] = 0;
  return true;
}

void mathio_bracket_string(uint8_t* text, int limit, int* last_divisor, int* error) {
  // Shared by all calls and cleared by each marking pass, so the function must not be entered
  // again while it runs.
  static ImpliedBracketMarks marks;
  uint8_t out[2 * kMathBufferSize];
  if (!mathio_find_implied_brackets(text, &marks, limit, last_divisor, error)) return;
  mathio_apply_implied_brackets(text, &marks, out, nullptr, nullptr, false);
  str_copy_text(reinterpret_cast<char*>(text), kMathBufferSize, reinterpret_cast<const char*>(out));
}

void mathio_bracket_edit_buffer(MathEditBuffer* buffer) { mathio_prepare_line(buffer, nullptr); }

int mathio_prepare_line(MathEditBuffer* line, uint16_t* cursor) {
  static ImpliedBracketMarks marks;
  uint8_t out[2 * kMathBufferSize];
  uint8_t attributes[2 * kMathBufferSize];
  int last_divisor = 0, error = 0;
  if (!mathio_find_implied_brackets(line->text, &marks, kMathBufferSize - 1, &last_divisor, &error)) return 0;
  if (cursor) {
    // The cursor stays after a bracket that closes at it and before one
    // that opens there.
    int moved = *cursor;
    // With 1÷23 and the cursor at 4, the opening at 2 and the closing at 4 both count, giving 6,
    // the end of 1÷(23). A cursor at 2 stays at 2, before the new bracket.
    for (int k = 0; k <= *cursor && k < kMathBufferSize; ++k) moved += marks.closings[k];
    for (int k = 0; k < *cursor && k < kMathBufferSize; ++k) moved += marks.openings[k];
    *cursor = static_cast<uint16_t>(moved);
  }
  const bool with = line->uses_attributes != 0;
  mathio_apply_implied_brackets(line->text, &marks, out, attributes, line->attributes, with);
  // The extra byte carries the terminator. The marking pass has limited the result to 255 bytes,
  // so n fits the line's buffers.
  const size_t n = static_cast<size_t>(str_length_n(reinterpret_cast<const char*>(out), sizeof out)) + 1;
  std::memcpy(line->text, out, n);
  if (with) std::memcpy(line->attributes, attributes, n);
  return 1;
}
