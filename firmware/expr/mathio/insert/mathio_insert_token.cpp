// Laying out and drawing the edited expression after a key.
#include "firmware/expr/mathio/insert/mathio_insert.h"

#include <cstring>

#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/insert/mathio_scroll_marks.h"
#include "firmware/expr/mathio/layout/mathio_layout.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/screen/video_memory.h"
#include "host/core/host_screen.h"

namespace {
constexpr int kMeasureY = kMathMaxHeight;  // reference line of the measure pass
constexpr int kScrollStep = 24;

// Templates whose top can lie one row above their box: a square root's
// overline, and small text raised over the line (an exponent, a root's
// index, the upper limit of an integral or sum), whose glyphs start one row
// higher than the small font's box says.
bool reaches_above_its_box(uint8_t kind) {
  switch (kind) {
    case MK_SQRT:
    case MK_POWER:
    case MK_EXP:
    case MK_TEN_POWER:
    case MK_ROOT:
    case MK_INTEGRAL:
    case MK_SIGMA:
      return true;
    default:
      return false;
  }
}

// Whether a result higher than a line gets one more row, so that its top
// lands on the line's y offset: while editing, or when it begins with a list
// or matrix or holds a template that reaches above its box.
bool grows_by_one(const uint8_t* text) {
  if (g_math_edit.editing) return true;
  const uint8_t kind = mathio_position_class(text) == MC_TEMPLATE ? mathio_template_kind(text) : uint8_t{MK_NONE};
  if (kind == MK_LIST || kind == MK_MATRIX) return true;
  for (const uint8_t* p = text; !mathio_at_end(p); p = mathio_next(p))
    if (mathio_position_class(p) == MC_TEMPLATE && reaches_above_its_box(mathio_template_kind(p))) return true;
  return false;
}

// While editing, the measure also places the boxes of templates, so that it
// finds the cursor inside them for the scroll to follow.
bool measure(MathBox* box) {
  mathio_layout_reset();
  if (g_math_edit.editing) g_math_layout.pass = MATH_PASS_TRACK;
  g_math_layout.x_start = g_math_edit.x_start;
  const uint8_t* end = mathio_layout(g_math_edit.buffer, box, 0, kMeasureY);
  if (!end || *end != 0) return false;
  if (box->height > 24 && grows_by_one(g_math_edit.buffer)) ++box->height;
  return box->height <= kMathMaxHeight;
}

void restore_undo_copy() {
  MathEditState& e = g_math_edit;
  std::memcpy(e.buffer, e.undo_text, kMathBufferSize);
  if (e.attributes && e.attributes_in_use) std::memcpy(e.attributes, e.undo_attributes, kMathBufferSize);
  e.cursor = e.undo_cursor;
  e.last_key = 0;
}

void clear_rows(int top, int bottom) {
  if (top < 0) top = 0;
  for (int y = top; y <= bottom && y < kWorkHeight; ++y)
    video_fill_span(0, kMathLineWidth - 1, y + kWorkTop, palette_colour(7));
}
// Overwriting is only offered over a token: before the end of a box, a
// divider, the end of the text or a relation the editor inserts.
void insert_where_nothing_to_overwrite() {
  const MathEditState& e = g_math_edit;
  switch (mathio_position_class(e.buffer + e.cursor)) {
    case MC_BOX_CLOSE:
    case MC_BOX_STEP:
    case MC_STACK_CLOSE:
    case MC_DIVIDER:
    case MC_LIST_CLOSE:
    case MC_MATRIX_CLOSE:
    case MC_END:
    case MC_EXPR_END:
      g_setup_record[SETUP_INSERT] = 2;
      break;
    default:
      break;
  }
}

// The flashing cursor at the token the draw pass found at the cursor, in
// the shape of the insert setting and the shift state.
void show_cursor(const MathLayoutState& s) {
  insert_where_nothing_to_overwrite();
  const int sx = s.cursor_x + s.x_start - s.hscroll;
  int top = s.cursor_top - s.vscroll;
  int height = s.cursor_font == kMathSmallFont ? 17 : 22;
  if (top + height > kMathClipBottom) height = kMathClipBottom - top;
  // The rows above the editor's top limit belong to others.
  if (top < g_math_edit.top_limit) {
    height -= g_math_edit.top_limit - top;
    top = g_math_edit.top_limit;
  }
  if (sx < 0 || sx > kMathClipRight || top < 0 || height <= 0) return;
  disp_cursor_from_shift();
  const uint32_t kind = g_cursor.kind;
  host_set_cursor_px(sx, top, top, height);
  g_cursor.kind = kind;
  g_cursor.on = 1;
}
// Draws the current buffer, measured as b, `x` pixels into its line and
// scrolled `scroll` pixels left, its top at the editor's y offset, nothing
// of it left of column clip_left; returns the reference line's row.
int draw_pass(const MathBox& b, int x, int scroll, int clip_left = 0) {
  const MathEditState& e = g_math_edit;
  mathio_layout_reset();
  MathLayoutState& s = g_math_layout;
  s.pass = MATH_PASS_DRAW;
  s.bracket_colouring = e.bracket_colouring && e.editing && e.show_cursor;
  s.x_start = e.x_start;
  s.hscroll = scroll;
  s.clip_left = clip_left;
  s.vscroll = e.y_offset < 0 ? -e.y_offset : 0;
  const int y = b.height - b.lower - 6 + (e.y_offset < 0 ? 0 : e.y_offset);
  MathBox drawn = {};
  mathio_layout(e.buffer, &drawn, x, y);
  return y;
}
}  // namespace

