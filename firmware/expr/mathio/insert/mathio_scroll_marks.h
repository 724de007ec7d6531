#pragma once
// The marks that show a 2-D line continues past the edges of its area.

// The marks' characters (the large font's 0xE6 page).
constexpr unsigned kMathMarkLeft = 0xE6E0, kMathMarkRight = 0xE6E1, kMathMarkUp = 0xE6E2, kMathMarkDown = 0xE6E3;

struct MathScrollMarks {
  bool left;      // the line is scrolled: more of it lies to the left
  bool right;     // the rest is wider than the line
  bool up, down;  // the expression is taller than the rows the cursor may use
};

// Draws the marks: left at the line's x start and right at x 359, both at
// the line's top row (kept within top_limit..the last whole glyph row above
// row 168); up at x 182 on the top limit, down at x 182, y 148.
void mathio_draw_scroll_marks(const MathScrollMarks& marks, int x_start, int line_top, int top_limit);
