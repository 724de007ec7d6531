// Extending the selection in clip mode: the cursor moves one token with the
// anchor fixed. Templates, bracket groups, lists and matrices are passed
// whole, and a move out of a box leaves its template whole; an anchor that
// the selection would leave inside a structure moves to that structure's far
// end, so that a selection never holds part of one.
#include <cstring>

#include "firmware/expr/mathio/edit/math_text_length.h"
#include "firmware/expr/mathio/edit/mathio_edit.h"
#include "firmware/expr/mathio/encoding/mathio_encoding.h"

namespace {
// A structure's bytes: offsets start..end, end excluded.
struct Span {
  int start = -1, end = -1;
  bool found() const { return start >= 0; }
};

const uint8_t* text() { return g_math_edit.buffer; }
int text_length() { return mathio_text_length(text()); }

bool is_template(const uint8_t* p) { return mathio_position_class(p) == MC_TEMPLATE; }

// The template or matched bracket group that starts at p.
bool span_at(const uint8_t* p, Span* span) {
  const uint8_t c = mathio_position_class(p);
  int length = 0;
  if (c == MC_TEMPLATE) {
    length = mathio_template_length(p);
  } else if (c == MC_PAREN_OPEN || c == MC_CALL || c == MC_BRACE_OPEN || c == MC_SQUARE_OPEN) {
    bool found = false;
    length = mathio_bracket_length(p, &found) + 1;
    if (!found) return false;
  }
  if (length <= 0) return false;
  span->start = static_cast<int>(p - text());
  span->end = span->start + length;
  if (span->end > text_length()) span->end = text_length();
  return true;
}

// Every structure of the text, in order of their starts.
template <class Visit>
void for_each_span(Visit visit) {
  for (const uint8_t* p = text(); !mathio_at_end(p); p = mathio_next(p)) {
    Span span;
    if (span_at(p, &span)) visit(span);
  }
}

// The innermost template that holds offset at inside its bytes.
Span template_around(int at) {
  Span inner;
  for_each_span([&](const Span& s) {
    if (s.start < at && at < s.end && is_template(text() + s.start) && s.start > inner.start) inner = s;
  });
  return inner;
}

// The outermost structure that ends at offset at.
Span span_ending_at(int at) {
  Span outer;
  for_each_span([&](const Span& s) {
    if (s.end == at && !outer.found()) outer = s;
  });
  return outer;
}

bool ends_box(const uint8_t* p) {
  const uint8_t c = mathio_position_class(p);
  return c == MC_BOX_CLOSE || c == MC_BOX_STEP || c == MC_DIVIDER || c == MC_LIST_CLOSE || c == MC_MATRIX_CLOSE;
}

bool opens_box(const uint8_t* p) {
  const uint8_t c = mathio_position_class(p);
  return c == MC_BOX_OPEN || c == MC_BOX_STEP || c == MC_DIVIDER || c == MC_STACK_OPEN || c == MC_LIST_OPEN ||
         c == MC_MATRIX_OPEN;
}

int step_right(int at) {
  const uint8_t* p = text() + at;
  if (mathio_at_end(p)) return at;
  Span span;
  if (span_at(p, &span)) return span.end;
  if (ends_box(p)) {
    span = template_around(at);
    if (span.found()) return span.end;
  }
  return static_cast<int>(mathio_next(p) - text());
}

int step_left(int at) {
  if (at <= 0) return 0;
  Span span = span_ending_at(at);
  if (span.found()) return span.start;
  const uint8_t* before = mathio_prev(text() + at);
  if (opens_box(before)) {
    span = template_around(at);
    if (span.found()) return span.start;
  }
  return static_cast<int>(before - text());
}

// The anchor to the far end of the outermost structure that holds it but
// not the cursor.
void keep_structures_whole() {
  MathEditState& e = g_math_edit;
  const int anchor = e.anchor, cursor = e.cursor;
  Span outer;
  for_each_span([&](const Span& s) {
    if (s.start < anchor && anchor < s.end && (cursor <= s.start || cursor >= s.end) && !outer.found()) outer = s;
  });
  if (outer.found()) e.anchor = static_cast<int16_t>(cursor >= outer.end ? outer.start : outer.end);
}
}  // namespace

int mathio_extend_selection(int direction) {
  MathEditState& e = g_math_edit;
  const int at = e.cursor > text_length() ? text_length() : e.cursor;
  e.cursor = static_cast<uint16_t>(direction > 0 ? step_right(at) : step_left(at));
  if (e.anchor >= 0) keep_structures_whole();
  return MATH_EDIT_REDRAW;
}
