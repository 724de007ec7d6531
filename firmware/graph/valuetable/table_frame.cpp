// The blue brackets around the shown cells of the value table.
#include "firmware/graph/valuetable/value_table.h"
#include "firmware/screen/draw_shape.h"

namespace {
constexpr int kBlue = 1;

// One bracket at x; `dir` +1 the ticks point right (left bracket), -1 left.
void bracket(int x, int dir, int t, int rows, int r) {
  if (r == 1 && t) {
    disp_draw_line(x, 51, x, 66, kBlue);
    disp_draw_line(x, 51, x + 6 * dir, 51, kBlue);
    disp_draw_line(x, 66, x + 6 * dir, 66, kBlue);
    return;
  }
  const int bottom = 24 * r + 42;
  disp_draw_line(x, 54, x, bottom, kBlue);
  if (t)
    disp_draw_line(x, 54, x + 6 * dir, 54, kBlue);
  else
    disp_draw_line_white(x + 3 * dir, 54, x + 6 * dir, 54);
  if (rows <= 4) disp_draw_line(x, 24 * rows + 42, x + 6 * dir, 24 * rows + 42, kBlue);
}
}  // namespace

void graph_table_frame(int c, int t, int rows, int layout) {
  if (rows <= 0) return;
  const int r = rows < 4 ? rows : 4;
  const int left = layout ? 204 : 36;
  bracket(left, 1, t, rows, r);
  if (c != 0) bracket(left + 84 * c + 9, -1, t, rows, r);
}
