// 2-D lists (elements in a row between braces, "," between them) and
// matrices (elements centred in columns 21 pixels apart, rows 3 apart).
#include "firmware/expr/mathio/layout/layout_lists.h"

#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/layout/layout_box.h"
#include "firmware/expr/mathio/layout/layout_draw.h"
#include "firmware/expr/mathio/layout/mathio_layout.h"

namespace {
// Lays out lists and matrices in two rounds. The first measures the elements, because the
// brackets, and a matrix's columns and rows, depend on the sizes of what they hold. The second
// runs when the layout places boxes, and goes over the same elements again at their final
// positions. Both handlers set in_list before touching an element, since mathio_lay_box accepts a
// list or matrix closer as an end just then. They return the position of the closer, or null when
// the structure is broken or too large.
constexpr int kColumnGap = 21;
constexpr int kRowGap = 3;

// The element at p, measured or laid out; end receives the byte after it.
bool element(const uint8_t* p, MathBox* b, int x, int y, bool measure, const uint8_t** end) {
  *end = mathio_lay_box(p, b, x, y, false, measure);
  return *end != nullptr;
}

// Switches drawing off around the call, so that the width can be asked for in a draw pass without
// leaving a comma on the screen.
int comma_width() {
  MathLayoutState& s = g_math_layout;
  const bool drawing = s.drawing;
  s.drawing = false;
  const int w = mathio_draw_text(0, ",", 0);
  s.drawing = drawing;
  return w;
}
}  // namespace

const uint8_t* mathio_layout_list(const uint8_t* head, const MathBox&, MathBox* box, int x, int y) {
  MathLayoutState& s = g_math_layout;
  s.in_list = true;
  const uint8_t* first = mathio_next(head) + 1;  // after the list opener
  if (first[-1] != kMathListOpen) return nullptr;
  MathExtent ext;
  // Starting from a plain line keeps the braces at least one line high, however low the elements
  // are.
  ext.take(mathio_line_box(), 0);
  const int cell = mathio_bracket_cell(), comma = comma_width();
  int width = cell, count = 0;
  const uint8_t* p = first;
  const uint8_t* end = nullptr;
  for (;;) {
    MathBox b = {};
    if (++count > kMathListMax || !element(p, &b, 0, 0, true, &end)) return nullptr;
    ext.take(b, 0);
    width += b.width;
    if (*end != kMathDivider) break;
    width += comma;
    p = end + 1;
  }
  if (*end != kMathListClose) return nullptr;
  *box = ext.box(width + cell);
  if (!mathio_layout_places()) return end;
  // The bottom row is included: y 20 with 12 above and 12 below gives rows 8 to 31, which is 24
  // rows.
  const int top = y - ext.above, bottom = y + ext.below - 1;
  mathio_draw_bracket('{', x, top, bottom);
  int at = x + cell;
  for (p = first;;) {
    MathBox b = {};
    if (!element(p, &b, at, y, false, &end)) return nullptr;
    at += b.width;
    if (*end != kMathDivider) break;
    // Advances by the width that comma_width measured, so the closing brace ends up where the
    // box's width expects it.
    at += mathio_draw_text(y, ",", at);
    p = end + 1;
  }
  mathio_draw_bracket('}', at, top, bottom);
  return end;
}

const uint8_t* mathio_layout_matrix(const uint8_t* head, const MathBox&, MathBox* box, int x, int y) {
  MathLayoutState& s = g_math_layout;
  s.in_list = true;
  const uint8_t* p = mathio_next(head);
  if (*p != kMathMatrixOpen) return nullptr;
  ++p;
  // Null starts mark cells a short row does not have; the placing loop stops at them.
  const uint8_t* starts[kMathMatrixMax][kMathMatrixMax] = {};
  MathBox boxes[kMathMatrixMax][kMathMatrixMax] = {};
  int widths[kMathMatrixMax] = {}, above[kMathMatrixMax] = {}, below[kMathMatrixMax] = {};
  int rows = 0, columns = 0;
  while (*p == kMathMatrixOpen) {
    if (rows == kMathMatrixMax) return nullptr;
    const uint8_t* q = p + 1;
    const uint8_t* end = nullptr;
    int c = 0;
    MathExtent row;
    row.take(mathio_line_box(), 0);
    for (;;) {
      if (c == kMathMatrixMax) return nullptr;
      starts[rows][c] = q;
      if (!element(q, &boxes[rows][c], 0, 0, true, &end)) return nullptr;
      row.take(boxes[rows][c], 0);
      if (boxes[rows][c].width > widths[c]) widths[c] = boxes[rows][c].width;
      ++c;
      if (*end != kMathDivider) break;
      q = end + 1;
    }
    if (*end != kMathMatrixClose) return nullptr;
    // Rows may differ in length; the longest sets the number of columns.
    if (c > columns) columns = c;
    above[rows] = row.above;
    below[rows] = row.below;
    ++rows;
    p = end + 1;
  }
  if (rows == 0 || *p != kMathMatrixClose) return nullptr;
  // Gaps lie between rows and columns, hence one fewer than their count: 3 rows add 6 pixels, 2
  // columns add 21.
  int height = kRowGap * (rows - 1), width = kColumnGap * (columns - 1);
  for (int r = 0; r < rows; ++r) height += above[r] + below[r];
  for (int c = 0; c < columns; ++c) width += widths[c];
  const int cell = mathio_bracket_cell();
  // Centres the matrix on the reference line, an odd row going below: two 24-pixel rows make 51,
  // split into 25 above and 26 below.
  const int up = height / 2;
  *box = math_box_from_extents(width + 2 * cell, up, height - up);
  if (!mathio_layout_places()) return p;
  const int top = y - up;
  mathio_draw_bracket('[', x, top, top + height - 1);
  mathio_draw_bracket(']', x + cell + width, top, top + height - 1);
  int row_top = top;
  for (int r = 0; r < rows; ++r) {
    int column_x = x + cell;
    for (int c = 0; c < kMathMatrixMax && starts[r][c]; ++c) {
      const uint8_t* end = nullptr;
      MathBox b = boxes[r][c];
      // Centres the element in its column, so one 10 wide in a column of 30 starts 10 in. Adding
      // above[r] puts the row's elements on one reference line.
      if (!element(starts[r][c], &b, column_x + (widths[c] - b.width) / 2, row_top + above[r], false, &end))
        return nullptr;
      column_x += widths[c] + kColumnGap;
    }
    row_top += above[r] + below[r] + kRowGap;
  }
  return p;
}