void mathio_load_buffer(MathEditBuffer* buffer, uint16_t cursor, int x_start) {
  MathEditState& e = g_math_edit;
  e.buffer_start = buffer->text;
  e.buffer = buffer->text;
  e.attributes = buffer->attributes;
  e.attributes_in_use = buffer->uses_attributes;
  e.cursor = cursor;
  e.x_start = x_start;
}

bool mathio_insert_token(bool draw, MathBox* box) {
  MathEditState& e = g_math_edit;
  MathBox b = {};
  if (!measure(&b)) {
    restore_undo_copy();
    if (!measure(&b)) b = {0, 24, 9};
  }
  const bool fits = b.width < kMathLineWidth;
  int x = 0;
  int scroll = 0;
  if (!e.editing && b.width + e.x_start <= kMathLineWidth) {
    x = kMathLineWidth - b.width - e.x_start;
  } else if (!e.editing) {
    // As far as the caller has scrolled, less the steps that would only
    // show blank space after the end.
    const int most = b.width / kScrollStep;
    scroll = kScrollStep * (e.scroll_steps < 0 ? 0 : e.scroll_steps > most ? most : e.scroll_steps);
    while (scroll > 0 && b.width - scroll <= kMathLineWidth - kScrollStep - e.x_start) scroll -= kScrollStep;
  } else {
    // Scroll in steps while the cursor's token and the rest of the line
    // both reach past the right edge.
    const int edge = kMathLineWidth - 18 - e.x_start;
    const MathLayoutState& s = g_math_layout;
    while (s.cursor_found && s.cursor_right - scroll > edge && b.width - scroll > edge) scroll += kScrollStep;
  }
  MathScrollMarks marks = {};
  marks.left = scroll > 0;
  marks.right = b.width - scroll > kMathLineWidth - e.x_start;
  marks.up = marks.down = e.show_cursor && b.height > kMathClipBottom - e.top_limit;
  if (draw) {
    const int top = e.y_offset < 0 ? 0 : e.y_offset;
    clear_rows(top, e.y_offset + b.height - 1 < kMathClipBottom ? e.y_offset + b.height - 1 : kMathClipBottom);
    const int y = draw_pass(b, x, scroll);
    const MathLayoutState& s = g_math_layout;
    clear_rows(kMathClipBottom, kMathClipBottom + 23);
    mathio_draw_scroll_marks(marks, e.x_start, y - 9 - s.vscroll, e.top_limit);
    if (e.show_cursor && s.cursor_found) show_cursor(s);
  }
  if (b.width > kMathLineWidth - 1) b.width = kMathLineWidth;
  if (box) *box = b;
  return fits && !(draw && (marks.left || marks.right));
}

bool mathio_insert_token_into(MathEditBuffer* buffer, int x_start, bool editing, uint16_t* cursor, int y_offset,
                              bool show_cursor, bool draw, bool bracket_colouring, MathBox* box, int top_limit,
                              int scroll_steps) {
  MathEditState& e = g_math_edit;
  mathio_load_buffer(buffer, *cursor, x_start);
  e.top_limit = top_limit;
  e.scroll_steps = editing ? 0 : scroll_steps;
  e.editing = editing;
  e.y_offset = static_cast<int16_t>(y_offset);
  e.show_cursor = show_cursor;
  e.bracket_colouring = editing && bracket_colouring;
  if (!editing) e.attributes_in_use = 0;
  const bool fits = mathio_insert_token(draw, box);
  *cursor = e.cursor;
  return fits;
}

bool mathio_draw_fixed(MathEditBuffer* buffer, int x_start, int y_offset, int scroll, bool draw, MathBox* box) {
  MathBufferScope scope(buffer->text);
  MathEditState& e = g_math_edit;
  mathio_load_buffer(buffer, 0, x_start);
  e.editing = false;
  e.show_cursor = false;
  e.bracket_colouring = false;
  e.anchor = -1;
  e.colour_mode = 0;
  e.top_limit = 0;
  e.y_offset = static_cast<int16_t>(y_offset);
  MathBox b = {};
  if (!measure(&b)) return false;
  // what scrolls out on the left must not reach the name before the line
  if (draw) draw_pass(b, 0, scroll, x_start);
  if (box) *box = b;
  return true;
}
